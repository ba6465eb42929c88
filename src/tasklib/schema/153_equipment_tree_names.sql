-- The tree reads a category's codes and names in number order from the index alone.
drop index ix_tb_sb_sbdab_tree;
create index ix_tb_sb_sbdab_tree on tb_sb_sbdab (fds_ywdbm, fds_gslb, fds_sbbh, fds_sbbm, fds_sbmc)
