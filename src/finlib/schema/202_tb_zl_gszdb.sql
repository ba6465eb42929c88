-- Formula variables: kind '1' the room's own values (fds_table and fds_zde name the table and
-- column they come from), kind '2' the usage and amount of a metered fee item (fds_zde the item),
-- which the fee item editor keeps in step with the item's meter name.
create table tb_zl_gszdb (
    fds_zdc char(20) not null primary key,
    fds_zde char(16),
    fds_table char(16),
    fdb_sybs smallint default 0,
    fds_zdlx char(1),
    fdb_csbs smallint default 0
);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('建筑面积', 'fdn_jzmj', 'tb_zl_fczlb', 1, '1', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('套内面积', 'fdn_tnmj', 'tb_zl_fczlb', 1, '1', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('使用面积', 'fdn_symj', 'tb_zl_fczlb', 1, '1', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('水用量', '001002001', 'tb_cw_ysmxb', 1, '2', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('水金额', '001002001', 'tb_cw_ysmxb', 1, '2', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('电用量', '001002002', 'tb_cw_ysmxb', 1, '2', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('电金额', '001002002', 'tb_cw_ysmxb', 1, '2', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('气用量', '001002003', 'tb_cw_ysmxb', 1, '2', 1);
insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx, fdb_csbs) values ('气金额', '001002003', 'tb_cw_ysmxb', 1, '2', 1);
