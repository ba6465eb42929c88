-- A reading or a patrol is read, deleted and numbered by its equipment and group number.
create index ix_tb_sb_sbyxcsb_group on tb_sb_sbyxcsb (fds_sbbm, fds_xh);
create index ix_tb_sb_sbxcjlb_number on tb_sb_sbxcjlb (fds_sbbm, fds_xcbh);
create index ix_tb_sb_sbzdb_kind on tb_sb_sbzdb (fds_sbbm, fds_zdlx)
