-- The lines of a stock-taking sheet, one per stock row of its warehouse: the book quantity taken from
-- the stock and the counted one. The key is the sheet key and five digits.
create table tb_kcgl_pdmxb (
    fds_mxbm char(18) not null primary key,
    fds_pdbm char(13) not null,
    fds_wlbm char(8),
    fds_wldw char(6),
    fds_hw char(20),
    fdn_zcsl numeric(18,2),
    fdn_scsl numeric(18,2),
    fdn_cbdj numeric(18,2),
    fdn_kcje numeric(18,2),
    fds_kcbm char(19),
    fds_bzsm char(50),
    fds_ywdbm char(3),
    fdd_srsj datetime
);
create index ix_tb_kcgl_pdmxb_pdbm on tb_kcgl_pdmxb (fds_pdbm)
