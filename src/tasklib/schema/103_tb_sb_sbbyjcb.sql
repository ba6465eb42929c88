-- Maintenance checks of a piece of equipment.
create table tb_sb_sbbyjcb (
    fds_jcbm char(9) not null primary key,
    fds_sbbm char(6),
    fdn_xh int,
    fdd_jcrq datetime,
    fds_bmbm char(8),
    fds_jcr char(16),
    fds_jcxm char(30),
    fds_jcjg char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbbyjcb_sbbm on tb_sb_sbbyjcb (fds_sbbm)
