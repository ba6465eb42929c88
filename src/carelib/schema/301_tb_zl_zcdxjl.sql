-- Overhaul records of an asset: the code is the asset code and a two-digit serial per asset; the
-- fee item is an other-fee item of type '06'.
create table tb_zl_zcdxjl (
    fds_dxbm char(10) not null primary key,
    fds_zcbm char(8),
    fdd_dxrq datetime,
    fds_pzh char(16),
    fds_zy char(20),
    fdn_je numeric(18,2),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_ejfybm char(9)
);
create index tb_zl_zcdxjl_zcbm on tb_zl_zcdxjl (fds_zcbm)
