-- Applied with the views, after v_cw_ysjlb_changed. Receipt numbers are per business point, and a
-- central database holds the receipts of several sites: a refund or void is matched to the receipt
-- it undoes by the number within the receipt's business point (the refund copies the receipt's), in
-- the retiring of its prepaid months, the making of them again, the owing view's refunded deposit
-- and its late-fee start; a header stored without its point matches any. The triggers and the
-- view are otherwise as before.
drop trigger tr_tb_cw_skzd_prepaid_back;
create trigger tr_tb_cw_skzd_prepaid_back after insert on tb_cw_skzd
for each row when new.fds_sjzt in ('1', '2')
begin
    update tb_cw_ysjlb set fdb_scbs = 1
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
drop trigger tr_tb_cw_skmx_prepaid_changed;
drop trigger tr_tb_cw_skzd_prepaid_moved;
create trigger tr_tb_cw_skmx_prepaid_changed after update of fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ejfybm, fds_ysbm on tb_cw_skmx
for each row when old.fdn_mxje is not new.fdn_mxje or old.fdd_ksrq is not new.fdd_ksrq or old.fdd_jsrq is not new.fdd_jsrq
                  or old.fds_ejfybm is not new.fds_ejfybm or old.fds_ysbm is not new.fds_ysbm
begin
    update tb_cw_ysjlb set fdb_scbs = 1 where fdb_scbs = 0 and fds_skmxbm = old.fds_skmxbm;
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
      and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt in ('1', '2'))
      and new.fdn_mxje > 0 and coalesce(trim(new.fds_ysbm), '') = '' and new.fdd_ksrq is not null and new.fdd_jsrq is not null
      and coalesce(new.fds_ejfybm, '') <> '001005001' and substr(coalesce(new.fds_ejfybm, ''), 1, 6) <> '001003';
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p where p.fds_skmxbm = old.fds_skmxbm and p.fdb_scbs = 1);
end;
create trigger tr_tb_cw_skzd_prepaid_moved after update of fds_fcbm, fds_zhbm on tb_cw_skzd
for each row when old.fds_fcbm is not new.fds_fcbm or old.fds_zhbm is not new.fds_zhbm
begin
    update tb_cw_ysjlb set fdb_scbs = 1
    where fdb_scbs = 0 and fds_skmxbm in (select m.fds_skmxbm from tb_cw_skmx m where m.fds_sklsh = new.fds_sklsh);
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
    where m.fds_sklsh = new.fds_sklsh and coalesce(new.fds_sjzt, '0') = '0'
      and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = new.fds_sjh and coalesce(r.fds_ywdbm, new.fds_ywdbm, '') = coalesce(new.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt in ('1', '2'))
      and m.fdn_mxje > 0 and coalesce(trim(m.fds_ysbm), '') = '' and m.fdd_ksrq is not null and m.fdd_jsrq is not null
      and coalesce(m.fds_ejfybm, '') <> '001005001' and substr(coalesce(m.fds_ejfybm, ''), 1, 6) <> '001003';
    update tb_cw_ysmxb
    set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                 on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                             where l.fds_mxbm = tb_cw_ysmxb.fds_mxbm and q.fdb_scbs = 0
                               and q.fds_yjyf >= trim(tb_cw_ysmxb.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '')
    where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p join tb_cw_skmx m on m.fds_skmxbm = p.fds_skmxbm
                       where m.fds_sklsh = new.fds_sklsh and p.fdb_scbs = 1);
end
;
drop view v_cw_qkmxb;
create view v_cw_qkmxb as
select q.fds_ysbm, q.fds_zhbm, q.fds_fcbm, q.fds_zlbm, q.fds_yf, q.fds_ejfybm, q.fds_ejfymc,
       q.fdn_ysje, q.fdd_ysrq, round(q.paid, 2) as fdn_yfje, round(q.owed, 2) as fdn_sqje,
       case when q.owed_fen > 0 and q.rate_fen > 0 and q.late_days > 0
            then ((q.owed_fen / 10000) * (q.rate_fen * q.late_days)
                  + ((q.owed_fen % 10000) * (q.rate_fen * q.late_days) + 5000) / 10000) / 100.0
            else 0.0 end as fdn_zlj,
       q.fds_cbbm, q.fds_zy, q.fdb_thyj
from (
    select p.*, coalesce(p.fdn_ysje, 0) - p.paid as owed,
           cast(round((coalesce(p.fdn_ysje, 0) - p.paid) * 100) as integer) as owed_fen
    from (
        select b.fds_ysbm, b.fds_zhbm, b.fds_fcbm, b.fds_zlbm, b.fds_yf, b.fds_ejfybm, b.fds_ejfymc, b.fdn_ysje, b.fdd_ysrq,
               b.fds_cbbm, b.fds_zy, b.rate_fen, b.late_days,
               case when b.fds_zy = '退还押金' or b.returned = 1 then 1 else 0 end as fdb_thyj,
               case when b.returned = 1 then coalesce(b.fdn_ysje, 0) else b.booked + b.prepaid end as paid
        from (
            select y.fds_ysbm, y.fds_zhbm, y.fds_fcbm, y.fds_zlbm, y.fds_yf, y.fds_ejfybm, e.fds_ejfymc,
                   y.fdn_ysje, y.fdd_ysrq, cast(coalesce(y.fds_cbbm, '') as text) as fds_cbbm, y.fds_zy,
                   coalesce((select sum(m.fdn_mxje)
                             from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                             where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2'), 0)
                   + coalesce((select sum(r.fdn_srje) from tb_cw_srjlb r
                               where r.fds_ysbm = y.fds_ysbm and r.fds_srlx in ('减免', '帐户结转')), 0) as booked,
                   case when coalesce(y.fds_mxbm, '') <> ''
                        then coalesce((select sum(o.fdn_ysje)
                                       from tb_cw_ysjlb l join tb_cw_ysjlb o
                                         on o.fds_fcbm = l.fds_fcbm and o.fds_zhbm = l.fds_zhbm and o.fds_ejfybm = l.fds_ejfybm
                                       where l.fds_mxbm = y.fds_mxbm and l.fdb_scbs = 0 and o.fdb_scbs = 0
                                         and o.fds_fcbm = y.fds_fcbm and o.fds_zhbm = y.fds_zhbm and o.fds_ejfybm = y.fds_ejfybm
                                         and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf), 0)
                        else 0 end as prepaid,
                   case when substr(coalesce(y.fds_ejfybm, ''), 1, 6) = '001003'
                             and exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                         where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'
                                           and exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt = '1'))
                             and not exists (select 1 from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                                             where m.fds_ysbm = y.fds_ysbm and m.fdn_mxje > 0 and coalesce(z.fds_sjzt, '0') = '0'
                                               and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt = '1'))
                        then 1 else 0 end as returned,
                   cast(round(coalesce(e.fdn_zljll, 0) * 100) as integer) as rate_fen,
                   cast(julianday(date(getdate()))
                        - max(julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0),
                              coalesce((select max(julianday(date(l.fdd_zlrq)))
                                        from tb_cw_zljmx l join tb_cw_skzd z on z.fds_sklsh = l.fds_sklsh
                                        where l.fds_ysbm = y.fds_ysbm and z.fds_sjzt = '0'
                                          and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, '') and r.fds_sjzt <> '0')),
                                       julianday(date(y.fdd_ysrq)) + coalesce(e.fdn_jsrq, 0))) as integer) as late_days
            from tb_cw_ysmxb y
            left join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm
        ) b
    ) p
) q
