-- Stock document types: the code a document and its sheet carry, the name shown as the sheet's
-- title, and the direction (0 receipt, 1 issue) that numbers its documents and lays out its lines.
-- The rows are data delivered with the database; no form writes them.
create table tb_kcgl_rcklx (
    fds_lxbm char(2) not null primary key,
    fds_lxmc varchar(20),
    fdb_rckbs smallint default 0,
    fdb_scbs smallint default 0 not null
);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('01', '建帐入库', 0, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('02', '采购入库', 0, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('03', '退货出库', 1, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('04', '领料出库', 1, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('05', '退料入库', 0, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('06', '销售出库', 1, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('07', '销售退库', 0, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('09', '调拨出库', 1, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('12', '报损处理', 1, 0);
insert into tb_kcgl_rcklx (fds_lxbm, fds_lxmc, fdb_rckbs, fdb_scbs) values ('13', '辅料出库', 1, 0)
