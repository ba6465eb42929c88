-- Each document header with the names its print-out shows: its type's name in fds_rcklx (the code
-- stays in fds_lxbm), the warehouse, the maker, the supplier and the customer (a customer not in the
-- register prints as the text the document holds). The buyer stays a staff code, named by the form.
-- No stock table holds a settlement method, so fds_jsfs is always null.
create view v_tb_kcgl_rckd as
select d.fds_rckdbm, d.fds_rckdbh, d.fdd_rckrq, d.fdb_rcbz, lx.fds_lxmc as fds_rcklx, d.fds_rcklx as fds_lxbm,
       d.fdb_fhbz, d.fdd_fhrq, d.fds_ckbm, ck.fds_ckmc, d.fds_czybm, cz.fds_czyxm, d.fds_fhr,
       d.fds_cgybm as fds_cgyxm, d.fds_gysbm, gy.fds_gysmc, d.fds_llr, d.fds_khbm,
       coalesce(kh.fds_khmc, d.fds_khbm) as fds_khmc, d.fds_bz, cast(null as char(6)) as fds_jsfs, d.fds_dbck
from tb_kcgl_rckzd d
left join tb_kcgl_rcklx lx on lx.fds_lxbm = d.fds_rcklx
left join tb_zl_ckb ck on ck.fds_ckbm = d.fds_ckbm
left join tb_gy_czyb cz on cz.fds_czybm = d.fds_czybm
left join tb_zl_gysb gy on gy.fds_gysbm = d.fds_gysbm
left join tb_zl_khdab kh on kh.fds_khbm = d.fds_khbm
