-- Each document line with its document's data, as before, with an issue line's cost the one it was
-- posted at where the line keeps it, so that the line costs and the running balances agree with the
-- stock table.
drop view v_tb_kcgl_rckmx;
create view v_tb_kcgl_rckmx as
select m.fds_mxbm, m.fds_rckdbm, d.fds_rckdbh, d.fdd_rckrq, d.fds_rcklx, d.fdb_rcbz, d.fdb_fhbz, d.fdd_fhrq,
       d.fds_ckbm, d.fds_gysbm, d.fds_cgybm, d.fds_llr, d.fds_khbm, m.fds_wlbm, m.fds_ckdw, m.fdn_rcsl, m.fdn_wljj,
       m.fdn_sysl,
       case when d.fdb_rcbz = 0 then m.fdn_wljj else m.fdn_ckdj end as fdn_dj,
       m.fdn_je,
       round(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj), 4) as fdn_cbje,
       case when d.fdb_fhbz = 1 then
           round(sum(case when d.fdb_rcbz = 0 then m.fdn_rcsl else -m.fdn_rcsl end)
               over (partition by d.fdb_fhbz, d.fds_ckbm, m.fds_wlbm order by d.fdd_fhrq, m.fds_mxbm rows unbounded preceding), 4)
       end as fdn_jcsl,
       case when d.fdb_fhbz = 1 then
           round(sum(case when d.fdb_rcbz = 0 then m.fdn_rcsl * m.fdn_wljj else -coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj) end)
               over (partition by d.fdb_fhbz, d.fds_ckbm, m.fds_wlbm order by d.fdd_fhrq, m.fds_mxbm rows unbounded preceding), 4)
       end as fdn_jcje
from tb_kcgl_rckmx m join tb_kcgl_rckzd d on d.fds_rckdbm = m.fds_rckdbm
