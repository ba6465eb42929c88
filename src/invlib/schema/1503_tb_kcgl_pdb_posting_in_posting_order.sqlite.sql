-- The posting of a reviewed stock-taking sheet as before, a loss drawing the warehouse's open lots in
-- the order they were posted (the posting's number, then the approval or review time, then the
-- code), as an issue does.
drop trigger tr_tb_kcgl_pdb_posting;
create trigger tr_tb_kcgl_pdb_posting after update of fdb_fhbz on tb_kcgl_pdb
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1
begin
    insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje)
    select new.fds_ckbm || m.fds_wlbm, new.fds_ckbm, m.fds_wlbm, 0, coalesce(max(m.fdn_cbdj), 0), 0
    from tb_kcgl_pdmxb m
    where m.fds_pdbm = new.fds_pdbm and m.fds_wlbm is not null
      and not exists (select 1 from tb_kcgl_kcb k where k.fds_ckbm = new.fds_ckbm and k.fds_wlbm = m.fds_wlbm)
    group by m.fds_wlbm
    having sum(m.fdn_scsl - m.fdn_zcsl) > 0;

    delete from tb_kcgl_ckpc where fds_mxbm in (select m.fds_mxbm from tb_kcgl_pdmxb m where m.fds_pdbm = new.fds_pdbm);

    insert into tb_kcgl_ckpc (fds_mxbm, fds_pcbm, fdn_sl, fdn_je)
    select j.fds_mxbm, i.fds_pcbm,
           round(min(j.b, i.d) - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4),
           case when round(i.d - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) = round(i.fdn_pcsl, 4) then round(i.fdn_pcje, 2)
                else round(round(i.d - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) * i.fdn_dj, 2) end
           - case when round(i.d - min(j.b, i.d), 4) = 0 then 0
                  else round(round(i.d - min(j.b, i.d), 4) * i.fdn_dj, 2) end
    from (select m.fds_mxbm, m.fds_wlbm, m.fdn_zcsl - m.fdn_scsl as fdn_rcsl,
                 sum(m.fdn_zcsl - m.fdn_scsl) over (partition by m.fds_wlbm order by m.fds_mxbm rows unbounded preceding) as b
          from tb_kcgl_pdmxb m
          where m.fds_pdbm = new.fds_pdbm and m.fds_wlbm is not null and m.fdn_zcsl > m.fdn_scsl) j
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
                where h.fdb_fhbz = 1 and h.fdb_rcbz = 1 and h.fds_dbck = new.fds_ckbm and r.fdn_cbje is not null and r.fdn_sysl > 0
                union all
                select g.fds_mxbm, g.fds_wlbm, g.fdn_scsl - g.fdn_zcsl, g.fdn_sysl, g.fdn_pcdj, g.fdn_cbje, s.fdn_fhxh, s.fdd_fhrq
                from tb_kcgl_pdmxb g join tb_kcgl_pdb s on s.fds_pdbm = g.fds_pdbm
                where s.fdb_fhbz = 1 and s.fds_ckbm = new.fds_ckbm and s.fds_pdbm <> new.fds_pdbm
                  and g.fdn_pcdj is not null and g.fdn_sysl > 0) l) i
      on i.fds_wlbm = j.fds_wlbm
    where round(min(j.b, i.d) - max(j.b - j.fdn_rcsl, i.d - i.fdn_sysl), 4) > 0;

    update tb_kcgl_pdmxb
    set fdn_cbje = c.fdn_cost,
        fdn_pcdj = case when c.fdn_qty > 0 then c.fdn_cbdj end,
        fdn_sysl = case when c.fdn_qty > 0 then c.fdn_qty else 0 end
    from (select x.fds_mxbm, x.fdn_qty, x.fdn_cbdj,
                 case when x.fdn_qty > 0 then round(x.fdn_qty * x.fdn_cbdj, 2)
                      when x.fdn_qty < 0 and round(x.fdn_kcsl - x.b, 2) = 0 then -round(x.fdn_kcje - (x.cb - x.base), 2)
                      else -x.base end as fdn_cost
          from (select y.fds_mxbm, y.fdn_qty, y.fdn_kcsl, y.fdn_kcje, y.fdn_cbdj, y.base,
                       sum(y.fdn_out) over (partition by y.fds_wlbm order by y.fds_mxbm rows unbounded preceding) as b,
                       sum(y.base) over (partition by y.fds_wlbm order by y.fds_mxbm rows unbounded preceding) as cb
                from (select m.fds_mxbm, m.fds_wlbm, m.fdn_scsl - m.fdn_zcsl as fdn_qty,
                             max(m.fdn_zcsl - m.fdn_scsl, 0) as fdn_out,
                             coalesce(k.fdn_kcsl, 0) as fdn_kcsl, coalesce(k.fdn_kcje, 0) as fdn_kcje, coalesce(k.fdn_cbdj, 0) as fdn_cbdj,
                             case when m.fdn_zcsl <= m.fdn_scsl then 0
                                  when coalesce((select max(p.fds_kchsfs) from tb_gy_xtcsb p), '') in ('1', '2')
                                  then round(coalesce((select sum(d.fdn_je) from tb_kcgl_ckpc d where d.fds_mxbm = m.fds_mxbm), 0)
                                             + round((m.fdn_zcsl - m.fdn_scsl - coalesce((select sum(d.fdn_sl) from tb_kcgl_ckpc d
                                                                                             where d.fds_mxbm = m.fds_mxbm), 0))
                                                     * coalesce(k.fdn_cbdj, 0), 2), 2)
                                  else round((m.fdn_zcsl - m.fdn_scsl) * coalesce(k.fdn_cbdj, 0), 2) end as base
                      from tb_kcgl_pdmxb m join tb_kcgl_kcb k on k.fds_ckbm = new.fds_ckbm and k.fds_wlbm = m.fds_wlbm
                      where m.fds_pdbm = new.fds_pdbm and m.fdn_scsl is not null and m.fdn_zcsl is not null) y) x) c
    where tb_kcgl_pdmxb.fds_mxbm = c.fds_mxbm;

    update tb_kcgl_rckmx set fdn_sysl = round(tb_kcgl_rckmx.fdn_sysl - t.fdn_sl, 4)
    from (select d.fds_pcbm, sum(d.fdn_sl) as fdn_sl
          from tb_kcgl_ckpc d join tb_kcgl_pdmxb x on x.fds_mxbm = d.fds_mxbm
          where x.fds_pdbm = new.fds_pdbm group by d.fds_pcbm) t
    where tb_kcgl_rckmx.fds_mxbm = t.fds_pcbm;

    update tb_kcgl_pdmxb set fdn_sysl = round(tb_kcgl_pdmxb.fdn_sysl - t.fdn_sl, 4)
    from (select d.fds_pcbm, sum(d.fdn_sl) as fdn_sl
          from tb_kcgl_ckpc d join tb_kcgl_pdmxb x on x.fds_mxbm = d.fds_mxbm
          where x.fds_pdbm = new.fds_pdbm group by d.fds_pcbm) t
    where tb_kcgl_pdmxb.fds_mxbm = t.fds_pcbm;

    update tb_kcgl_kcb
    set fdn_kcsl = round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2),
        fdn_kcje = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then 0
                        else round(coalesce(fdn_kcje, 0) + t.fdn_amt, 2) end,
        fdn_cbdj = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then fdn_cbdj
                        else round(round(coalesce(fdn_kcje, 0) + t.fdn_amt, 2) / round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2), 2) end
    from (select m.fds_wlbm, sum(m.fdn_scsl - m.fdn_zcsl) as fdn_qty, sum(coalesce(m.fdn_cbje, 0)) as fdn_amt
          from tb_kcgl_pdmxb m
          where m.fds_pdbm = new.fds_pdbm and m.fds_wlbm is not null
            and m.fdn_scsl is not null and m.fdn_zcsl is not null
          group by m.fds_wlbm) t
    where tb_kcgl_kcb.fds_ckbm = new.fds_ckbm and tb_kcgl_kcb.fds_wlbm = t.fds_wlbm and t.fdn_qty <> 0;
end
