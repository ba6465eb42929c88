-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_kcgl_pdb_fds_ckbm on tb_kcgl_pdb (trim(fds_ckbm));
create index if not exists tie_trim_tb_kcgl_kcb_fds_ckbm on tb_kcgl_kcb (trim(fds_ckbm));
create index if not exists tie_trim_tb_kcgl_kcb_fds_wlbm on tb_kcgl_kcb (trim(fds_wlbm))
