-- The transfer catalogue: which tables a transfer moves, by kind (0 taken over from the central
-- database; 1 base data, 2 property data, 3 finance data uploaded; 4 listed, never moved) and in
-- which place within the kind. Every database carries it; the transfers read the site's own.
create table tb_gy_systable (
    fds_table varchar(64) not null primary key,
    fds_pk varchar(64),
    fdn_lx int not null,
    fdn_sx int not null
);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_yjfyb', 'fds_yjfybm', 0, 1);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_ejfyb', 'fds_ejfybm', 0, 2);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_fybzb', 'fds_fybzbm', 0, 3);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_gy_czyb', 'fds_czybm', 0, 4);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_kfsb', 'fds_kfsbm', 1, 1);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_wylxb', 'fds_lxbm', 1, 2);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_xmb', 'fds_xmbm', 1, 3);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_dlb', 'fds_dlbm', 1, 4);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_fczlb', 'fds_fcbm', 2, 1);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_rzdjb', 'fds_djbh', 2, 2);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_cbdsb', 'fds_cbbm', 2, 3);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_ysmxb', 'fds_ysbm', 3, 1);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_skzd', 'fds_sklsh', 3, 2);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_cbjlb', 'fds_cbbm', 3, 3)
