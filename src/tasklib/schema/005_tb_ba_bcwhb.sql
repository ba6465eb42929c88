-- The shifts of each duty post; the code is the business point and five digits. A deleted shift
-- is removed; a shift a rota line uses is not deleted.
create table tb_ba_bcwhb (
    fds_bcbm char(8) not null primary key,
    fds_zdbm char(6),
    fds_bcmc char(20),
    fdd_kssj datetime,
    fdd_jssj datetime,
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_ba_bcwhb_zdbm on tb_ba_bcwhb (fds_zdbm)
