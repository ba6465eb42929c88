-- The stock lots as before, each with the number its posting took (fdn_fhxh) beside the time it
-- entered the stock (fdd_fhrq): lots are drawn by the number, then the time, then their code.
drop view v_tb_kcgl_kcpc;
create view v_tb_kcgl_kcpc as
select r.fds_mxbm as fds_pcbm, h.fds_ckbm, r.fds_wlbm, r.fdn_rcsl as fdn_pcsl, r.fdn_sysl, r.fdn_wljj as fdn_dj,
       round(r.fdn_je, 2) as fdn_pcje, h.fdd_fhrq, h.fdn_fhxh
from tb_kcgl_rckmx r join tb_kcgl_rckzd h on h.fds_rckdbm = r.fds_rckdbm
where h.fdb_fhbz = 1 and h.fdb_rcbz = 0
union all
select r.fds_mxbm, h.fds_dbck, r.fds_wlbm, r.fdn_rcsl, r.fdn_sysl, r.fdn_wljj, r.fdn_cbje, h.fdd_fhrq, h.fdn_fhxh
from tb_kcgl_rckmx r join tb_kcgl_rckzd h on h.fds_rckdbm = r.fds_rckdbm
where h.fdb_fhbz = 1 and h.fdb_rcbz = 1 and coalesce(trim(h.fds_dbck), '') <> '' and r.fdn_cbje is not null
union all
select g.fds_mxbm, s.fds_ckbm, g.fds_wlbm, g.fdn_scsl - g.fdn_zcsl, g.fdn_sysl, g.fdn_pcdj, g.fdn_cbje, s.fdd_fhrq, s.fdn_fhxh
from tb_kcgl_pdmxb g join tb_kcgl_pdb s on s.fds_pdbm = g.fds_pdbm
where s.fdb_fhbz = 1 and g.fdn_pcdj is not null
