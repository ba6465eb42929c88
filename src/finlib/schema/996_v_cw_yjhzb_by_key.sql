-- The prepaid money still held, as before, in a form a condition on the room and account reaches
-- through the indexes: the prepaid receipt lines of each room, account and fee item less what
-- receivables settled from a prepayment took, and the keys only such receivables have.
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm,
       round(sum(m.fdn_mxje)
             - coalesce((select sum(y.fdn_ysje) from tb_cw_ysmxb y
                         where y.fds_fcbm = z.fds_fcbm and y.fds_zhbm = z.fds_zhbm and y.fds_ejfybm = m.fds_ejfybm
                           and coalesce(y.fds_mxbm, '') <> ''), 0), 2) as fdn_ysje
from tb_cw_skmx m
join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
where coalesce(m.fds_ysbm, '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
  and m.fds_ejfybm <> '001005001' and substr(m.fds_ejfybm, 1, 6) <> '001003'
group by z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm
union all
select y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, round(0 - sum(y.fdn_ysje), 2) as fdn_ysje
from tb_cw_ysmxb y
where coalesce(y.fds_mxbm, '') <> ''
  and y.fds_ejfybm <> '001005001' and substr(y.fds_ejfybm, 1, 6) <> '001003'
  and not exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                  where z.fds_fcbm = y.fds_fcbm and z.fds_zhbm = y.fds_zhbm and m.fds_ejfybm = y.fds_ejfybm
                    and coalesce(m.fds_ysbm, '') = '' and coalesce(z.fds_sjzt, '0') <> '2')
group by y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm
