-- The dunning reports' titles by their report codes: the arrears list, printed across the page
-- for its fifteen columns, and the arrears letters.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx) values ('000013', '欠款明细表', 1);
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000017', '催款通知单')
