-- Every movement of stock in a warehouse as before, with the number its posting took (fdn_fhxh), and
-- the balance it leaves there run in the order the stock was posted: by that number, then the
-- approval or review time, then the document and line. A review is stored at midnight, so by its
-- time alone a day's counts ran before the day's receipts, with balances below what was there;
-- movements posted before the number was kept, and an approval without a time, come first on both
-- backends, as the posting draws their lots.
drop view v_tb_kcgl_rckmx;
drop view v_tb_kcgl_rckls;
create view v_tb_kcgl_rckls as
select u.fds_mxbm, u.fds_rckdbm, u.fds_rckdbh, u.fdd_rckrq, u.fds_rcklx, u.fdb_rcbz, u.fdb_fhbz, u.fdd_fhrq,
       u.fds_ckbm, u.fds_gysbm, u.fds_cgybm, u.fds_llr, u.fds_khbm, u.fds_wlbm, u.fds_ckdw, u.fdn_rcsl, u.fdn_wljj,
       u.fdn_sysl, u.fdn_dj, u.fdn_je, u.fdn_cbje, u.fdn_lx, u.fdn_fhxh,
       case when u.fdb_fhbz = 1 then
           round(sum(u.fdn_bdsl) over (partition by u.fdb_fhbz, u.fds_ckbm, u.fds_wlbm
                                       order by u.fdn_fhxh nulls first, u.fdd_fhrq nulls first, u.fds_rckdbm, u.fds_mxbm, u.fdn_lx rows unbounded preceding), 4)
       end as fdn_jcsl,
       case when u.fdb_fhbz = 1 then
           round(sum(u.fdn_bdje) over (partition by u.fdb_fhbz, u.fds_ckbm, u.fds_wlbm
                                       order by u.fdn_fhxh nulls first, u.fdd_fhrq nulls first, u.fds_rckdbm, u.fds_mxbm, u.fdn_lx rows unbounded preceding), 4)
       end as fdn_jcje
from (select m.fds_mxbm, m.fds_rckdbm, d.fds_rckdbh, d.fdd_rckrq, d.fds_rcklx, d.fdb_rcbz, d.fdb_fhbz, d.fdd_fhrq,
             d.fds_ckbm, d.fds_gysbm, d.fds_cgybm, d.fds_llr, d.fds_khbm, m.fds_wlbm, m.fds_ckdw, m.fdn_rcsl, m.fdn_wljj,
             m.fdn_sysl,
             case when d.fdb_rcbz = 0 then m.fdn_wljj else m.fdn_ckdj end as fdn_dj,
             m.fdn_je,
             round(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj), 4) as fdn_cbje,
             0 as fdn_lx, d.fdn_fhxh,
             case when d.fdb_rcbz = 0 then m.fdn_rcsl else -m.fdn_rcsl end as fdn_bdsl,
             case when d.fdb_rcbz = 0 then round(m.fdn_je, 2) else -coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj) end as fdn_bdje
      from tb_kcgl_rckmx m join tb_kcgl_rckzd d on d.fds_rckdbm = m.fds_rckdbm
      union all
      select m.fds_mxbm, m.fds_rckdbm, d.fds_rckdbh, d.fdd_rckrq, d.fds_rcklx, 0, d.fdb_fhbz, d.fdd_fhrq,
             d.fds_dbck, null, null, null, null, m.fds_wlbm, m.fds_ckdw, m.fdn_rcsl, m.fdn_wljj,
             m.fdn_sysl, m.fdn_wljj,
             round(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj), 2),
             round(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj), 4),
             1, d.fdn_fhxh, m.fdn_rcsl, coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj)
      from tb_kcgl_rckmx m join tb_kcgl_rckzd d on d.fds_rckdbm = m.fds_rckdbm
      where d.fdb_fhbz = 1 and d.fdb_rcbz = 1 and coalesce(trim(d.fds_dbck), '') <> ''
      union all
      select g.fds_mxbm, s.fds_pdbm, s.fds_pdbh, s.fdd_pdrq, 'PD',
             case when g.fdn_scsl > g.fdn_zcsl then 0 else 1 end, s.fdb_fhbz, s.fdd_fhrq,
             s.fds_ckbm, null, null, null, null, g.fds_wlbm, g.fds_wldw, abs(g.fdn_scsl - g.fdn_zcsl), null,
             null,
             round(abs(coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2))) / abs(g.fdn_scsl - g.fdn_zcsl), 4),
             abs(coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2))),
             abs(coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2))),
             2, s.fdn_fhxh, g.fdn_scsl - g.fdn_zcsl, coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2))
      from tb_kcgl_pdmxb g join tb_kcgl_pdb s on s.fds_pdbm = g.fds_pdbm
      where s.fdb_fhbz = 1 and g.fds_wlbm is not null and g.fdn_scsl <> g.fdn_zcsl) u;
-- The document lines, as before, with their posting's number.
create view v_tb_kcgl_rckmx as
select fds_mxbm, fds_rckdbm, fds_rckdbh, fdd_rckrq, fds_rcklx, fdb_rcbz, fdb_fhbz, fdd_fhrq,
       fds_ckbm, fds_gysbm, fds_cgybm, fds_llr, fds_khbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj,
       fdn_sysl, fdn_dj, fdn_je, fdn_cbje, fdn_jcsl, fdn_jcje, fdn_fhxh
from v_tb_kcgl_rckls
where fdn_lx = 0
