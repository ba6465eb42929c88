-- The arrears view holds every amount its columns can store: what was paid, what is still owed and
-- the late fee are rounded to the fen, no longer cast to numeric(18,2), which a receivable owing
-- 10^16 (the largest amount less a refund line) overflowed, failing every read of the view. The
-- view is otherwise as before.
drop view v_cw_qkmxb;
create view v_cw_qkmxb as
select q.fds_ysbm, q.fds_zhbm, q.fds_fcbm, q.fds_zlbm, q.fds_yf, q.fds_ejfybm, q.fds_ejfymc,
       q.fdn_ysje, q.fdd_ysrq, round(q.paid, 2) as fdn_yfje, round(q.owed, 2) as fdn_sqje,
       case when q.owed > 0 and q.rate > 0 and q.late_days > 0
            then round(q.owed * q.rate / 100 * q.late_days, 2)
            else 0.00 end as fdn_zlj,
       q.fds_cbbm, q.fds_zy, q.fdb_thyj
from (
    select y.fds_ysbm, y.fds_zhbm, y.fds_fcbm, y.fds_zlbm, y.fds_yf, y.fds_ejfybm, e.fds_ejfymc,
           y.fdn_ysje, y.fdd_ysrq, coalesce(y.fds_cbbm, '') as fds_cbbm, y.fds_zy,
           case when y.fds_zy = '退还押金' then 1 else 0 end as fdb_thyj,
           b.paid, coalesce(y.fdn_ysje, 0) - b.paid as owed,
           coalesce(e.fdn_zljll, 0) as rate,
           (cast(getdate() as date) - cast(y.fdd_ysrq as date)) - coalesce(e.fdn_jsrq, 0) as late_days
    from tb_cw_ysmxb y
    left join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm
    cross join lateral (
        select coalesce((select sum(m.fdn_mxje)
                         from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                         where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
               + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r
                           where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0) as paid
    ) b
) q
