-- Readings of running parameters: one row per value, the rows of one reading share fds_xh.
create table tb_sb_sbyxcsb (
    fds_jlbm char(10) not null primary key,
    fds_xh char(6),
    fds_sbbm char(6),
    fds_jlr char(16),
    fdd_jlrq datetime,
    fds_csmc char(9),
    fds_csz char(20),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbyxcsb_sbbm on tb_sb_sbyxcsb (fds_sbbm)
