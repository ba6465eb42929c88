-- A month's receivables by room and fee item: the generation's "not yet billed" test, the save's
-- repeat of it and the page's query of a set of rooms read them by index, not by scanning rooms'
-- histories; a receivable by its prepayment-offset link likewise.
create index tb_cw_ysmxb_yf on tb_cw_ysmxb (fds_yf, fds_fcbm, fds_ejfybm);
create index tb_cw_ysmxb_mx on tb_cw_ysmxb (fds_mxbm)
