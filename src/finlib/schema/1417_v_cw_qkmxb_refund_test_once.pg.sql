-- On PostgreSQL the refunded-deposit test is worked out once for each row. The paid amount reads it
-- and so does the refunded flag; as a lateral of its own the planner copied it, with its four
-- sub-selects, into both, and a room's page planned and ran it twice. Inside the paid amount's
-- sub-select, behind its own offset, it stays one expression both take, and it is one sub-select:
-- the deposit's payments on receipts not voided, at least one and every one of them refunded.
-- Same rows, columns and values as before.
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
                         + case when coalesce(y.fds_mxbm, '') <> ''
                                then coalesce((select sum(o.fdn_ysje)
                                               from tb_cw_ysjlb l join tb_cw_ysjlb o
                                                 on o.fds_fcbm = l.fds_fcbm and o.fds_zhbm = l.fds_zhbm and o.fds_ejfybm = l.fds_ejfybm
                                               where l.fds_mxbm = y.fds_mxbm and l.fdb_scbs = 0 and o.fdb_scbs = 0
                                                 and o.fds_fcbm = y.fds_fcbm and o.fds_zhbm = y.fds_zhbm
                                                 and o.fds_ejfybm = y.fds_ejfybm
                                                 and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf), 0)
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
