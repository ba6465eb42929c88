-- Income records: one row per amount booked against a receivable without a receipt, a reduction
-- ("减免") or a carry-over from the payer's balance ("帐户结转"). The code is the business point,
-- the server date "yyyymmdd" and a five-digit sequence. Rows are only ever appended.
create table tb_cw_srjlb (
    fds_srbm char(16) not null primary key,
    fds_ysbm char(16),
    fds_ejfybm char(9),
    fds_srlx char(10),
    fdn_srje numeric(18,2),
    fds_skmxbm char(17),
    fds_ysyf char(10),
    fds_yf char(10),
    fds_zhbm char(8),
    fds_fcbm char(12),
    fdd_srrq datetime,
    fds_srsj datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_cw_srjlb_ys on tb_cw_srjlb (fds_ysbm);
create index tb_cw_srjlb_zh on tb_cw_srjlb (fds_zhbm, fds_ejfybm)
