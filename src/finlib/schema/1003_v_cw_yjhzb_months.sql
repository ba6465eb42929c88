-- The prepaid money still held: the live prepayment-offset months of each room, account and fee
-- item that no receivable takes up (a receivable linked to a live month takes the months of its
-- room, account and item from its own month to the linked month). A one-off fee paid without a
-- receivable is settled when paid and holds nothing. Items with nothing held are left out.
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, round(sum(p.fdn_ysje), 2) as fdn_ysje
from tb_cw_ysjlb p
where p.fdb_scbs = 0
  and not exists (select 1 from tb_cw_ysmxb y join tb_cw_ysjlb l on l.fds_mxbm = y.fds_mxbm
                  where y.fds_fcbm = p.fds_fcbm and y.fds_zhbm = p.fds_zhbm and y.fds_ejfybm = p.fds_ejfybm
                    and trim(y.fds_yf) <= p.fds_yjyf and l.fdb_scbs = 0 and l.fds_yjyf >= p.fds_yjyf
                    and l.fds_fcbm = p.fds_fcbm and l.fds_zhbm = p.fds_zhbm and l.fds_ejfybm = p.fds_ejfybm)
group by p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm
having round(sum(p.fdn_ysje), 2) <> 0
