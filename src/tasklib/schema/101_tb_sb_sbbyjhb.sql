-- Maintenance plans of a piece of equipment; the code is the equipment code and three digits.
create table tb_sb_sbbyjhb (
    fds_bybm char(9) not null primary key,
    fds_sbbm char(6),
    fdn_xh int,
    fds_bmbm char(8),
    fds_bzr char(16),
    fdd_bzrq datetime,
    fdd_shrq datetime,
    fds_pzr char(16),
    fdd_pzrq datetime,
    fds_bynr char(30),
    fds_byxz char(20),
    fds_byyj char(30),
    fds_byzq char(10),
    fdd_byrq datetime,
    fds_byr char(16),
    fdn_yjfy numeric(18,2),
    fds_wcqk char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbbyjhb_sbbm on tb_sb_sbbyjhb (fds_sbbm)
