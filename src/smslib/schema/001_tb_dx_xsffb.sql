-- The SMS messages: one row per message and recipient, queue entry, outcome and history at once.
-- fdb_cgbs: 0 queued, 1 accepted by the gateway, negative the gateway's failure code.
-- fdd_fssj marks a row a sending window has claimed, committed before its send, so that two
-- windows never send one row; a claimed row is no longer read as queued.
-- The widths are checked on both backends, so a longer number or text fails the save.
create table tb_dx_xsffb (
    id identity,
    fds_tel char(30) check (length(fds_tel) <= 30),
    fds_khbm char(10),
    fds_khmc char(50),
    fds_text char(255) check (length(fds_text) <= 255),
    fdd_tjsj datetime default getdate(),
    fdd_fssj datetime,
    fdd_cgsj datetime,
    fdb_cgbs int default 0,
    fdn_fhh int,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index ix_tb_dx_xsffb_cgbs on tb_dx_xsffb (fdb_cgbs, id)
