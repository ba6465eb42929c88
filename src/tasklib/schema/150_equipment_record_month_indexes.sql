-- The record pages list one piece of equipment's month: each record table read by equipment and date.
drop index ix_tb_sb_sbbyjhb_sbbm;
create index ix_tb_sb_sbbyjhb_month on tb_sb_sbbyjhb (fds_sbbm, fdd_bzrq);
drop index ix_tb_sb_sbbyjlb_sbbm;
create index ix_tb_sb_sbbyjlb_month on tb_sb_sbbyjlb (fds_sbbm, fdd_byrq);
drop index ix_tb_sb_sbbyjcb_sbbm;
create index ix_tb_sb_sbbyjcb_month on tb_sb_sbbyjcb (fds_sbbm, fdd_jcrq);
drop index ix_tb_sb_sbyxsjb_sbbm;
create index ix_tb_sb_sbyxsjb_month on tb_sb_sbyxsjb (fds_sbbm, fdd_tzrq);
drop index ix_tb_sb_sbyxcsb_sbbm;
create index ix_tb_sb_sbyxcsb_month on tb_sb_sbyxcsb (fds_sbbm, fdd_jlrq);
drop index ix_tb_sb_sbgzsjb_sbbm;
create index ix_tb_sb_sbgzsjb_month on tb_sb_sbgzsjb (fds_sbbm, fdd_tzrq);
drop index ix_tb_sb_sbwxb_sbbm;
create index ix_tb_sb_sbwxb_month on tb_sb_sbwxb (fds_sbbm, fdd_wxrq);
drop index ix_tb_sb_sbxcjlb_sbbm;
create index ix_tb_sb_sbxcjlb_month on tb_sb_sbxcjlb (fds_sbbm, fdd_xcrq)
