-- Value changes of an asset: the code is the asset code and a two-digit serial per asset; the value
-- after the change is typed, not computed.
create table tb_zl_zcyjbd (
    fds_bdbm char(10) not null primary key,
    fds_zcbm char(8),
    fdd_bdrq datetime,
    fds_pzh char(16),
    fds_bdfs char(30),
    fdn_bdje numeric(18,2),
    fdn_bdhje numeric(18,2),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_zcyjbd_zcbm on tb_zl_zcyjbd (fds_zcbm)
