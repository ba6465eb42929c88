-- The hand-in, arrears and dunning-notice reports were inserted before the catalogue knew groups,
-- modules and layouts: they take the finance group and the layouts their openers show.
update tb_gy_bbmc set fds_flmc = '财务统计报表', fds_scmk = '财务报表', fds_sjck = 'd_cw_sskylb' where fds_bbbm = '000012';
update tb_gy_bbmc set fds_flmc = '财务统计报表', fds_scmk = '财务报表', fds_sjck = 'd_cw_qfmxb' where fds_bbbm = '000013';
update tb_gy_bbmc set fds_flmc = '财务统计报表', fds_scmk = '财务报表', fds_sjck = 'd_cw_ckd_print' where fds_bbbm = '000017'
