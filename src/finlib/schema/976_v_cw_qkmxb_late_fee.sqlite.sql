-- A late fee is collected once: the late days of a receivable count from the later of the day
-- after its due date plus the item's days of delay and the last day a standing receipt collected
-- its late fee up to (tb_cw_zljmx), on what it still owes. The view is otherwise as before, its late fee taken in two parts within
-- 64-bit integers.
drop view v_cw_qkmxb;
create view v_cw_qkmxb as
select q.fds_ysbm, q.fds_zhbm, q.fds_fcbm, q.fds_zlbm, q.fds_yf, q.fds_ejfybm, q.fds_ejfymc,
       q.fdn_ysje, q.fdd_ysrq, round(q.paid, 2) as fdn_yfje, round(q.owed, 2) as fdn_sqje,
       case when q.owed_fen > 0 and q.rate_fen > 0 and q.late_days > 0
            then ((q.owed_fen / 10000) * (q.rate_fen * q.late_days)
                  + ((q.owed_fen % 10000) * (q.rate_fen * q.late_days) + 5000) / 10000) / 100.0
            else 0.0 end as fdn_zlj,
       q.fds_cbbm, q.fds_zy, q.fdb_thyj
from (
    select p.*, coalesce(p.fdn_ysje, 0) - p.paid as owed,
           cast(round((coalesce(p.fdn_ysje, 0) - p.paid) * 100) as integer) as owed_fen
    from (
        select y.fds_ysbm, y.fds_zhbm, y.fds_fcbm, y.fds_zlbm, y.fds_yf, y.fds_ejfybm, e.fds_ejfymc,
               y.fdn_ysje, y.fdd_ysrq, cast(coalesce(y.fds_cbbm, '') as text) as fds_cbbm, y.fds_zy,
               case when y.fds_zy = '退还押金' then 1 else 0 end as fdb_thyj,
               coalesce((select sum(m.fdn_mxje)
                         from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                         where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
               + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r
                           where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0) as paid,
               cast(round(coalesce(e.fdn_zljll, 0) * 100) as integer) as rate_fen,
               cast(julianday(date(getdate()))
                    - max(julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0),
                          coalesce((select max(julianday(date(l.fdd_zlrq)))
                                    from tb_cw_zljmx l join tb_cw_skzd z on z.fds_sklsh = l.fds_sklsh
                                    where l.fds_ysbm = y.fds_ysbm and z.fds_sjzt = '0'
                                      and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and r.fds_sjzt <> '0')),
                                   julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0))) as integer) as late_days
        from tb_cw_ysmxb y
        left join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm
    ) p
) q
