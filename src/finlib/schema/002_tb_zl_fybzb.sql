-- Charge standards of fee items: a fixed amount or unit price (fdb_sffs 0) or a formula (1). The code
-- is the item's code and '01' to '99', then 'A1' to 'Z9'. Each initial item comes with one standard.
create table tb_zl_fybzb (
    fds_fybzbm char(11) not null primary key,
    fds_ejfybm char(9),
    fds_fybzmc char(20),
    fds_jldw char(10),
    fdn_shl numeric(12,2),
    fdb_sffs smallint default 0,
    fdn_qfje numeric(16,4),
    fds_qfgs varchar(255),
    fdn_ysrq int,
    fdb_gtlx int default 0,
    fds_bz char(30),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fdn_ysyf int,
    fdn_sfkqy int,
    fdn_sfzq int,
    fdn_dbbl numeric(12,2),
    fdn_yldd numeric(12,2),
    fdb_ymql smallint default 0
);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100100401', '001001004', '物业管理费标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100100501', '001001005', '租金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100200101', '001002001', '水费标准', '立方米', 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100200201', '001002002', '电费标准', '度', 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100200301', '001002003', '气费标准', '立方米', 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100300101', '001003001', '押金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100400101', '001004001', '维修资金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00100500101', '001005001', '滞纳金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00900900801', '009009008', '本体维修基金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdn_ysrq, fdb_gtlx, fdb_csbs, fdb_scbs, fdn_ysyf, fdn_sfkqy, fdn_sfzq, fdn_dbbl, fdn_yldd, fdb_ymql) values ('00900900901', '009009009', '公共维修基金标准', null, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
