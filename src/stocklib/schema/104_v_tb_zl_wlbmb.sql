-- Every part under its catalogue name (fdb_zmbs 1) and under each of its live aliases (fdb_zmbs 0).
create view v_tb_zl_wlbmb as
select w.fds_wlbm, w.fds_wlbh, w.fds_wlmc, w.fds_zjm, w.fds_wlgg, w.fds_flbm, w.fds_ckdw, w.fds_cdbm, w.fds_cjbm,
       w.fdn_wddj, w.fdn_lsdj, w.fdn_pfdj, w.fdn_lldj, w.fds_bz, w.fds_cx, 1 as fdb_zmbs, w.fdb_tybs, w.fdb_scbs
from tb_zl_wlml w
union all
select w.fds_wlbm, w.fds_wlbh, b.fds_bmmc, b.fds_zjm, w.fds_wlgg, w.fds_flbm, w.fds_ckdw, w.fds_cdbm, w.fds_cjbm,
       w.fdn_wddj, w.fdn_lsdj, w.fdn_pfdj, w.fdn_lldj, w.fds_bz, w.fds_cx, 0, w.fdb_tybs,
       case when b.fdb_scbs <> 0 then b.fdb_scbs else w.fdb_scbs end
from tb_zl_wlbmb b join tb_zl_wlml w on w.fds_wlbm = b.fds_wlbm
