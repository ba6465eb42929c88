-- The customer names of payer accounts as the fee entry reads them by account. v_zl_rzzlb: the
-- live ties of accounts to rooms (registrations of owners, tenants and members, then leases), one
-- row per tie; v_zl_rzcyb: every account with its customer, one row per account.
create view v_zl_rzzlb as
select z.fds_zhbm, z.fds_khbm, k.fds_khmc, r.fds_fcbm, r.fds_rzlx
from tb_zl_rzdjb r
join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm
left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm
where r.fdb_scbs = 0
union all
select z.fds_zhbm, z.fds_khbm, k.fds_khmc, l.fds_fcbm, '1'
from tb_zl_zljlb l
join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm
left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm
where l.fdb_scbs = 0;
create view v_zl_rzcyb as
select z.fds_zhbm, z.fds_khbm, k.fds_khmc
from tb_zl_khzhb z
left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm
