-- On SQLite the late fee works out the owed amount and the days late once for each row. The view's
-- layers are flattened into the statement that reads them, and the fee's formula read each of the
-- two three times, so every copy of the paid amount (receipt lines, reductions and transfers,
-- prepaid months, the refund test) and of the last late-fee day was run again for each row. A
-- select without a table is never flattened: read through one, each is worked out once. Same rows,
-- columns and values as before.
drop view v_cw_qkmxb;
create view v_cw_qkmxb as
select q.fds_ysbm, q.fds_zhbm, q.fds_fcbm, q.fds_zlbm, q.fds_yf, q.fds_ejfybm, q.fds_ejfymc,
       q.fdn_ysje, q.fdd_ysrq, round(q.paid, 2) as fdn_yfje, round(q.owed, 2) as fdn_sqje,
       (select case when x.owed_fen > 0 and x.rate_fen > 0 and x.late_days > 0
                    then ((x.owed_fen / 10000) * (x.rate_fen * x.late_days)
                          + ((x.owed_fen % 10000) * (x.rate_fen * x.late_days) + 5000) / 10000) / 100.0
                    else 0.0 end
        from (select q.owed_fen as owed_fen, q.rate_fen as rate_fen, q.late_days as late_days) x) as fdn_zlj,
       q.fds_cbbm, q.fds_zy, q.fdb_thyj
from (
    select p.*, coalesce(p.fdn_ysje, 0) - p.paid as owed,
           cast(round((coalesce(p.fdn_ysje, 0) - p.paid) * 100) as integer) as owed_fen
    from (
        select b.fds_ysbm, b.fds_zhbm, b.fds_fcbm, b.fds_zlbm, b.fds_yf, b.fds_ejfybm, b.fds_ejfymc, b.fdn_ysje, b.fdd_ysrq,
               b.fds_cbbm, b.fds_zy, b.rate_fen, b.late_days,
               case when b.fds_zy = '退还押金' or b.returned = 1 then 1 else 0 end as fdb_thyj,
               case when b.returned = 1 then coalesce(b.fdn_ysje, 0) else b.booked + b.prepaid end as paid
        from (
            select y.fds_ysbm, y.fds_zhbm, y.fds_fcbm, y.fds_zlbm, y.fds_yf, y.fds_ejfybm, e.fds_ejfymc,
                   y.fdn_ysje, y.fdd_ysrq, cast(coalesce(y.fds_cbbm, '') as text) as fds_cbbm, y.fds_zy,
                   coalesce((select sum(m.fdn_mxje)
                             from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                             where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
                   + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r
                               where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0) as booked,
                   case when coalesce(y.fds_mxbm, '') <> ''
                        then coalesce((select sum(o.fdn_ysje)
                                       from tb_cw_ysjlb l join tb_cw_ysjlb o
                                         on o.fds_fcbm = l.fds_fcbm and o.fds_zhbm = l.fds_zhbm and o.fds_ejfybm = l.fds_ejfybm
                                       where l.fds_mxbm = y.fds_mxbm and l.fdb_scbs = 0 and o.fdb_scbs = 0
                                         and o.fds_fcbm = y.fds_fcbm and o.fds_zhbm = y.fds_zhbm and o.fds_ejfybm = y.fds_ejfybm
                                         and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf), 0)
                        else 0 end as prepaid,
                   case when substr(coalesce(y.fds_ejfybm, ''), 1, 6) = '001003'
                             and exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                         where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'
                                           and exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt = '1'))
                             and not exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                             where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'
                                               and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt = '1'))
                        then 1 else 0 end as returned,
                   cast(round(coalesce(e.fdn_zljll, 0) * 100) as integer) as rate_fen,
                   cast(julianday(date(getdate()))
                        - max(julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0),
                              coalesce((select max(julianday(date(l.fdd_zlrq)))
                                        from tb_cw_zljmx l join tb_cw_skzd z on z.fds_sklsh = l.fds_sklsh
                                        where l.fds_ysbm = y.fds_ysbm and z.fds_sjzt = '0'
                                          and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt <> '0')),
                                       julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0))) as integer) as late_days
            from tb_cw_ysmxb y
            left join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm
        ) b
    ) p
) q
