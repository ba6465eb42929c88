-- Lines of requisitions and returns from use; the key is the document key and three digits.
-- fds_clbh holds the material's catalogue key. A return line names the requisition line it brings
-- material back from (fds_tlmx) and that requisition (fds_llbm).
create table tb_wl_ltlmxb (
    fds_mxbm char(12) not null primary key,
    fds_ltbm char(9),
    fds_ltfl char(1),
    fds_clbh char(10),
    fds_clmc char(30),
    fds_gg char(30),
    fds_xh char(30),
    fds_dw char(10),
    fdn_sl numeric(18,2),
    fdn_dj numeric(18,2),
    fdn_je numeric(18,2),
    fds_yt char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fdb_sx int default 0,
    fds_tlmx char(12),
    fds_llbm char(9)
);
create index tb_wl_ltlmxb_document on tb_wl_ltlmxb (fds_ltbm);
create index tb_wl_ltlmxb_returned on tb_wl_ltlmxb (fds_tlmx);
create index tb_wl_ltlmxb_material on tb_wl_ltlmxb (fds_clbh)
