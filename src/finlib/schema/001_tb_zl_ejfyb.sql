-- Fee items. The code is the category code and three digits, made by the saving window. The items
-- marked initial come with the database: other windows know them by code (property fee, rent, the
-- three metered items, the deposit, maintenance fund, late fee and the two estate funds).
create table tb_zl_ejfyb (
    fds_ejfybm char(9) not null primary key,
    fds_yjfybm char(6),
    fds_ejfymc char(16),
    fds_fylx char(10),
    fds_cbmc char(50),
    fdb_tsbs smallint default 0,
    fdn_zljll numeric(12,2),
    fdn_jsrq int,
    fds_bz char(30),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fdn_qz int,
    fdb_czbs smallint default 0,
    fdn_sjpx int,
    fds_dw char(20)
);
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001001004', '001001', '物业管理费', '周期类', null, 0, 0, 0, 1, 0, 2, 0, 1, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001001005', '001001', '租金', '周期类', null, 0, 0, 0, 1, 0, 2, 0, 2, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001002001', '001002', '水费', '走表类', '水', 0, 0, 0, 1, 0, 2, 0, 3, '立方米');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001002002', '001002', '电费', '走表类', '电', 0, 0, 0, 1, 0, 2, 0, 4, '度');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001002003', '001002', '气费', '走表类', '气', 0, 0, 0, 1, 0, 2, 0, 5, '立方米');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001003001', '001003', '押金', '一次性', null, 0, 0, 0, 1, 0, 2, 0, 0, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001004001', '001004', '维修资金', '一次性', null, 0, 0, 0, 1, 0, 2, 0, 0, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001005001', '001005', '滞纳金', '一次性', null, 0, 0, 0, 1, 0, 2, 0, 6, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('009009008', '009009', '本体维修基金', '一次性', null, 0, 0, 0, 1, 0, 2, 0, 0, '元');
insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('009009009', '009009', '公共维修基金', '一次性', null, 0, 0, 0, 1, 0, 2, 0, 0, '元');
