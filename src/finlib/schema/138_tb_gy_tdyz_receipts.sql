-- The first pages of the receipt samples shipped in vqwy_td.pbl: the receipt "01" (the free sample
-- "收据示范") and the receipt of metered fees "02". Each offers the receipt's header and lines, the
-- totals ysje and ssje (the sum of the lines) and hs, the lines a receipt fills.
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('01', '收据示范', '第一页', 1, 'd_cw_sksj', 'd_cw_sksj_td', '1', 1);
insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck, fdb_yzlx, fdb_csbs) values ('02', '走表收据示范', '第一页', 1, 'd_cw_sksj_zb', 'd_cw_sksj_zb_td', '1', 1)
