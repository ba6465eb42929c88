-- The material catalogue; the key is the business point code and five digits. Every document line
-- names its material by this key (in its column fds_clbh). Deleted materials keep their row.
create table tb_wl_clsxb (
    fds_clbm char(8) not null primary key,
    fds_clbh char(10),
    fds_clmc char(30),
    fds_zjm char(10),
    fds_flbm char(20),
    fds_gg char(30),
    fds_xh char(30),
    fds_hw char(30),
    fds_dw char(10),
    fds_pp char(30),
    fds_zzs char(50),
    fds_cd char(70),
    fds_fjsm char(30),
    fdn_bzjj numeric(18,2),
    fdn_bzllj numeric(18,2),
    fdb_scbs int default 0,
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index tb_wl_clsxb_number on tb_wl_clsxb (fds_clbh)
