-- Fee categories. The code is the business point code and three digits, made by the saving window;
-- the categories marked initial come with the database and are those other windows know by code
-- (deposits 001003, maintenance fund 001004, late fee 001005, the estate funds 009009).
create table tb_zl_yjfyb (
    fds_yjfybm char(6) not null primary key,
    fds_yjfymc char(16),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0
);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001001', '常规费用', 1, 0);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001002', '走表费用', 1, 0);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001003', '押金', 1, 0);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001004', '维修资金', 1, 0);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('001005', '滞纳金', 1, 0);
insert into tb_zl_yjfyb (fds_yjfybm, fds_yjfymc, fdb_csbs, fdb_scbs) values ('009009', '维修基金', 1, 0);
