-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_fw_fwxmb_fds_sqbm on tb_fw_fwxmb (trim(fds_sqbm));
create index if not exists tie_trim_tb_zl_zcfssb_fds_zcbm on tb_zl_zcfssb (trim(fds_zcbm));
create index if not exists tie_trim_tb_zl_zctyjlb_fds_zcbm on tb_zl_zctyjlb (trim(fds_zcbm));
create index if not exists tie_trim_tb_zl_zcyjbd_fds_zcbm on tb_zl_zcyjbd (trim(fds_zcbm))
