-- Fault events of a piece of equipment; the code is the equipment code and four digits.
create table tb_sb_sbgzsjb (
    fds_jlbm char(10) not null primary key,
    fds_sbbm char(6),
    fdd_tzrq datetime,
    fds_gzlx char(20),
    fds_gzyy char(30),
    fds_jcsx char(30),
    fds_sjyq char(30),
    fds_sjjl char(50),
    fds_jlr char(16),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbgzsjb_sbbm on tb_sb_sbgzsjb (fds_sbbm)
