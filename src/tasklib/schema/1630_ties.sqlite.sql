-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_sb_sbjscsb_fds_sbbm on tb_sb_sbjscsb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbfjb_fds_sbbm on tb_sb_sbfjb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbtzb_fds_sbbm on tb_sb_sbtzb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbbyjhb_fds_sbbm on tb_sb_sbbyjhb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbbyjlb_fds_sbbm on tb_sb_sbbyjlb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbbyjcb_fds_sbbm on tb_sb_sbbyjcb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbyxsjb_fds_sbbm on tb_sb_sbyxsjb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbyxcsb_fds_sbbm on tb_sb_sbyxcsb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbgzsjb_fds_sbbm on tb_sb_sbgzsjb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbwxb_fds_sbbm on tb_sb_sbwxb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbxcjlb_fds_sbbm on tb_sb_sbxcjlb (trim(fds_sbbm));
create index if not exists tie_trim_tb_sb_sbzdb_fds_sbbm on tb_sb_sbzdb (trim(fds_sbbm))
