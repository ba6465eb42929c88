-- Each document line with its document's data, as before, its balances those of the movements of
-- its warehouse up to it: transfers received and reviewed stock-taking differences count too.
drop view v_tb_kcgl_rckmx;
create view v_tb_kcgl_rckmx as
select fds_mxbm, fds_rckdbm, fds_rckdbh, fdd_rckrq, fds_rcklx, fdb_rcbz, fdb_fhbz, fdd_fhrq,
       fds_ckbm, fds_gysbm, fds_cgybm, fds_llr, fds_khbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj,
       fdn_sysl, fdn_dj, fdn_je, fdn_cbje, fdn_jcsl, fdn_jcje
from v_tb_kcgl_rckls
where fdn_lx = 0
