-- Shift handovers; the code is the business point, the server day ("yyyymmdd") and three digits.
-- The guard on duty and the one taking over are kept by name.
create table tb_ba_jjbjlb (
    fds_jlbm char(14) not null primary key,
    fds_zdbm char(6),
    fds_bcbm char(8),
    fds_ygbm char(20),
    fds_bbqk char(100),
    fdt_jjsj datetime,
    fds_jbr char(20),
    fds_jjwp char(30),
    fds_jjqk char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
)
