-- What a receivable takes up from prepayment, month by month (the month-end reads it). Its months
-- run from its own month to the month its first link named (the link before any refund moved or
-- emptied it). A prepaid month is held by the earliest-raised receivable whose months include it
-- (by entry time, a row without one first, then by code: what a site and its centre hold alike)
-- and by no other, so two receivables never take one month twice and a later one takes nothing of
-- a month an earlier one holds, not even what that one leaves of it. In a month X a receivable
-- takes up the months it holds that stood in X (received by X, and live or retired by a refund
-- later than X), never more than its amount less its receipt lines and its reductions and
-- carry-overs booked by X, nor less than nothing: what is paid otherwise later releases its
-- months to credit in the month it is booked, and a closed month keeps its figure. A row per month
-- the figure may change in, with the change: the figure as of X is the sum of the rows up to X, and
-- what it takes up now the sum of them all.
drop view v_cw_ysmxb_yjdk;
create view v_cw_ysmxb_yjdk as
select c.fds_ysbm, c.fds_fcbm, c.fds_zhbm, c.fds_ejfybm, c.fds_yf,
       max(0, min(c.fdn_ysje - coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                   where m.fds_ysbm = c.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'
                                     and coalesce(z.fds_yf, '') <= c.fds_yf), 0)
                         - coalesce((select sum(s.fdn_srje) from tb_cw_srjlb s
                                     where s.fds_ysbm = c.fds_ysbm and s.fds_srlx in ('减免', '帐户结转')
                                     and coalesce(trim(s.fds_yf), '') <= c.fds_yf), 0),
                         coalesce((select sum(p.fdn_ysje)
                                   from tb_cw_ysjlb p
                                   left join tb_cw_skmx n on n.fds_skmxbm = p.fds_skmxbm
                                   left join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                                   where p.fds_fcbm = c.fds_fcbm and p.fds_ejfybm = c.fds_ejfybm and p.fds_zhbm = c.fds_zhbm
                                     and p.fds_yjyf >= c.fds_qsyf and p.fds_yjyf <= c.fds_zzyf
                                     and (p.fdb_scbs = 0 or p.fds_tfyf > c.fds_yf)
                                     and coalesce(r.fds_yf, '') <= c.fds_yf
                                     and not exists (select 1 from tb_cw_ysmxb w
                                          join tb_cw_ysjlb k on k.fds_mxbm = coalesce(nullif(trim(w.fds_yjmxbm), ''), w.fds_mxbm)
                                                            and k.fds_fcbm = w.fds_fcbm and k.fds_zhbm = w.fds_zhbm and k.fds_ejfybm = w.fds_ejfybm
                                          where w.fds_fcbm = c.fds_fcbm and w.fds_zhbm = c.fds_zhbm and w.fds_ejfybm = c.fds_ejfybm
                                            and trim(w.fds_yf) <= p.fds_yjyf and k.fds_yjyf >= p.fds_yjyf
                                            and (w.fdd_srsj < c.fdd_srsj or (w.fdd_srsj is null and c.fdd_srsj is not null)
                                                 or (w.fdd_srsj is c.fdd_srsj and w.fds_ysbm < c.fds_ysbm)))), 0)))
       - case when c.fds_yf > c.fds_qsyf
              then max(0, min(c.fdn_ysje - coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                   where m.fds_ysbm = c.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'
                                     and coalesce(z.fds_yf, '') < c.fds_yf), 0)
                         - coalesce((select sum(s.fdn_srje) from tb_cw_srjlb s
                                     where s.fds_ysbm = c.fds_ysbm and s.fds_srlx in ('减免', '帐户结转')
                                     and coalesce(trim(s.fds_yf), '') < c.fds_yf), 0),
                         coalesce((select sum(p.fdn_ysje)
                                   from tb_cw_ysjlb p
                                   left join tb_cw_skmx n on n.fds_skmxbm = p.fds_skmxbm
                                   left join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                                   where p.fds_fcbm = c.fds_fcbm and p.fds_ejfybm = c.fds_ejfybm and p.fds_zhbm = c.fds_zhbm
                                     and p.fds_yjyf >= c.fds_qsyf and p.fds_yjyf <= c.fds_zzyf
                                     and (p.fdb_scbs = 0 or p.fds_tfyf >= c.fds_yf)
                                     and coalesce(r.fds_yf, '') < c.fds_yf
                                     and not exists (select 1 from tb_cw_ysmxb w
                                          join tb_cw_ysjlb k on k.fds_mxbm = coalesce(nullif(trim(w.fds_yjmxbm), ''), w.fds_mxbm)
                                                            and k.fds_fcbm = w.fds_fcbm and k.fds_zhbm = w.fds_zhbm and k.fds_ejfybm = w.fds_ejfybm
                                          where w.fds_fcbm = c.fds_fcbm and w.fds_zhbm = c.fds_zhbm and w.fds_ejfybm = c.fds_ejfybm
                                            and trim(w.fds_yf) <= p.fds_yjyf and k.fds_yjyf >= p.fds_yjyf
                                            and (w.fdd_srsj < c.fdd_srsj or (w.fdd_srsj is null and c.fdd_srsj is not null)
                                                 or (w.fdd_srsj is c.fdd_srsj and w.fds_ysbm < c.fds_ysbm)))), 0)))
              else 0 end as fdn_je
from (
    -- The months the figure may change in, each once: the receivable's own, and each later one in
    -- which a refund retired one of its prepaid months, a receipt paid one, or a receipt line or an
    -- income record paid the receivable itself.
    select y.fds_ysbm, y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, y.fdd_srsj, coalesce(y.fdn_ysje, 0) as fdn_ysje,
           trim(y.fds_yf) as fds_qsyf, l.fds_yjyf as fds_zzyf,
           trim(case kinds.k when 0 then trim(y.fds_yf) when 1 then o.fds_tfyf when 2 then z.fds_yf
                             when 3 then pz.fds_yf else s.fds_yf end) as fds_yf
    from tb_cw_ysmxb y
    join tb_cw_ysjlb l on l.fds_mxbm = coalesce(nullif(trim(y.fds_yjmxbm), ''), y.fds_mxbm)
                      and l.fds_fcbm = y.fds_fcbm and l.fds_zhbm = y.fds_zhbm and l.fds_ejfybm = y.fds_ejfybm
    join tb_cw_ysjlb o on o.fds_fcbm = y.fds_fcbm and o.fds_ejfybm = y.fds_ejfybm and o.fds_zhbm = y.fds_zhbm
                      and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf
    left join tb_cw_skmx m on m.fds_skmxbm = o.fds_skmxbm
    left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
    cross join (select 0 as k union all select 1 union all select 2 union all select 3 union all select 4) kinds
    left join tb_cw_skmx pm on kinds.k = 3 and o.fds_mxbm = l.fds_mxbm and pm.fds_ysbm = y.fds_ysbm
    left join tb_cw_skzd pz on pz.fds_sklsh = pm.fds_sklsh
    left join tb_cw_srjlb s on kinds.k = 4 and o.fds_mxbm = l.fds_mxbm and s.fds_ysbm = y.fds_ysbm
                           and s.fds_srlx in ('减免', '帐户结转')
    where (kinds.k = 0 and o.fds_mxbm = l.fds_mxbm)
       or (kinds.k = 1 and o.fdb_scbs <> 0 and o.fds_tfyf > trim(y.fds_yf)
           and not exists (select 1 from tb_cw_ysjlb q
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf
                             and q.fdb_scbs <> 0 and q.fds_tfyf = o.fds_tfyf and q.fds_mxbm < o.fds_mxbm)
           and not exists (select 1 from tb_cw_ysjlb q join tb_cw_skmx n on n.fds_skmxbm = q.fds_skmxbm
                           join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf and r.fds_yf = o.fds_tfyf))
       or (kinds.k = 2 and z.fds_yf > trim(y.fds_yf)
           and not exists (select 1 from tb_cw_ysjlb q join tb_cw_skmx n on n.fds_skmxbm = q.fds_skmxbm
                           join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf
                             and r.fds_yf = z.fds_yf and q.fds_mxbm < o.fds_mxbm))
       or (kinds.k = 3 and trim(pz.fds_yf) > trim(y.fds_yf)
           and not exists (select 1 from tb_cw_ysjlb q join tb_cw_skmx n on n.fds_skmxbm = q.fds_skmxbm
                           join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf and r.fds_yf = trim(pz.fds_yf))
           and not exists (select 1 from tb_cw_ysjlb q
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf
                             and q.fdb_scbs <> 0 and q.fds_tfyf = trim(pz.fds_yf))
           and not exists (select 1 from tb_cw_skmx n join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where n.fds_ysbm = y.fds_ysbm and trim(r.fds_yf) = trim(pz.fds_yf) and n.fds_skmxbm < pm.fds_skmxbm))
       or (kinds.k = 4 and trim(s.fds_yf) > trim(y.fds_yf)
           and not exists (select 1 from tb_cw_ysjlb q join tb_cw_skmx n on n.fds_skmxbm = q.fds_skmxbm
                           join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf and r.fds_yf = trim(s.fds_yf))
           and not exists (select 1 from tb_cw_ysjlb q
                           where q.fds_fcbm = y.fds_fcbm and q.fds_ejfybm = y.fds_ejfybm and q.fds_zhbm = y.fds_zhbm
                             and q.fds_yjyf >= trim(y.fds_yf) and q.fds_yjyf <= l.fds_yjyf
                             and q.fdb_scbs <> 0 and q.fds_tfyf = trim(s.fds_yf))
           and not exists (select 1 from tb_cw_skmx n join tb_cw_skzd r on r.fds_sklsh = n.fds_sklsh
                           where n.fds_ysbm = y.fds_ysbm and trim(r.fds_yf) = trim(s.fds_yf))
           and not exists (select 1 from tb_cw_srjlb t
                           where t.fds_ysbm = y.fds_ysbm and t.fds_srlx in ('减免', '帐户结转')
                             and trim(t.fds_yf) = trim(s.fds_yf) and t.fds_srbm < s.fds_srbm))
) c
;
-- What a receivable takes up from prepayment now, where the rows of v_cw_ysmxb_yjdk of it add up to,
-- read at once by the receivable's key (the owing view and the prepayment page read it so, and the
-- server plans a lookup, not the months): the live prepaid months it holds, never more than its
-- amount less its receipt lines (of receipts not voided) and its reductions and carry-overs, nor
-- less than nothing. What no receivable takes up is the payer's credit, so that is never below
-- nothing.
drop view v_cw_ysmxb_yjje;
create view v_cw_ysmxb_yjje as
select y.fds_ysbm, y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm,
       max(0, min(coalesce(y.fdn_ysje, 0) - coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                   where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
                         - coalesce((select sum(s.fdn_srje) from tb_cw_srjlb s
                                     where s.fds_ysbm = y.fds_ysbm and s.fds_srlx in ('减免', '帐户结转')), 0),
                         coalesce((select sum(p.fdn_ysje) from tb_cw_ysjlb p
                                   where p.fds_fcbm = y.fds_fcbm and p.fds_ejfybm = y.fds_ejfybm and p.fds_zhbm = y.fds_zhbm
                                     and p.fdb_scbs = 0 and p.fds_yjyf >= trim(y.fds_yf) and p.fds_yjyf <= l.fds_yjyf
                                     and not exists (select 1 from tb_cw_ysmxb w
                                          join tb_cw_ysjlb k on k.fds_mxbm = coalesce(nullif(trim(w.fds_yjmxbm), ''), w.fds_mxbm)
                                                            and k.fds_fcbm = w.fds_fcbm and k.fds_zhbm = w.fds_zhbm and k.fds_ejfybm = w.fds_ejfybm
                                          where w.fds_fcbm = y.fds_fcbm and w.fds_zhbm = y.fds_zhbm and w.fds_ejfybm = y.fds_ejfybm
                                            and trim(w.fds_yf) <= p.fds_yjyf and k.fds_yjyf >= p.fds_yjyf
                                            and (w.fdd_srsj < y.fdd_srsj or (w.fdd_srsj is null and y.fdd_srsj is not null)
                                                 or (w.fdd_srsj is y.fdd_srsj and w.fds_ysbm < y.fds_ysbm)))), 0))) as fdn_je
from tb_cw_ysmxb y
join tb_cw_ysjlb l on l.fds_mxbm = coalesce(nullif(trim(y.fds_yjmxbm), ''), y.fds_mxbm)
                  and l.fds_fcbm = y.fds_fcbm and l.fds_zhbm = y.fds_zhbm and l.fds_ejfybm = y.fds_ejfybm
