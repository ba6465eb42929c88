-- The months a receipt line's period pays, one row each (k from 0), with the month's share cut to
-- the fen (the last month takes what is left, outside). A period that ends before it starts pays
-- its first month; one longer than a hundred years is cut there, its last month taking the rest.
create view v_cw_ysjlb_months as
select x.fds_skmxbm, g.k, x.n, round(trunc(x.fdn_mxje * 100 / x.n) / 100, 2) as share,
       lpad((x.y + (x.mo - 1 + g.k) / 12)::text, 4, '0') || lpad(((x.mo - 1 + g.k) % 12 + 1)::text, 2, '0') as fds_yjyf
from (select c.fds_skmxbm, c.fdn_mxje, c.y, c.mo, least(1200, greatest(1, c.y2 * 12 + c.mo2 - c.y * 12 - c.mo + 1)) as n
      from (select fds_skmxbm, fdn_mxje,
                   extract(year from fdd_ksrq)::int as y, extract(month from fdd_ksrq)::int as mo,
                   extract(year from fdd_jsrq)::int as y2, extract(month from fdd_jsrq)::int as mo2
            from tb_cw_skmx where fdd_ksrq is not null and fdd_jsrq is not null) c) x
cross join lateral generate_series(0, x.n - 1) as g(k)
