-- Each document header with its totals, as before, its cost totalling the cost each issue line was
-- posted at where the line keeps it.
drop view v_tb_kcgl_rckzd;
create view v_tb_kcgl_rckzd as
select d.fds_rckdbm, d.fds_rckdbh, d.fdd_rckrq, d.fdb_rcbz, d.fds_rcklx, d.fdb_fhbz, d.fdd_fhrq, d.fdb_szbz, d.fdd_szrq,
       d.fds_ckbm, d.fds_czybm, d.fds_ywdbm, d.fdd_srsj, d.fds_bz, d.fds_fhr, d.fds_gysbm, d.fds_fplx, d.fdn_sl,
       d.fds_cgybm, d.fds_rkfl, d.fds_llr, d.fds_khbm, d.fds_djbm, d.fds_xmbm, d.fds_dbck,
       coalesce((select round(sum(m.fdn_je), 4) from tb_kcgl_rckmx m where m.fds_rckdbm = d.fds_rckdbm), 0) as fdn_hjje,
       coalesce((select round(sum(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj)), 2) from tb_kcgl_rckmx m
                 where m.fds_rckdbm = d.fds_rckdbm), 0) as fdn_hjcbje,
       (select count(*) from tb_kcgl_rckmx m where m.fds_rckdbm = d.fds_rckdbm and m.fds_wlbm is not null and m.fds_wlbm <> '') as fdn_pzsl
from tb_kcgl_rckzd d
