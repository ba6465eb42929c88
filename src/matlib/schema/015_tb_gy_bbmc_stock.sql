-- The stock reports in the report catalogue, under the general statistics: the movements of a
-- period (the selector's two dates are its arguments) and the stock list, printed across the page.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000141', '物品进耗存报表', '综合统计报表', '库存管理', 0, 'd_rept_wljxc', 1, 1);
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000142', '库存清单', '综合统计报表', '库存管理', 0, 'd_rept_kcqd', 1, 1)
