-- The print templates: one row per kind of document printed through a template, naming the sample
-- sheet in use, how it prints (fdb_dylx 1 overlay with the page's print layout, 0 the whole form in
-- its display layout), where its layouts are kept (fdb_dyfs 0 the template library file, 1 the page
-- rows) and the stored page layout (fdn_dyfx 0 printer default, 1 landscape, 2 portrait; fdn_dysz 0
-- printer default, else the paper code). The rows come with the database; nothing inserts or
-- deletes one.
create table tb_gy_tdmc (
    fds_tdbm varchar(6) not null primary key,
    fds_tdmc varchar(30),
    fds_yzmc varchar(30),
    fdb_dylx int default 0,
    fdb_dyfs int default 0,
    fdn_dyfx int default 0,
    fdn_dysz int default 0
);
insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx, fdb_dyfs, fdn_dyfx, fdn_dysz) values ('01', '收据', '收据示范', 0, 0, 0, 0);
insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx, fdb_dyfs, fdn_dyfx, fdn_dysz) values ('02', '走表收据', '走表收据示范', 0, 0, 0, 0);
insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx, fdb_dyfs, fdn_dyfx, fdn_dysz) values ('03', '购房合同', '购房合同示范', 0, 0, 0, 0);
insert into tb_gy_tdmc (fds_tdbm, fds_tdmc, fds_yzmc, fdb_dylx, fdb_dyfs, fdn_dyfx, fdn_dysz) values ('04', '缴款通知单', '缴款通知单', 0, 0, 0, 0)
