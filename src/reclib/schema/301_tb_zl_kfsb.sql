-- The developers that projects and buildings name. A deleted developer keeps its row and its code;
-- a live developer's name is taken once.
create table tb_zl_kfsb (
    fds_kfsbm char(6) not null primary key,
    fds_kfsmc char(30),
    fds_zjm char(15),
    fds_szdz char(30),
    fds_yzbm char(10),
    fds_yyzz char(30),
    fds_zzzs char(30),
    fds_frdbzw char(30),
    fds_frdh char(16),
    fds_frdb char(16),
    fds_dlrdh char(16),
    fds_wtdlrzw char(30),
    fds_dlryb char(30),
    fds_dlrdz char(30),
    fds_dlr char(16),
    fds_jgyh char(30),
    fds_zhmc char(30),
    fds_zhbm char(50),
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_zzdj char(16),
    fds_khyh char(50),
    fds_sh char(30)
);
create unique index ux_tb_zl_kfsb_kfsmc on tb_zl_kfsb (fds_kfsmc) where fdb_scbs = 0
