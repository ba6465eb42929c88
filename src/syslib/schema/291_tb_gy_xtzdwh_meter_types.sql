-- The master-meter types: rooms hang on a water, electricity or gas master meter through the codes
-- 058002, 058003 and 058004, so these three come with the system.
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('058002', '058', '水表', 'SB', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('058003', '058', '电表', 'DB', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('058004', '058', '燃气表', 'RQB', '', 1, 0, '000');
