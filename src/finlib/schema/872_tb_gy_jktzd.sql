-- The payment-notice field catalogue: the fields a notice layout can show (fdb_csbs 1, named by
-- their column of v_cw_jkqd) and the functions its formulas can use (fdb_csbs 0), each with the
-- caption the operator sees in place of the name; fds_hssm describes a function. The field rows
-- below are the view's fixed columns; the fee-item columns come and go with the fee items and are
-- offered by the field chooser itself.
create table tb_gy_jktzd (
    fds_zde char(20) not null primary key,
    fds_zdc char(30),
    fdb_csbs smallint,
    fds_hssm text
);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_fjh', '房号', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_xmmc', '项目名称', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_dlmc', '大楼名称', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_lxmc', '物业类型', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_dyhm', '单元号', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_fclc', '楼层', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_fchm', '房屋号', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_khmc', '客户名称', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_xmbm', '项目编码', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_dlbm', '大楼编码', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fdn_jzmj', '建筑面积', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fdn_tnmj', '套内面积', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_yf', '收费月份', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_fcbm', '房产编码', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fds_zhbm', '帐户编码', 1);
insert into tb_gy_jktzd (fds_zde, fds_zdc, fdb_csbs) values ('fdn_hjje', '合计金额', 1);
