-- The prepaid money still held, as before, with one exclusion for both sides: deposits (category
-- 001003) and the late fee (001005001) are no prepayments, so neither their receipt lines count nor
-- do their receivables settled from a prepayment take anything away.
drop view v_cw_yjhzb;
create view v_cw_yjhzb as
select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, round(sum(p.amount), 2) as fdn_ysje
from (
    select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, m.fdn_mxje as amount
    from tb_cw_skmx m
    join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
    where coalesce(m.fds_ysbm, '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
    union all
    select y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, 0 - y.fdn_ysje
    from tb_cw_ysmxb y
    where coalesce(y.fds_mxbm, '') <> ''
) p
where p.fds_ejfybm <> '001005001' and substr(p.fds_ejfybm, 1, 6) <> '001003'
group by p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm
