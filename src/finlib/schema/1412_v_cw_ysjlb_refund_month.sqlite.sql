-- Applied with the views, after v_cw_refund_within_point. A refund records the month it retires a
-- prepaid month in and the link it moves (see tb_cw_ysjlb_refund_month); the trigger is otherwise as
-- before.
drop trigger tr_tb_cw_skzd_prepaid_back;
create trigger tr_tb_cw_skzd_prepaid_back after insert on tb_cw_skzd
for each row when new.fds_sjzt in ('1', '2')
begin
    update tb_cw_ysmxb set fds_yjmxbm = coalesce(fds_yjmxbm, fds_mxbm)
    where new.fds_sjzt = '1'
      and fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p join tb_cw_skmx m on m.fds_skmxbm = p.fds_skmxbm
                       join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                       where p.fdb_scbs = 0 and z.fds_sjh = new.fds_sjh and coalesce(z.fds_ywdbm, new.fds_ywdbm, '') = coalesce(new.fds_ywdbm, z.fds_ywdbm, '')
                         and coalesce(z.fds_sjzt, '0') = '0');
    update tb_cw_ysjlb set fdb_scbs = 1, fds_tfyf = case when new.fds_sjzt = '1' then trim(new.fds_yf) end
    where fdb_scbs = 0 and fds_skmxbm in (select m.fds_skmxbm from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                          where z.fds_sjh = new.fds_sjh and coalesce(z.fds_ywdbm, new.fds_ywdbm, '') = coalesce(new.fds_ywdbm, z.fds_ywdbm, '') and coalesce(z.fds_sjzt, '0') = '0');
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p join tb_cw_skmx m on m.fds_skmxbm = p.fds_skmxbm
                       join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                       where z.fds_sjh = new.fds_sjh and coalesce(z.fds_ywdbm, new.fds_ywdbm, '') = coalesce(new.fds_ywdbm, z.fds_ywdbm, '') and coalesce(z.fds_sjzt, '0') = '0');
end
;
