-- Stock on hand: one row per warehouse and part, its key the warehouse code followed by the part code.
-- The pair is unique, so a second zero-stock row of a part in a warehouse is refused.
create table tb_kcgl_kcb (
    fds_kcbm char(13) not null primary key,
    fds_ckbm char(5) not null,
    fds_wlbm char(8) not null,
    fdn_kcsl numeric(18,2) default 0,
    fdn_cbdj numeric(18,2) default 0,
    fdn_kcje numeric(18,2) default 0,
    fdd_mcck datetime,
    fds_hw char(20),
    fdn_kcsx int,
    fdn_kcxx int
);
create unique index ix_tb_kcgl_kcb_ckbm_wlbm on tb_kcgl_kcb (fds_ckbm, fds_wlbm);
create index ix_tb_kcgl_kcb_wlbm on tb_kcgl_kcb (fds_wlbm)
