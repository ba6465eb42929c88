-- The dunning reports' titles: the arrears list and the arrears letters, by their report codes.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000013', '欠款明细表');
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000017', '催款通知单')
