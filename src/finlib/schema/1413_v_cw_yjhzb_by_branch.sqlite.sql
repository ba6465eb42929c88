-- The prepaid money still held, as before (by room, account and fee item: the live prepaid months no
-- receivable takes up, with the money paid ahead on a metered item), written as two branches that
-- each group their own base tables, so that a condition on the room and account reaches each
-- branch's indexes: SQLite pushes a condition into the arms of a UNION ALL view, and into an arm's
-- grouping keys, but not on through an aggregate into a union beneath it. The first branch has the
-- keys with a prepaid month held and adds what their metered items hold; the second has the keys
-- that only metered money paid ahead holds. The branches match a key with "is", as the grouping
-- does a missing room or account; the metered sum reads the room's receipts first (the cross joins
-- keep that order where the database has no statistics).
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm,
       round(coalesce(sum(p.fdn_ysje), 0)
             + coalesce((select sum(m.fdn_mxje)
                         from tb_cw_skzd z cross join tb_cw_skmx m cross join tb_zl_ejfyb e
                         where z.fds_fcbm is p.fds_fcbm and z.fds_zhbm is p.fds_zhbm and m.fds_sklsh = z.fds_sklsh
                           and m.fds_ejfybm = p.fds_ejfybm and e.fds_ejfybm = m.fds_ejfybm
                           and coalesce(trim(m.fds_ysbm), '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
                           and trim(e.fds_fylx) = '走表类' and (m.fdd_ksrq is null or m.fdd_jsrq is null)), 0), 2) as fdn_ysje
from tb_cw_ysjlb p
where p.fdb_scbs = 0
  and not exists (select 1 from tb_cw_ysmxb y join tb_cw_ysjlb l on l.fds_mxbm = y.fds_mxbm
                  where y.fds_fcbm = p.fds_fcbm and y.fds_zhbm = p.fds_zhbm and y.fds_ejfybm = p.fds_ejfybm
                    and trim(y.fds_yf) <= p.fds_yjyf and l.fdb_scbs = 0 and l.fds_yjyf >= p.fds_yjyf
                    and l.fds_fcbm = p.fds_fcbm and l.fds_zhbm = p.fds_zhbm and l.fds_ejfybm = p.fds_ejfybm)
group by p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm
having round(coalesce(sum(p.fdn_ysje), 0)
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
                    and not exists (select 1 from tb_cw_ysmxb y join tb_cw_ysjlb l on l.fds_mxbm = y.fds_mxbm
                                    where y.fds_fcbm = p.fds_fcbm and y.fds_zhbm = p.fds_zhbm and y.fds_ejfybm = p.fds_ejfybm
                                      and trim(y.fds_yf) <= p.fds_yjyf and l.fdb_scbs = 0 and l.fds_yjyf >= p.fds_yjyf
                                      and l.fds_fcbm = p.fds_fcbm and l.fds_zhbm = p.fds_zhbm and l.fds_ejfybm = p.fds_ejfybm))
group by z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm
having round(sum(m.fdn_mxje), 2) <> 0
