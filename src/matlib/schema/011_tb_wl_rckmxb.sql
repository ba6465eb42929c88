-- Receipt and return lines; the key is the document key and three digits. fds_clbh holds the
-- material's catalogue key; fdn_xcsl what requisitions and adjustments have drawn from the line.
create table tb_wl_rckmxb (
    fds_mxbm char(12) not null primary key,
    fds_kcbm char(9),
    fds_rclx char(1),
    fds_clbh char(10),
    fds_clmc char(30),
    fds_zjm char(10),
    fds_gg char(30),
    fds_xh char(30),
    fds_dw char(10),
    fdn_sl numeric(18,2),
    fdn_dj numeric(18,2),
    fdn_je numeric(18,2),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fds_rkbm char(9),
    fdn_xcsl numeric(18,2) default 0,
    fdb_sx int default 0
);
create index tb_wl_rckmxb_document on tb_wl_rckmxb (fds_kcbm);
create index tb_wl_rckmxb_material on tb_wl_rckmxb (fds_clbh)
