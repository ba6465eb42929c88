-- Each stock row with the quantity that locked issue documents not yet approved hold back, and the
-- part's first shelf in any warehouse (the stock list shows it whatever warehouse is chosen).
create view v_tb_kcgl_kcbjb as
select k.fds_kcbm, k.fds_ckbm, k.fds_wlbm, k.fdn_kcsl, k.fdn_cbdj, k.fdn_kcje, k.fdd_mcck, k.fds_hw,
       k.fdn_kcsx, k.fdn_kcxx, coalesce(l.fdn_sdsl, 0) as fdn_sdsl,
       (select min(h.fds_hw) from tb_kcgl_kcb h where h.fds_wlbm = k.fds_wlbm) as fds_dyhw
from tb_kcgl_kcb k
left join (select d.fds_ckbm, m.fds_wlbm, sum(m.fdn_rcsl) as fdn_sdsl
           from tb_kcgl_rckzd d join tb_kcgl_rckmx m on m.fds_rckdbm = d.fds_rckdbm
           where d.fdb_rcbz = 1 and d.fdb_szbz = 1 and coalesce(d.fdb_fhbz, 0) = 0
           group by d.fds_ckbm, m.fds_wlbm) l on l.fds_ckbm = k.fds_ckbm and l.fds_wlbm = k.fds_wlbm
