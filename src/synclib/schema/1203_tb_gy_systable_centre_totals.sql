-- The centre totals and joins what the sites send: the customers, payer accounts and room fees with
-- the property data, the receipt lines, income records and accounting months with the finance data.
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_khdab', 'fds_khbm', 2, 4);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_khzhb', 'fds_zhbm', 2, 5);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_zl_fcfyb', 'fds_dybm', 2, 6);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_skmx', 'fds_skmxbm', 3, 4);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_srjlb', 'fds_srbm', 3, 5);
insert into tb_gy_systable (fds_table, fds_pk, fdn_lx, fdn_sx) values ('tb_cw_yjb', 'fds_xmbm', 3, 6)
