-- Maintenance done on a piece of equipment, perhaps carrying out one of its plans (fds_jhbm).
create table tb_sb_sbbyjlb (
    fds_jlbm char(9) not null primary key,
    fds_sbbm char(6),
    fdn_xh int,
    fds_bynr char(30),
    fds_byr char(16),
    fdd_byrq datetime,
    fdn_sjfy numeric(18,2),
    fds_qrr char(16),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fds_jhbm char(9)
);
create index ix_tb_sb_sbbyjlb_sbbm on tb_sb_sbbyjlb (fds_sbbm)
