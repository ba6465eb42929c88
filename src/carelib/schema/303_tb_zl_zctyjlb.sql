-- Suspension records of an asset: the code is the asset code and a two-digit serial per asset; a
-- restart date stays empty while the asset is out of use.
create table tb_zl_zctyjlb (
    fds_tybm char(10) not null primary key,
    fds_zcbm char(8),
    fds_tyyy char(30),
    fdd_tyrq datetime,
    fdd_qyrq datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_zctyjlb_zcbm on tb_zl_zctyjlb (fds_zcbm)
