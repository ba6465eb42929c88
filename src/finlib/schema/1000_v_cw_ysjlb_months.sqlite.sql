-- The months a receipt line's period pays, one row each (k from 0), with the month's share cut to
-- the fen (the last month takes what is left, outside). A period that ends before it starts pays
-- its first month; one longer than a hundred years is cut there, its last month taking the rest.
create view v_cw_ysjlb_months as
with recursive n(k) as (select 0 union all select k + 1 from n where k < 1199)
select x.fds_skmxbm, n.k, x.n, (cast(round(x.fdn_mxje * 100) as integer) / x.n) / 100.0 as share,
       printf('%04d%02d', x.y + (x.mo - 1 + n.k) / 12, (x.mo - 1 + n.k) % 12 + 1) as fds_yjyf
from (select c.fds_skmxbm, c.fdn_mxje, c.y, c.mo, min(1200, max(1, c.y2 * 12 + c.mo2 - c.y * 12 - c.mo + 1)) as n
      from (select fds_skmxbm, fdn_mxje,
                   cast(substr(fdd_ksrq, 1, 4) as integer) as y, cast(substr(fdd_ksrq, 6, 2) as integer) as mo,
                   cast(substr(fdd_jsrq, 1, 4) as integer) as y2, cast(substr(fdd_jsrq, 6, 2) as integer) as mo2
            from tb_cw_skmx where fdd_ksrq is not null and fdd_jsrq is not null) c) x
join n on n.k < x.n
