-- The printable list of service requests in the report catalogue, under the general statistics,
-- printed across the page: its eighteen columns need the width.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000130', '有偿服务一览表', '综合统计报表', '综合报表', 0, 'd_rept_ycfwylb', 1, 1)
