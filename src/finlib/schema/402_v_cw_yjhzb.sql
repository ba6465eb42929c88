-- Prepaid money still held, one row per room, payer account and fee item: the receipt lines that
-- settle no receivable (a refund's negated copy takes its line back; void receipts do not count),
-- less the receivables settled from a prepayment (fds_mxbm set). Deposits (category 001003) and
-- the late fee (001005001) are no prepayments.
create view v_cw_yjhzb as
select p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm, round(sum(p.amount), 2) as fdn_ysje
from (
    select z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, m.fdn_mxje as amount
    from tb_cw_skmx m
    join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
    where coalesce(m.fds_ysbm, '') = '' and coalesce(z.fds_sjzt, '0') <> '2'
      and m.fds_ejfybm <> '001005001' and substr(m.fds_ejfybm, 1, 6) <> '001003'
    union all
    select y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, 0 - y.fdn_ysje
    from tb_cw_ysmxb y
    where coalesce(y.fds_mxbm, '') <> ''
) p
group by p.fds_fcbm, p.fds_zhbm, p.fds_ejfybm
