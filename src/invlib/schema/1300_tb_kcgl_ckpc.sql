-- What each issue line and each stock-taking loss drew from the lots: the lot (the code of the
-- receipt line, transfer line or stock-taking gain that made it), the quantity and its value.
-- A stock-taking gain is a lot of its own: its open quantity, its unit cost and the value it
-- posted are kept with the sheet line, as a loss keeps the value it took.
create table tb_kcgl_ckpc (
    fds_mxbm char(19) not null,
    fds_pcbm char(19) not null,
    fdn_sl numeric(18,4),
    fdn_je numeric(18,2)
);
create index ix_tb_kcgl_ckpc_mxbm on tb_kcgl_ckpc (fds_mxbm);
create index ix_tb_kcgl_ckpc_pcbm on tb_kcgl_ckpc (fds_pcbm);
alter table tb_kcgl_pdmxb add column fdn_sysl numeric(18,4);
alter table tb_kcgl_pdmxb add column fdn_pcdj numeric(18,4);
alter table tb_kcgl_pdmxb add column fdn_cbje numeric(18,2)
