-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_zl_fcfyb_fds_ejfybm on tb_zl_fcfyb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_fcfyb_fds_fybzbm on tb_zl_fcfyb (trim(fds_fybzbm))
