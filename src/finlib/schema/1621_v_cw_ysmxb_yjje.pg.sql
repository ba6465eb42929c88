-- What a receivable takes up from prepayment now: the figure of v_cw_ysmxb_yjdk as of its latest
-- month, which is where its rows add up to (every month its figure changes in is one of them), read
-- at once: the live prepaid months of its room, account and item from its own month to the month
-- its first link names, never more than its amount nor less than nothing. The owing view and the
-- prepayment page read it by the receivable's key, so the server plans a lookup, not the months.
create view v_cw_ysmxb_yjje as
select y.fds_ysbm, y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm,
       greatest(0, least(coalesce(y.fdn_ysje, 0),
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
create or replace view v_cw_qkmxb as
select q.fds_ysbm, q.fds_zhbm, q.fds_fcbm, q.fds_zlbm, q.fds_yf, q.fds_ejfybm, q.fds_ejfymc,
       q.fdn_ysje, q.fdd_ysrq, round(q.paid, 2) as fdn_yfje, round(q.owed, 2) as fdn_sqje,
       case when q.owed > 0 and q.rate > 0 and q.late_days > 0
            then round(q.owed * q.rate / 100 * q.late_days, 2)
            else 0.00 end as fdn_zlj,
       q.fds_cbbm, q.fds_zy, q.fdb_thyj
from (
    select y.fds_ysbm, y.fds_zhbm, y.fds_fcbm, y.fds_zlbm, y.fds_yf, y.fds_ejfybm, e.fds_ejfymc,
           y.fdn_ysje, y.fdd_ysrq, coalesce(y.fds_cbbm, '') as fds_cbbm, y.fds_zy,
           case when y.fds_zy = '退还押金' or b.returned then 1 else 0 end as fdb_thyj,
           b.paid, coalesce(y.fdn_ysje, 0) - b.paid as owed,
           coalesce(e.fdn_zljll, 0) as rate,
           cast(getdate() as date)
               - greatest(cast(y.fdd_ysrq as date) + coalesce(e.fdn_jsrq, 0),
                          (select max(cast(l.fdd_zlrq as date))
                           from tb_cw_zljmx l join tb_cw_skzd z on z.fds_sklsh = l.fds_sklsh
                           where l.fds_ysbm = y.fds_ysbm and z.fds_sjzt = '0'
                             and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt <> '0'))) as late_days
    from tb_cw_ysmxb y
    left join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm
    cross join lateral (
        select t.returned, case when t.returned then coalesce(y.fdn_ysje, 0)
                    else coalesce((select sum(m.fdn_mxje)
                                   from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                   where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
                         + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r
                                     where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0)
                         + case when coalesce(y.fds_mxbm, '') <> '' or coalesce(y.fds_yjmxbm, '') <> ''
                                then coalesce((select j.fdn_je from v_cw_ysmxb_yjje j where j.fds_ysbm = y.fds_ysbm), 0)
                                else 0 end
               end as paid
        from (
            select substr(coalesce(y.fds_ejfybm, ''), 1, 6) = '001003'
                   and coalesce((select bool_and(exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt = '1'))
                                 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                 where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'), false)
                   as returned
            offset 0
        ) t
        offset 0
    ) b
) q
;
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select h.fds_fcbm, h.fds_zhbm, h.fds_ejfybm, round(sum(h.amount), 2) as fdn_ysje
from (
    select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, p.fdn_ysje as amount
    from tb_cw_ysjlb p
    where p.fdb_scbs = 0
    union all
    select d.fds_fcbm, d.fds_zhbm, d.fds_ejfybm, -d.fdn_je
    from v_cw_ysmxb_yjje d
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
