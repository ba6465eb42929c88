-- Repairs of a piece of equipment.
create table tb_sb_sbwxb (
    fds_wxbm char(9) not null primary key,
    fds_sbbm char(6),
    fds_wxbh char(10),
    fds_wxr char(16),
    fdd_wxrq datetime,
    fds_wxxz char(20),
    fds_wxnr char(50),
    fdn_wxje numeric(18,2),
    fdd_pcrq datetime,
    fds_fprs int,
    fdd_wcrq datetime,
    fds_wxjg char(50),
    fds_gzyy char(50),
    fds_wxhyy char(50),
    fds_bxyyfx char(50),
    fds_wxjbr char(16),
    fds_ysr char(16),
    fds_wxzgqr char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbwxb_sbbm on tb_sb_sbwxb (fds_sbbm)
