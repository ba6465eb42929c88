-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_wl_ltlmxb_fds_tlmx on tb_wl_ltlmxb (trim(fds_tlmx));
create index if not exists tie_trim_tb_wl_rckmxb_fds_kcbm on tb_wl_rckmxb (trim(fds_kcbm));
create index if not exists tie_trim_tb_wl_ltlmxb_fds_ltbm on tb_wl_ltlmxb (trim(fds_ltbm));
create index if not exists tie_trim_tb_wl_kctjmxb_fds_tzbm on tb_wl_kctjmxb (trim(fds_tzbm))
