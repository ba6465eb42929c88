-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_cz_fksjb_fds_zlbm on tb_cz_fksjb (trim(fds_zlbm))
