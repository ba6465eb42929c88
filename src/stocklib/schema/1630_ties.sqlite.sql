-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_kcgl_rckzd_fds_ckbm on tb_kcgl_rckzd (trim(fds_ckbm));
create index if not exists tie_trim_tb_kcgl_rckmx_fds_wlbm on tb_kcgl_rckmx (trim(fds_wlbm));
create index if not exists tie_trim_tb_zl_wlml_fds_flbm on tb_zl_wlml (trim(fds_flbm));
create index if not exists tie_trim_tb_cw_skjlb_fds_djbm on tb_cw_skjlb (trim(fds_djbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_gysbm on tb_kcgl_rckzd (trim(fds_gysbm));
create index if not exists tie_trim_tb_zl_wlbmb_fds_wlbm on tb_zl_wlbmb (trim(fds_wlbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_dbck on tb_kcgl_rckzd (trim(fds_dbck))
