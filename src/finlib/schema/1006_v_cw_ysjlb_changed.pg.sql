-- Applied with the views, after v_cw_ysjlb_posting. A receipt line changed after it was stored (an
-- opening prepayment corrected: its amount, months or item) or its receipt moved to another room or
-- payer has its months made again: the months it made are retired, the line as it now stands makes
-- its months (while its receipt stands unrefunded), and a receivable linked to a retired month is
-- linked to the latest live month of its cycle, or to none.
create function tb_cw_ysjlb_remake(p_lines varchar[]) returns void as '
begin
    update tb_cw_ysjlb set fdb_scbs = 1 where fdb_scbs = 0 and fds_skmxbm = any (p_lines);
    insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_skmxbm,
                             fds_czybm, fds_ywdbm)
    select v.fds_yjyf || substr(coalesce(m.fds_ywdbm, z.fds_ywdbm, '''') || ''000'', 1, 3)
               || lpad(nextval(''tb_cw_ysjlb_xh'')::text, 7, ''0''),
           z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, v.fds_yjyf,
           case when v.k = v.n - 1 then round(m.fdn_mxje - (v.n - 1) * v.share, 2) else v.share end,
           0, m.fds_skmxbm, z.fds_czybm, coalesce(m.fds_ywdbm, z.fds_ywdbm)
    from tb_cw_skmx m
    join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
    join v_cw_ysjlb_months v on v.fds_skmxbm = m.fds_skmxbm
    where m.fds_skmxbm = any (p_lines) and coalesce(z.fds_sjzt, ''0'') = ''0''
      and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and r.fds_sjzt in (''1'', ''2''))
      and m.fdn_mxje > 0 and coalesce(trim(m.fds_ysbm), '''') = ''''
      and m.fdd_ksrq is not null and m.fdd_jsrq is not null and coalesce(m.fds_ejfybm, '''') <> ''001005001''
      and substr(coalesce(m.fds_ejfybm, ''''), 1, 6) <> ''001003''
    order by m.fds_skmxbm, v.k;
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '''')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p where p.fds_skmxbm = any (p_lines) and p.fdb_scbs = 1);
end' language plpgsql;
create function tb_cw_skmx_prepaid_changed() returns trigger as '
begin
    perform tb_cw_ysjlb_remake(array[new.fds_skmxbm]::varchar[]);
    return new;
end' language plpgsql;
create trigger tr_tb_cw_skmx_prepaid_changed after update of fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ejfybm, fds_ysbm on tb_cw_skmx
for each row when (old.fdn_mxje is distinct from new.fdn_mxje or old.fdd_ksrq is distinct from new.fdd_ksrq
                   or old.fdd_jsrq is distinct from new.fdd_jsrq or old.fds_ejfybm is distinct from new.fds_ejfybm
                   or old.fds_ysbm is distinct from new.fds_ysbm)
execute function tb_cw_skmx_prepaid_changed();
create function tb_cw_skzd_prepaid_moved() returns trigger as '
begin
    perform tb_cw_ysjlb_remake(array(select m.fds_skmxbm from tb_cw_skmx m where m.fds_sklsh = new.fds_sklsh)::varchar[]);
    return new;
end' language plpgsql;
create trigger tr_tb_cw_skzd_prepaid_moved after update of fds_fcbm, fds_zhbm on tb_cw_skzd
for each row when (old.fds_fcbm is distinct from new.fds_fcbm or old.fds_zhbm is distinct from new.fds_zhbm)
execute function tb_cw_skzd_prepaid_moved()
