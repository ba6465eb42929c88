-- Transfer records of an asset: the code is the asset code and a two-digit serial per asset. They
-- outlive the asset's card.
create table tb_zl_zczyjl (
    fds_zybm char(10) not null primary key,
    fds_zcbm char(8),
    fdd_zyrq datetime,
    fds_pzh char(16),
    fds_sydw char(30),
    fds_cfdd char(50),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_zczyjl_zcbm on tb_zl_zczyjl (fds_zcbm)
