-- Applied with the views, after v_cw_ysjlb_months, which the triggers read.
-- The database keeps the prepayment-offset records: a standing receipt's line that pays a period in
-- advance (no receivable, both period dates, a positive amount; neither a late fee nor a deposit)
-- makes one row per month of its period, from the start's month to the end's, in the transaction
-- that saves it. Each month takes the amount over the months cut to the fen; the last month takes
-- what is left. A row's code is its month, the business point and a number, so that the greatest
-- code of a cycle is its latest month. The lines and the header of a receipt may be stored in either
-- order: whichever comes second makes the rows.
-- A refund (or void) of the receipt, or the line deleted, retires its months; a receivable linked to
-- a retired month is linked again to the latest live month of its cycle, or to none, and so is
-- owed again.
-- The record keeps the whole code of its line (seventeen characters).
alter table tb_cw_ysjlb alter column fds_skmxbm type varchar(17);
create sequence tb_cw_ysjlb_xh;
create function tb_cw_ysjlb_make(p_sklsh varchar) returns void as '
begin
    insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_skmxbm,
                             fds_czybm, fds_ywdbm)
    select v.fds_yjyf || substr(coalesce(m.fds_ywdbm, z.fds_ywdbm, '''') || ''000'', 1, 3)
               || lpad(nextval(''tb_cw_ysjlb_xh'')::text, 7, ''0''),
           z.fds_fcbm, z.fds_zhbm, m.fds_ejfybm, v.fds_yjyf,
           case when v.k = v.n - 1 then round(m.fdn_mxje - (v.n - 1) * v.share, 2) else v.share end,
           0, m.fds_skmxbm, z.fds_czybm, coalesce(m.fds_ywdbm, z.fds_ywdbm)
    from tb_cw_skzd z
    join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh
    join v_cw_ysjlb_months v on v.fds_skmxbm = m.fds_skmxbm
    where z.fds_sklsh = p_sklsh and coalesce(z.fds_sjzt, ''0'') = ''0''
      and m.fdn_mxje > 0 and coalesce(trim(m.fds_ysbm), '''') = ''''
      and m.fdd_ksrq is not null and m.fdd_jsrq is not null and coalesce(m.fds_ejfybm, '''') <> ''001005001''
      and substr(coalesce(m.fds_ejfybm, ''''), 1, 6) <> ''001003''
      and not exists (select 1 from tb_cw_ysjlb p where p.fds_skmxbm = m.fds_skmxbm)
    order by m.fds_skmxbm, v.k;
end' language plpgsql;
create function tb_cw_ysjlb_retire(p_lines varchar[]) returns void as '
begin
    update tb_cw_ysjlb set fdb_scbs = 1 where fdb_scbs = 0 and fds_skmxbm = any (p_lines);
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '''')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p where p.fds_skmxbm = any (p_lines));
end' language plpgsql;
create function tb_cw_skmx_prepaid() returns trigger as '
begin
    perform tb_cw_ysjlb_make(new.fds_sklsh);
    return new;
end' language plpgsql;
create trigger tr_tb_cw_skmx_prepaid after insert on tb_cw_skmx
for each row when (new.fdn_mxje > 0 and new.fdd_ksrq is not null and new.fdd_jsrq is not null)
execute function tb_cw_skmx_prepaid();
create function tb_cw_skzd_prepaid() returns trigger as '
begin
    if coalesce(new.fds_sjzt, ''0'') = ''0'' then
        perform tb_cw_ysjlb_make(new.fds_sklsh);
        return new;
    end if;
    if new.fds_sjzt not in (''1'', ''2'') then
        return new;
    end if;
    perform tb_cw_ysjlb_retire(array(select m.fds_skmxbm from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                     where z.fds_sjh = new.fds_sjh and coalesce(z.fds_sjzt, ''0'') = ''0''));
    return new;
end' language plpgsql;
create trigger tr_tb_cw_skzd_prepaid after insert on tb_cw_skzd
for each row execute function tb_cw_skzd_prepaid()
;
create function tb_cw_skmx_prepaid_gone() returns trigger as '
begin
    perform tb_cw_ysjlb_retire(array[old.fds_skmxbm]::varchar[]);
    return old;
end' language plpgsql;
create trigger tr_tb_cw_skmx_prepaid_gone after delete on tb_cw_skmx
for each row execute function tb_cw_skmx_prepaid_gone()
