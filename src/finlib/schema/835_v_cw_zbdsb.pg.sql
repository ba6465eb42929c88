-- The master meters of a project with a reading in a month: the register's fields, the month's
-- usage byyl and tjzl, the summed usage that month of the meters under the same parent that take
-- part in same-level apportionment.
create view v_cw_zbdsb as
select z.fds_xmbm, z.fds_zbbm, z.fds_zbmc, z.fds_zblx, z.fdn_js, z.fds_sjbm, z.fdn_yblx, z.fdn_tjft, z.fdn_xjft,
       d.fds_yf, d.fdn_byds - d.fdn_syds as byyl,
       coalesce((select sum(s.fdn_byds - s.fdn_syds) from tb_cw_zbdyb y
                 join tb_cw_zbdsb s on s.fds_zbbm = y.fds_zbbm and s.fds_yf = d.fds_yf
                 where y.fds_sjbm = z.fds_sjbm and y.fdn_tjft = 1), 0) as tjzl
from tb_cw_zbdyb z
join tb_cw_zbdsb d on d.fds_zbbm = z.fds_zbbm
