-- Patrols of a piece of equipment: one row per patrol item, the rows of one patrol share fds_xcbh.
create table tb_sb_sbxcjlb (
    fds_xcbm char(9) not null primary key,
    fds_xcbh char(10),
    fds_sbbm char(6),
    fds_fzr char(16),
    fds_xcr char(16),
    fdd_xcrq datetime,
    fds_xcxm char(9),
    fds_xcqk char(50),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbxcjlb_sbbm on tb_sb_sbxcjlb (fds_sbbm)
