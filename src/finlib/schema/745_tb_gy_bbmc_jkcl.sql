-- The cashier's hand-in report, shown and printed through the report browser under its code.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000012', '收费员缴款明细表')
