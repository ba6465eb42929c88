-- Technical parameters of a piece of equipment; the code is the equipment code and two digits.
create table tb_sb_sbjscsb (
    fds_csbm char(8) not null primary key,
    fds_sbbm char(6),
    fds_xmmc char(30),
    fds_dw char(10),
    fds_szfw char(20),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbjscsb_sbbm on tb_sb_sbjscsb (fds_sbbm)
