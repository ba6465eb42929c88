-- A receipt starts at the settlement way 020002, and most are paid in cash: the two shipped ways
-- trade names so that 020002 is 现金 and 020001 支票. Only while both still carry their shipped
-- names and no receipt is booked under either, so that no stored receipt changes its way.
update tb_gy_xtzdwh set fds_sjmc = case fds_zdbm when '020002' then '现金' else '支票' end
where fds_bm = '020' and fds_zdbm in ('020001', '020002') and fdb_csbs = 1
  and (select count(*) from tb_gy_xtzdwh w
       where w.fds_bm = '020' and w.fdb_csbs = 1
         and ((w.fds_zdbm = '020001' and w.fds_sjmc = '现金') or (w.fds_zdbm = '020002' and w.fds_sjmc = '支票'))) = 2
  and not exists (select 1 from tb_cw_skzd where fds_jsfs in ('020001', '020002'))
