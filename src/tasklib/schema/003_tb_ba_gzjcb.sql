-- Work inspections of the guards; the code is the business point, the server day of the first
-- save ("yyyymmdd") and two digits. A deleted inspection is removed.
create table tb_ba_gzjcb (
    fds_jcbm char(13) not null primary key,
    fds_ddmc char(16),
    fds_bzmc char(16),
    fds_jcr char(16),
    fdd_jcrq datetime,
    fds_ygbm char(8),
    fds_zdbm char(6),
    fds_yryb char(20),
    fds_wytd char(20),
    fds_gzjl char(20),
    fds_fwyq char(20),
    fds_gzyq char(20),
    fds_qt char(20),
    fds_bhgcs char(10),
    fds_cljg char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_ba_gzjcb_ygbm on tb_ba_gzjcb (fds_ygbm)
