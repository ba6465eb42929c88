-- Staff files; the guards are the rows of the department "ccc00000". The code is the business point
-- and five digits; a deleted guard keeps its row (fdb_scbs 1) and its code stays counted.
create table tb_bg_ygdab (
    fds_ygbm char(8) not null primary key,
    fds_ygbh char(10),
    fds_ygxm char(16),
    fds_ygxb char(2),
    fdd_csrq datetime,
    fds_jg char(6),
    fds_zzmm char(6),
    fds_whcd char(6),
    fds_zjbm char(6),
    fds_zjbh char(20),
    fds_lxdh char(20),
    fds_xzz char(70),
    fds_yzbm char(6),
    fds_sgzh char(10),
    fds_ddmc char(16),
    fds_bzmc char(16),
    fds_bmbm char(8),
    fdb_scbs smallint default 0 not null,
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_dbr char(16),
    fdd_rgsrq datetime
);
create index ix_tb_bg_ygdab_bmbm on tb_bg_ygdab (fds_bmbm);
-- The guards' department: the department editor never hands out this code, so it ships here.
insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_scbs, fdb_csbs) values ('ccc00000', '保安部', '', 0, 1)
