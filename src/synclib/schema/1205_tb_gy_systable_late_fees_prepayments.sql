-- The centre's owing view also reads the late-fee collections and the prepayment records.
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_zljmx', 'fds_zljbm', 3, 7);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_ysjlb', 'fds_mxbm', 3, 8)
