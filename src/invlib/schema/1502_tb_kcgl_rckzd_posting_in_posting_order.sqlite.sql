-- The posting of an approved document as before, its issue lines drawing the warehouse's open lots in
-- the order they were posted: the number the posting of the receipt, transfer or sheet that made a
-- lot took, then its approval or review time, then the lot's code; newest first under last-in ("2").
-- A review is stored at midnight, so its time alone put a day's gains before the day's receipts;
-- lots posted before the number was kept have none and come first, in the order they had.
drop trigger tr_tb_kcgl_rckzd_posting;
create trigger tr_tb_kcgl_rckzd_posting after update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1
begin
    insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje)
    select distinct w.fds_ckbm || m.fds_wlbm, w.fds_ckbm, m.fds_wlbm, 0, 0, 0
    from tb_kcgl_rckmx m,
         (select new.fds_ckbm as fds_ckbm
          union all
          select new.fds_dbck where new.fdb_rcbz = 1 and coalesce(trim(new.fds_dbck), '') <> '') w
    where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null
      and not exists (select 1 from tb_kcgl_kcb k where k.fds_ckbm = w.fds_ckbm and k.fds_wlbm = m.fds_wlbm);

    update tb_kcgl_rckmx set fdn_sysl = fdn_rcsl
    where fds_rckdbm = new.fds_rckdbm and new.fdb_rcbz = 0 and fds_wlbm is not null;

    delete from tb_kcgl_ckpc
    where new.fdb_rcbz = 1 and fds_mxbm in (select m.fds_mxbm from tb_kcgl_rckmx m where m.fds_rckdbm = new.fds_rckdbm);

    insert into tb_kcgl_ckpc (fds_mxbm, fds_pcbm, fdn_sl, fdn_je)
    select j.fds_mxbm, i.fds_pcbm,
           round(min(j.b, i.d) - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4),
           case when round(i.d - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) = round(i.fdn_pcsl, 4) then round(i.fdn_pcje, 2)
                else round(round(i.d - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) * i.fdn_dj, 2) end
           - case when round(i.d - min(j.b, i.d), 4) = 0 then 0
                  else round(round(i.d - min(j.b, i.d), 4) * i.fdn_dj, 2) end
    from (select m.fds_mxbm, m.fds_wlbm, m.fdn_rcsl,
                 sum(m.fdn_rcsl) over (partition by m.fds_wlbm order by m.fds_mxbm rows unbounded preceding) as b
          from tb_kcgl_rckmx m
          where m.fds_rckdbm = new.fds_rckdbm and new.fdb_rcbz = 1 and m.fds_wlbm is not null and m.fdn_rcsl > 0) j
    join (select l.fds_pcbm, l.fds_wlbm, l.fdn_pcsl, l.fdn_sysl, l.fdn_dj, l.fdn_pcje,
                 case when coalesce((select max(p.fds_kchsfs) from tb_gy_xtcsb p), '') = '2'
                      then sum(l.fdn_sysl) over (partition by l.fds_wlbm order by l.fdn_fhxh desc nulls last, l.fdd_fhrq desc nulls last, l.fds_pcbm desc rows unbounded preceding)
                      else sum(l.fdn_sysl) over (partition by l.fds_wlbm order by l.fdn_fhxh nulls first, l.fdd_fhrq nulls first, l.fds_pcbm rows unbounded preceding) end as d
          from (select r.fds_mxbm as fds_pcbm, r.fds_wlbm, r.fdn_rcsl as fdn_pcsl, r.fdn_sysl, coalesce(r.fdn_wljj, 0) as fdn_dj,
                       coalesce(r.fdn_je, 0) as fdn_pcje, h.fdn_fhxh, h.fdd_fhrq
                from tb_kcgl_rckmx r join tb_kcgl_rckzd h on h.fds_rckdbm = r.fds_rckdbm
                where h.fdb_fhbz = 1 and h.fdb_rcbz = 0 and h.fds_ckbm = new.fds_ckbm and r.fdn_sysl > 0
                union all
                select r.fds_mxbm, r.fds_wlbm, r.fdn_rcsl, r.fdn_sysl, coalesce(r.fdn_wljj, 0), r.fdn_cbje, h.fdn_fhxh, h.fdd_fhrq
                from tb_kcgl_rckmx r join tb_kcgl_rckzd h on h.fds_rckdbm = r.fds_rckdbm
                where h.fdb_fhbz = 1 and h.fdb_rcbz = 1 and h.fds_dbck = new.fds_ckbm and h.fds_rckdbm <> new.fds_rckdbm
                  and r.fdn_cbje is not null and r.fdn_sysl > 0
                union all
                select g.fds_mxbm, g.fds_wlbm, g.fdn_scsl - g.fdn_zcsl, g.fdn_sysl, g.fdn_pcdj, g.fdn_cbje, s.fdn_fhxh, s.fdd_fhrq
                from tb_kcgl_pdmxb g join tb_kcgl_pdb s on s.fds_pdbm = g.fds_pdbm
                where s.fdb_fhbz = 1 and s.fds_ckbm = new.fds_ckbm and g.fdn_pcdj is not null and g.fdn_sysl > 0) l) i
      on i.fds_wlbm = j.fds_wlbm
    where round(min(j.b, i.d) - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) > 0;

    update tb_kcgl_rckmx
    set fdn_cbje = c.fdn_cost,
        fdn_wljj = case when tb_kcgl_rckmx.fdn_rcsl = 0 then c.fdn_cbdj else round(c.fdn_cost / tb_kcgl_rckmx.fdn_rcsl, 4) end
    from (select x.fds_mxbm, x.fdn_cbdj,
                 case when round(x.fdn_kcsl - x.b, 2) = 0 then round(x.fdn_kcje - (x.cb - x.base), 2) else x.base end as fdn_cost
          from (select y.fds_mxbm, y.fdn_kcsl, y.fdn_kcje, y.fdn_cbdj, y.b, y.base,
                       sum(y.base) over (partition by y.fds_wlbm order by y.fds_mxbm rows unbounded preceding) as cb
                from (select m.fds_mxbm, m.fds_wlbm, coalesce(k.fdn_kcsl, 0) as fdn_kcsl, coalesce(k.fdn_kcje, 0) as fdn_kcje,
                             coalesce(k.fdn_cbdj, 0) as fdn_cbdj,
                             sum(m.fdn_rcsl) over (partition by m.fds_wlbm order by m.fds_mxbm rows unbounded preceding) as b,
                             case when coalesce((select max(p.fds_kchsfs) from tb_gy_xtcsb p), '') in ('1', '2')
                                  then round(coalesce((select sum(d.fdn_je) from tb_kcgl_ckpc d where d.fds_mxbm = m.fds_mxbm), 0)
                                             + round((m.fdn_rcsl - coalesce((select sum(d.fdn_sl) from tb_kcgl_ckpc d
                                                                                 where d.fds_mxbm = m.fds_mxbm), 0))
                                                     * coalesce(k.fdn_cbdj, 0), 2), 2)
                                  else round(m.fdn_rcsl * coalesce(k.fdn_cbdj, 0), 2) end as base
                      from tb_kcgl_rckmx m join tb_kcgl_kcb k on k.fds_ckbm = new.fds_ckbm and k.fds_wlbm = m.fds_wlbm
                      where m.fds_rckdbm = new.fds_rckdbm and new.fdb_rcbz = 1 and m.fdn_rcsl is not null) y) x) c
    where tb_kcgl_rckmx.fds_mxbm = c.fds_mxbm;

    update tb_kcgl_rckmx set fdn_sysl = round(tb_kcgl_rckmx.fdn_sysl - t.fdn_sl, 4)
    from (select d.fds_pcbm, sum(d.fdn_sl) as fdn_sl
          from tb_kcgl_ckpc d join tb_kcgl_rckmx x on x.fds_mxbm = d.fds_mxbm
          where x.fds_rckdbm = new.fds_rckdbm group by d.fds_pcbm) t
    where tb_kcgl_rckmx.fds_mxbm = t.fds_pcbm;

    update tb_kcgl_pdmxb set fdn_sysl = round(tb_kcgl_pdmxb.fdn_sysl - t.fdn_sl, 4)
    from (select d.fds_pcbm, sum(d.fdn_sl) as fdn_sl
          from tb_kcgl_ckpc d join tb_kcgl_rckmx x on x.fds_mxbm = d.fds_mxbm
          where x.fds_rckdbm = new.fds_rckdbm group by d.fds_pcbm) t
    where tb_kcgl_pdmxb.fds_mxbm = t.fds_pcbm;

    update tb_kcgl_rckmx set fdn_sysl = fdn_rcsl
    where fds_rckdbm = new.fds_rckdbm and new.fdb_rcbz = 1 and coalesce(trim(new.fds_dbck), '') <> '' and fds_wlbm is not null;

    update tb_kcgl_kcb
    set fdn_kcsl = round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2),
        fdn_kcje = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then 0
                        else round(coalesce(fdn_kcje, 0) + t.fdn_amt, 2) end,
        fdn_cbdj = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then fdn_cbdj
                        else round(round(coalesce(fdn_kcje, 0) + t.fdn_amt, 2) / round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2), 2) end,
        fdd_mcck = case when t.fdb_out = 1 then coalesce(new.fdd_fhrq, new.fdd_rckrq, fdd_mcck) else fdd_mcck end
    from (select new.fds_ckbm as fds_ckbm, m.fds_wlbm, new.fdb_rcbz as fdb_out,
                 sum(case when new.fdb_rcbz = 1 then -m.fdn_rcsl else m.fdn_rcsl end) as fdn_qty,
                 sum(case when new.fdb_rcbz = 1 then -coalesce(m.fdn_cbje, 0) else round(m.fdn_je, 2) end) as fdn_amt
          from tb_kcgl_rckmx m where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null group by m.fds_wlbm
          union all
          select new.fds_dbck, m.fds_wlbm, 0, sum(m.fdn_rcsl), sum(coalesce(m.fdn_cbje, 0))
          from tb_kcgl_rckmx m
          where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null
            and new.fdb_rcbz = 1 and coalesce(trim(new.fds_dbck), '') <> ''
          group by m.fds_wlbm) t
    where tb_kcgl_kcb.fds_ckbm = t.fds_ckbm and tb_kcgl_kcb.fds_wlbm = t.fds_wlbm;
end
