-- The receipt reports in the report catalogue, under the stock statistics: the receipt lines and
-- the receipts on the selector's receipt dates, the returns to supplier on their dates, and the
-- receipt list with its lines. All four print across the page.
update tb_gy_bbmc set fdb_xsfs = 0, fds_sjck = 'd_rept_pjrkmx', fdn_dyfx = 1 where fds_bbbm = '000075';
update tb_gy_bbmc set fdb_xsfs = 0, fds_sjck = 'd_rept_rktz', fdn_dyfx = 1 where fds_bbbm = '000076';
update tb_gy_bbmc set fdb_xsfs = 0, fds_sjck = 'd_rept_cktz', fdn_dyfx = 1 where fds_bbbm = '000077';
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000140', '物料入库清单', '综合统计报表', '库存管理', 0, 'd_rept_rkylb', 1, 1)
