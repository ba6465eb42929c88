-- Running periods of a piece of equipment.
create table tb_sb_sbyxsjb (
    fds_jlbm char(9) not null primary key,
    fds_sbbm char(6),
    fdd_tzrq datetime,
    fdd_ksrq datetime,
    fdd_jsrq datetime,
    fds_sbzt char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbyxsjb_sbbm on tb_sb_sbyxsjb (fds_sbbm)
