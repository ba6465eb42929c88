-- Prepayment-offset records: one row per room, payer account, fee item and month paid in advance
-- ("yyyymm"), each tied to the receipt line that collected it. The program only reads them; a
-- receivable settled from one names it in tb_cw_ysmxb.fds_mxbm.
create table tb_cw_ysjlb (
    fds_mxbm char(16) not null primary key,
    fds_fcbm char(12),
    fds_zhbm char(8),
    fds_ejfybm char(9),
    fds_yjyf char(6),
    fdn_ysje numeric(18,2),
    fdb_scbs smallint default 0,
    fdd_clrq datetime,
    fds_skmxbm char(16),
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index ix_tb_cw_ysjlb_room on tb_cw_ysjlb (fds_fcbm, fds_ejfybm, fds_yjyf)
