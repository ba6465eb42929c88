-- The database keeps the stock balances: a document's lines post in the transaction that approves it.
-- A receipt adds its quantities and amounts (the first receipt of a part makes its stock row); an issue
-- takes its quantities at the lines' unit cost, marks the last issue and draws the open quantity of
-- the warehouse's receipt lines, oldest first (newest first under costing method "2"); a transfer
-- issues from its warehouse and receives the same at cost into the other. The unit cost is the value
-- over the quantity to the fen, and stays as it was when the quantity comes to 0.
create function tb_kcgl_rckzd_posting() returns trigger as '
begin
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;

    insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje)
    select distinct w.fds_ckbm || m.fds_wlbm, w.fds_ckbm, m.fds_wlbm, 0, 0, 0
    from tb_kcgl_rckmx m,
         (select new.fds_ckbm as fds_ckbm
          union all
          select new.fds_dbck where new.fdb_rcbz = 1 and coalesce(trim(new.fds_dbck), '''') <> '''') w
    where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null
      and not exists (select 1 from tb_kcgl_kcb k where k.fds_ckbm = w.fds_ckbm and k.fds_wlbm = m.fds_wlbm);

    update tb_kcgl_rckmx set fdn_sysl = d.fdn_left
    from (select r.fds_mxbm,
                 greatest(0, least(r.fdn_sysl,
                            case when coalesce((select max(p.fds_kchsfs) from tb_gy_xtcsb p), '''') = ''2''
                                 then sum(r.fdn_sysl) over (partition by r.fds_wlbm order by r.fds_mxbm desc rows unbounded preceding)
                                 else sum(r.fdn_sysl) over (partition by r.fds_wlbm order by r.fds_mxbm rows unbounded preceding) end
                            - q.fdn_qty)) as fdn_left
          from (select l.fds_mxbm, l.fds_wlbm, l.fdn_sysl
                from tb_kcgl_rckmx l join tb_kcgl_rckzd h on h.fds_rckdbm = l.fds_rckdbm
                where h.fdb_fhbz = 1 and h.fdb_rcbz = 0 and h.fds_ckbm = new.fds_ckbm and l.fdn_sysl > 0) r
          join (select i.fds_wlbm, sum(i.fdn_rcsl) as fdn_qty from tb_kcgl_rckmx i
                where i.fds_rckdbm = new.fds_rckdbm group by i.fds_wlbm) q on q.fds_wlbm = r.fds_wlbm
          where new.fdb_rcbz = 1) d
    where tb_kcgl_rckmx.fds_mxbm = d.fds_mxbm and tb_kcgl_rckmx.fdn_sysl <> d.fdn_left;

    update tb_kcgl_kcb
    set fdn_kcsl = round(fdn_kcsl + t.fdn_qty, 2),
        fdn_kcje = round(fdn_kcje + t.fdn_amt, 2),
        fdn_cbdj = case when round(fdn_kcsl + t.fdn_qty, 2) = 0 then fdn_cbdj
                        else round(round(fdn_kcje + t.fdn_amt, 2) / round(fdn_kcsl + t.fdn_qty, 2), 2) end,
        fdd_mcck = case when t.fdb_out = 1 then coalesce(new.fdd_fhrq, new.fdd_rckrq, fdd_mcck) else fdd_mcck end
    from (select new.fds_ckbm as fds_ckbm, m.fds_wlbm, new.fdb_rcbz::int as fdb_out,
                 sum(case when new.fdb_rcbz = 1 then -m.fdn_rcsl else m.fdn_rcsl end) as fdn_qty,
                 sum(case when new.fdb_rcbz = 1 then -round(m.fdn_rcsl * m.fdn_wljj, 2) else round(m.fdn_je, 2) end) as fdn_amt
          from tb_kcgl_rckmx m where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null group by m.fds_wlbm
          union all
          select new.fds_dbck, m.fds_wlbm, 0, sum(m.fdn_rcsl), sum(round(m.fdn_rcsl * m.fdn_wljj, 2))
          from tb_kcgl_rckmx m
          where m.fds_rckdbm = new.fds_rckdbm and m.fds_wlbm is not null
            and new.fdb_rcbz = 1 and coalesce(trim(new.fds_dbck), '''') <> ''''
          group by m.fds_wlbm) t
    where tb_kcgl_kcb.fds_ckbm = t.fds_ckbm and tb_kcgl_kcb.fds_wlbm = t.fds_wlbm;
    return new;
end' language plpgsql;
create trigger tr_tb_kcgl_rckzd_posting after update of fdb_fhbz on tb_kcgl_rckzd
for each row execute function tb_kcgl_rckzd_posting()
