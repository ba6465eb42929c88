-- Equipment attached to an asset: the code is the asset code and a two-digit serial per asset.
create table tb_zl_zcfssb (
    fds_sbbm char(10) not null primary key,
    fds_zcbm char(8),
    fds_sbmc char(20),
    fds_gg char(16),
    fds_dw char(10),
    fdn_sl int,
    fdn_je numeric(18,2),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_zcfssb_zcbm on tb_zl_zcfssb (fds_zcbm)
