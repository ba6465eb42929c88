-- The parts ledger in the report catalogue: its title and saved column choice go by this code; it
-- prints across the page, its fourteen columns being wider than a page is tall.
insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fds_flmc, fds_scmk, fdb_xsfs, fds_sjck, fdb_csbs, fdn_dyfx) values ('000116', '配件台帐', '综合统计报表', '库存管理', 1, null, 1, 1)
