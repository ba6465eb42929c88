-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
create index if not exists tie_trim_tb_zl_ejfyb_fds_yjfybm on tb_zl_ejfyb (trim(fds_yjfybm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_sjbm on tb_cw_zbdyb (trim(fds_sjbm));
create index if not exists tie_trim_tb_cw_zbdsb_fds_zbbm on tb_cw_zbdsb (trim(fds_zbbm));
create index if not exists tie_trim_tb_cw_skmx_fds_zlmxbm on tb_cw_skmx (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_fcbm on tb_cw_ysmxb (trim(fds_fcbm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_ejfybm on tb_cw_ysmxb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_cbjlb_fds_fcbm on tb_cw_cbjlb (trim(fds_fcbm));
create index if not exists tie_trim_tb_cw_cbjlb_fds_ejfybm on tb_cw_cbjlb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_zlmxbm on tb_cw_ysmxb (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_xmbm on tb_cw_zbdyb (trim(fds_xmbm));
create index if not exists tie_trim_tb_cw_skzd_fds_fcbm on tb_cw_skzd (trim(fds_fcbm));
create index if not exists tie_trim_tb_cw_skmx_fds_ejfybm on tb_cw_skmx (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_skmx_fds_ysbm on tb_cw_skmx (trim(fds_ysbm));
create index if not exists tie_trim_tb_zl_cbdsb_fds_ejfybm on tb_zl_cbdsb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_fcfyb_fds_ejfybm on tb_zl_fcfyb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_fcfyb_fds_fybzbm on tb_zl_fcfyb (trim(fds_fybzbm))
