-- Line amounts are exact products of a four-decimal price and a quantity: kept at four decimals.
-- The lines are copied into the table at its new scale, which SQLite cannot change in place.
create table tb_kcgl_rckmx_n (
    fds_mxbm char(19) not null primary key,
    fds_wlbm char(8),
    fds_rkdw char(6),
    fds_ckdw char(6),
    fdn_dwsl int default 1,
    fds_hw char(20),
    fdn_rcsl numeric(18,4) default 0,
    fdn_wljj numeric(18,4) default 0,
    fdn_ckdj numeric(18,4) default 0,
    fdn_pfdj numeric(18,4) default 0,
    fdn_lsdj numeric(18,4) default 0,
    fdn_lldj numeric(18,4) default 0,
    fdn_sgdj numeric(18,4) default 0,
    fdn_je numeric(18,4) default 0,
    fdn_sfje numeric(18,4) default 0,
    fds_bzsm char(50),
    fds_rckdbm char(15),
    fdn_kl numeric(9,2) default 100,
    fdn_sysl numeric(18,4) default 0,
    fdn_wddj numeric(18,4) default 0,
    fds_ph char(20),
    fdd_jzrq datetime,
    fds_ywdbm char(3),
    fdd_srsj datetime
);
insert into tb_kcgl_rckmx_n select * from tb_kcgl_rckmx;
drop table tb_kcgl_rckmx;
alter table tb_kcgl_rckmx_n rename to tb_kcgl_rckmx;
create index ix_tb_kcgl_rckmx_wlbm on tb_kcgl_rckmx (fds_wlbm);
create index ix_tb_kcgl_rckmx_rckdbm on tb_kcgl_rckmx (fds_rckdbm)
