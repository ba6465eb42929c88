-- Receivables: one row per charge raised for a room, payer account, fee item and billing month
-- ("yyyymm"). The code is the business point, the server date of the save "yyyymmdd" and a
-- five-digit sequence. What is still owed is not kept here: v_cw_qkmxb derives it. Rows are
-- deleted outright; there is no deletion flag.
create table tb_cw_ysmxb (
    fds_ysbm char(16) not null primary key,
    fds_zhbm char(8),
    fds_fcbm char(12),
    fds_yf char(10),
    fds_ejfybm char(9),
    fdn_ysje numeric(18,2),
    fdd_ysrq datetime,
    fdd_clrq datetime,
    fds_cbbm char(16),
    fds_zy char(30),
    fds_zlbm char(15),
    fds_mxbm char(16),
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_cw_ysmxb_fc on tb_cw_ysmxb (fds_fcbm, fds_zhbm, fds_yf);
create index tb_cw_ysmxb_zl on tb_cw_ysmxb (fds_zlbm);
create index tb_cw_ysmxb_cb on tb_cw_ysmxb (fds_cbbm)
