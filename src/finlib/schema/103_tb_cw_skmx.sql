-- Receipt lines: one row per fee settled on a receipt, coded by the header's serial and a two-digit
-- line number. Each line keeps the receivable it pays; a late-fee line (item "001005001") pays none.
-- A refund reversal's lines carry the refunded amounts negated.
create table tb_cw_skmx (
    fds_skmxbm char(17) not null primary key,
    fds_sklsh char(15),
    fds_ejfybm char(9),
    fdn_mxje numeric(18,2),
    fds_ysyf char(10),
    fdd_ksrq datetime,
    fdd_jsrq datetime,
    fds_zy char(30),
    fds_ysbm char(16),
    fds_ywdbm char(3),
    fds_zlmxbm char(18)
);
create index tb_cw_skmx_lsh on tb_cw_skmx (fds_sklsh);
create index tb_cw_skmx_ys on tb_cw_skmx (fds_ysbm)
