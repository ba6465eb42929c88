-- The visitor register; the code is the business point, the server day of the save ("yyyymmdd")
-- and three digits. The guard on duty is kept by name.
create table tb_ba_lfdjb (
    fds_djbm char(14) not null primary key,
    fdd_lfrq datetime,
    fds_lfrmc char(16),
    fds_zjbm char(6),
    fds_zjbh char(20),
    fds_xmbm char(6),
    fds_fcbm char(12),
    fds_khbm char(10),
    fdd_lkrq datetime,
    fds_zbr char(20),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
)
