-- Income booked per room, account and accounting month: one row per income record (a reduction or
-- a carry-over, typed as stored) and one per receipt line, typed "收款" (a refund's negated lines
-- and a void receipt's lines included: the receipt's state tells them apart). A receipt writes no
-- income record, so nothing is listed twice. fds_skmxbm is the receipt line, empty for a record.
create view v_cw_srjlb as
select r.fds_srbm, k.fds_khmc, r.fds_ejfybm, r.fdn_srje, r.fdd_srrq, r.fds_ysyf, r.fds_yf,
       coalesce(r.fds_skmxbm, '') as fds_skmxbm, r.fds_srlx, r.fds_ysbm, r.fds_fcbm, r.fds_zhbm, f.fds_xmbm
from tb_cw_srjlb r
left join tb_zl_fczlb f on f.fds_fcbm = r.fds_fcbm
left join tb_zl_khzhb a on a.fds_zhbm = r.fds_zhbm
left join tb_zl_khdab k on k.fds_khbm = a.fds_khbm
union all
select m.fds_skmxbm, z.fds_khmc, m.fds_ejfybm, m.fdn_mxje, z.fdd_sfrq, m.fds_ysyf, z.fds_yf,
       m.fds_skmxbm, '收款', m.fds_ysbm, z.fds_fcbm, z.fds_zhbm, z.fds_xmbm
from tb_cw_skmx m
join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
