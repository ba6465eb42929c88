-- Suppliers; the code is the business point code and four digits. Deleted suppliers keep their row
-- (fdb_scbs 1) so documents still show their names.
create table tb_wl_gysb (
    fds_gysbm char(7) not null primary key,
    fds_gysbh char(7),
    fds_gysmc char(50),
    fds_gysjc char(30),
    fds_zjm char(10),
    fds_addr char(70),
    fds_yzbm char(6),
    fds_lxr char(12),
    fds_lxdh char(30),
    fds_fax char(20),
    fds_khyh char(6),
    fds_yhzh char(30),
    fds_sh char(30),
    fds_bz char(30),
    fdb_scbs int default 0,
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index tb_wl_gysb_number on tb_wl_gysb (fds_gysbh)
