-- The sales queries in the report catalogue: their titles and saved column choices go by these
-- codes. They print from their own sheets, across the page, and the statistics selector leaves
-- them out.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000123', '销售入出库单查询', '综合统计报表', '库存管理', 1, null, 1, 1);
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000124', '销售入出明细查询', '综合统计报表', '库存管理', 1, null, 1, 1)
