-- The dictionary entries. A code is unique over every type, so that a name is found by its code
-- alone; deleting marks fdb_scbs and keeps the row. Entries with fdb_csbs = 1 come with the
-- system and are never deleted.
create table tb_gy_xtzdwh (
    fds_zdbm varchar(6) not null primary key,
    fds_bm varchar(3) not null,
    fds_sjmc varchar(30),
    fds_zjm varchar(15),
    fds_bz varchar(30),
    fdb_csbs smallint default 0 not null,
    fdb_scbs smallint default 0 not null,
    fds_ywdbm varchar(3)
);
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001001', '001', '一室一厅', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001002', '001', '两室一厅', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001003', '001', '三室一厅', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('001004', '001', '三室两厅', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('002001', '002', '框架', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('002002', '002', '砖混', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('002003', '002', '钢混', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('005001', '005', '东', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('005002', '005', '南', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('005003', '005', '西', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('005004', '005', '北', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008001', '008', '小学', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008002', '008', '初中', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008003', '008', '高中', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008004', '008', '大专', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008005', '008', '本科', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('008006', '008', '研究生', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('016001', '016', '身份证', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('016002', '016', '护照', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('016003', '016', '军官证', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('019001', '019', '中共党员', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('019002', '019', '共青团员', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('019003', '019', '群众', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('020001', '020', '现金', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('020002', '020', '支票', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('020003', '020', '转账', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('035001', '035', '汉族', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('045001', '045', '平均年限法', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('045002', '045', '工作量法', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('045003', '045', '双倍余额递减法', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('045004', '045', '年数总和法', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('048001', '048', '普通发票', '', '', 1, 0, '000');
insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fds_zjm, fds_bz, fdb_csbs, fdb_scbs, fds_ywdbm) values ('048002', '048', '增值税发票', '', '', 1, 0, '000')
