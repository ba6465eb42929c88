-- Patrols: one row per checklist line, a patrol the rows sharing its number (the business point and
-- three digits). The row code is the business point, the server day ("yyyymmdd") and two digits.
create table tb_ba_baxlb (
    fds_xlbm char(13) not null primary key,
    fds_xh char(6),
    fds_zdbm char(6),
    fds_bcbm char(8),
    fds_zbry char(30),
    fdd_dbsj datetime,
    fdd_xlsj datetime,
    fds_xcxm char(30),
    fds_xcqk char(30),
    fds_clqk char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_ba_baxlb_xh on tb_ba_baxlb (fds_xh)
