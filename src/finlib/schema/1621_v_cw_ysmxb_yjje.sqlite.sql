-- What a receivable takes up from prepayment now: the figure of v_cw_ysmxb_yjdk as of its latest
-- month, which is where its rows add up to (every month its figure changes in is one of them), read
-- at once: the live prepaid months of its room, account and item from its own month to the month
-- its first link names, never more than its amount nor less than nothing. The owing view and the
-- prepayment page read it by the receivable's key, so the server plans a lookup, not the months.
create view v_cw_ysmxb_yjje as
select y.fds_ysbm, y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm,
       max(0, min(coalesce(y.fdn_ysje, 0),
                         coalesce((select sum(o.fdn_ysje) from tb_cw_ysjlb o
                                   where o.fds_fcbm = y.fds_fcbm and o.fds_ejfybm = y.fds_ejfybm and o.fds_zhbm = y.fds_zhbm
                                     and o.fdb_scbs = 0 and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf), 0))) as fdn_je
from tb_cw_ysmxb y
join tb_cw_ysjlb l on l.fds_mxbm = coalesce(nullif(trim(y.fds_yjmxbm), ''), y.fds_mxbm)
                  and l.fds_fcbm = y.fds_fcbm and l.fds_zhbm = y.fds_zhbm and l.fds_ejfybm = y.fds_ejfybm
;
-- The owing view's prepaid amount, and the prepayment page's credit (the live prepaid months of a
-- room, account and item less what its receivables take up now), read from v_cw_ysmxb_yjje; the
-- views are otherwise as before.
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
                   case when coalesce(y.fds_mxbm, '') <> '' or coalesce(y.fds_yjmxbm, '') <> ''
                        then coalesce((select j.fdn_je from v_cw_ysmxb_yjje j where j.fds_ysbm = y.fds_ysbm), 0)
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
;
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm,
       round(coalesce(sum(p.fdn_ysje), 0)
             - coalesce((select sum(d.fdn_je) from v_cw_ysmxb_yjje d
                         where d.fds_fcbm = p.fds_fcbm and d.fds_zhbm = p.fds_zhbm and d.fds_ejfybm = p.fds_ejfybm), 0)
             + coalesce((select sum(m.fdn_mxje)
                         from tb_cw_skzd z cross join tb_cw_skmx m cross join tb_zl_ejfyb e
                         where z.fds_fcbm is p.fds_fcbm and z.fds_zhbm is p.fds_zhbm and m.fds_sklsh = z.fds_sklsh
                           and m.fds_ejfybm = p.fds_ejfybm and e.fds_ejfybm = m.fds_ejfybm
                           and coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
                           and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null)), 0), 2) as fdn_ysje
from tb_cw_ysjlb p
where p.fdb_scbs = 0
group by p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm
having round(coalesce(sum(p.fdn_ysje), 0)
             - coalesce((select sum(d.fdn_je) from v_cw_ysmxb_yjje d
                         where d.fds_fcbm = p.fds_fcbm and d.fds_zhbm = p.fds_zhbm and d.fds_ejfybm = p.fds_ejfybm), 0)
             + coalesce((select sum(m.fdn_mxje)
                         from tb_cw_skzd z cross join tb_cw_skmx m cross join tb_zl_ejfyb e
                         where z.fds_fcbm is p.fds_fcbm and z.fds_zhbm is p.fds_zhbm and m.fds_sklsh = z.fds_sklsh
                           and m.fds_ejfybm = p.fds_ejfybm and e.fds_ejfybm = m.fds_ejfybm
                           and coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
                           and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null)), 0), 2) <> 0
union all
select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, round(sum(m.fdn_mxje), 2)
from tb_cw_skzd z
join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh
join tb_zl_ejfyb e on e.fds_ejfybm = m.fds_ejfybm
where coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
  and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null)
  and not exists (select 1 from tb_cw_ysjlb p
                  where p.fds_fcbm is z.fds_fcbm and p.fds_zhbm is z.fds_zhbm and p.fds_ejfybm = m.fds_ejfybm and p.fdb_scbs = 0
)
group by z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm
having round(sum(m.fdn_mxje), 2) <> 0
