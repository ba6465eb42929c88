-- The prepaid money still held, unchanged: PostgreSQL carries a condition on the room and account
-- through the grouping into each arm of the union by itself (SQLite does not: see the SQLite text).
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select h.fds_fcbm, h.fds_zhbm, h.fds_ejfybm, round(sum(h.amount), 2) as fdn_ysje
from (
    select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, p.fdn_ysje as amount
    from tb_cw_ysjlb p
    where p.fdb_scbs = 0
      and not exists (select 1 from tb_cw_ysmxb y join tb_cw_ysjlb l on l.fds_mxbm = y.fds_mxbm
                      where y.fds_fcbm = p.fds_fcbm and y.fds_zhbm = p.fds_zhbm and y.fds_ejfybm = p.fds_ejfybm
                        and trim(y.fds_yf) <= p.fds_yjyf and l.fdb_scbs = 0 and l.fds_yjyf >= p.fds_yjyf
                        and l.fds_fcbm = p.fds_fcbm and l.fds_zhbm = p.fds_zhbm and l.fds_ejfybm = p.fds_ejfybm)
    union all
    select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, m.fdn_mxje
    from tb_cw_skmx m
    join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
    join tb_zl_ejfyb e on e.fds_ejfybm = m.fds_ejfybm
    where coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
      and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null)
) h
group by h.fds_fcbm, h.fds_zhbm, h.fds_ejfybm
having round(sum(h.amount), 2) <> 0
