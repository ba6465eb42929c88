-- One row per part with its category's level code and name and the names of its origin and maker.
create view v_tb_zl_wlml as
select w.fds_wlbm, w.fds_wlbh, w.fds_wlmc, w.fds_zjm, w.fds_wlgg, w.fds_flbm, w.fds_rkdw, w.fds_ckdw,
       w.fdn_dwsl, w.fdn_kcsx, w.fdn_kcxx, w.fdn_zbq, w.fds_cdbm, w.fds_cjbm, w.fds_wlpp, w.fdn_wddj,
       w.fdn_lsdj, w.fdn_pfdj, w.fdn_lldj, w.fdn_cbjg, w.fdn_wltj, w.fds_cx, w.fds_bz, w.fdb_zzbs,
       w.fdb_tybs, w.fdb_scbs, w.fds_ywdbm,
       p.fds_fjbm, p.fds_flmc, cd.fds_sjmc as fds_wlcd, cj.fds_sjmc as fds_wlcj
from tb_zl_wlml w
left join tb_zl_pzflb p on p.fds_flbm = w.fds_flbm
left join tb_gy_xtzdwh cd on cd.fds_zdbm = w.fds_cdbm
left join tb_gy_xtzdwh cj on cj.fds_zdbm = w.fds_cjbm
