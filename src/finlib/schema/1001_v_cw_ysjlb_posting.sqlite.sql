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
create trigger tr_tb_cw_skmx_prepaid after insert on tb_cw_skmx
for each row when new.fdn_mxje > 0 and coalesce(trim(new.fds_ysbm), '') = '' and new.fdd_ksrq is not null
                  and new.fdd_jsrq is not null and coalesce(new.fds_ejfybm, '') <> '001005001'
                  and substr(coalesce(new.fds_ejfybm, ''), 1, 6) <> '001003'
begin
    insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_skmxbm, fds_czybm,
                             fds_ywdbm)
    select v.fds_yjyf || substr(coalesce(new.fds_ywdbm, z.fds_ywdbm, '') || '000', 1, 3)
               || substr('0000000' || ((select coalesce(max(cast(substr(fds_mxbm, 10, 7) as integer)), 0) from tb_cw_ysjlb)
                                       + v.k + 1), -7, 7),
           z.fds_fcbm, z.fds_zhbm, new.fds_ejfybm, v.fds_yjyf,
           case when v.k = v.n - 1 then round(new.fdn_mxje - (v.n - 1) * v.share, 2) else v.share end,
           0, new.fds_skmxbm, z.fds_czybm, coalesce(new.fds_ywdbm, z.fds_ywdbm)
    from tb_cw_skzd z
    join v_cw_ysjlb_months v on v.fds_skmxbm = new.fds_skmxbm
    where z.fds_sklsh = new.fds_sklsh and coalesce(z.fds_sjzt, '0') = '0'
      and not exists (select 1 from tb_cw_ysjlb p where p.fds_skmxbm = new.fds_skmxbm);
end;
create trigger tr_tb_cw_skzd_prepaid after insert on tb_cw_skzd
for each row when coalesce(new.fds_sjzt, '0') = '0'
begin
    insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_skmxbm, fds_czybm,
                             fds_ywdbm)
    select v.fds_yjyf || substr(coalesce(m.fds_ywdbm, new.fds_ywdbm, '') || '000', 1, 3)
               || substr('0000000' || ((select coalesce(max(cast(substr(fds_mxbm, 10, 7) as integer)), 0) from tb_cw_ysjlb)
                                       + (cast(substr(m.fds_skmxbm, 16, 2) as integer) - 1) * 1200 + v.k + 1), -7, 7),
           new.fds_fcbm, new.fds_zhbm, m.fds_ejfybm, v.fds_yjyf,
           case when v.k = v.n - 1 then round(m.fdn_mxje - (v.n - 1) * v.share, 2) else v.share end,
           0, m.fds_skmxbm, new.fds_czybm, coalesce(m.fds_ywdbm, new.fds_ywdbm)
    from tb_cw_skmx m
    join v_cw_ysjlb_months v on v.fds_skmxbm = m.fds_skmxbm
    where m.fds_sklsh = new.fds_sklsh and m.fdn_mxje > 0 and coalesce(trim(m.fds_ysbm), '') = ''
      and m.fdd_ksrq is not null and m.fdd_jsrq is not null and coalesce(m.fds_ejfybm, '') <> '001005001'
      and substr(coalesce(m.fds_ejfybm, ''), 1, 6) <> '001003'
      and not exists (select 1 from tb_cw_ysjlb p where p.fds_skmxbm = m.fds_skmxbm);
end;
create trigger tr_tb_cw_skzd_prepaid_back after insert on tb_cw_skzd
for each row when new.fds_sjzt in ('1', '2')
begin
    update tb_cw_ysjlb set fdb_scbs = 1
    where fdb_scbs = 0 and fds_skmxbm in (select m.fds_skmxbm from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                          where z.fds_sjh = new.fds_sjh and coalesce(z.fds_sjzt, '0') = '0');
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p join tb_cw_skmx m on m.fds_skmxbm = p.fds_skmxbm
                       join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                       where z.fds_sjh = new.fds_sjh and coalesce(z.fds_sjzt, '0') = '0');
end
;
create trigger tr_tb_cw_skmx_prepaid_gone after delete on tb_cw_skmx
for each row
begin
    update tb_cw_ysjlb set fdb_scbs = 1 where fdb_scbs = 0 and fds_skmxbm = old.fds_skmxbm;
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p where p.fds_skmxbm = old.fds_skmxbm);
end
