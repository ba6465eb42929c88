-- The receipt lines again, now with the receivable each pays.
drop view v_cw_skjl;
create view v_cw_skjl as
select m.fds_skmxbm, z.fds_khmc, m.fds_ejfybm, m.fdn_mxje, z.fds_sjh, z.fdd_sfrq, m.fds_sklsh, z.fds_sjzt,
       m.fdd_ksrq, m.fdd_jsrq, z.fds_fcbm, z.fds_zhbm, z.fds_xmbm, m.fds_ysbm
from tb_cw_skmx m
left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
