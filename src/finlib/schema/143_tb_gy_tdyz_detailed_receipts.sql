-- The detailed receipt samples of "01" shipped in vqwy_td.pbl: "收据1" groups the amounts on the
-- fee-name rows of the live fee items that have a receipt order, then "其它" (one text argument,
-- the collection serial); "收据2" and "收据3" itemise, "收据3" with the carried balances.
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('01', '收据1', '第一页', 1, 'd_cw_sksj1', 'd_cw_sksj1_td', '1', 1);
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('01', '收据2', '第一页', 1, 'd_cw_sksj2', 'd_cw_sksj2_td', '1', 1);
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('01', '收据3', '第一页', 1, 'd_cw_sksj3', 'd_cw_sksj3_td', '1', 1)
