-- A reviewed stock-taking sheet posts in the transaction that reviews it: each line adds its counted
-- less book quantity to its part's stock in the sheet's warehouse, valued at the stock row's cost.
-- A gain whose stock row was cleared meanwhile makes the row again at the cost the sheet took down.
-- The unit cost is the value over the quantity to the fen and stays as it was at quantity 0, where
-- the value left is 0.
create function tb_kcgl_pdb_posting() returns trigger as '
begin
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;

    insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje)
    select new.fds_ckbm || m.fds_wlbm, new.fds_ckbm, m.fds_wlbm, 0, coalesce(max(m.fdn_cbdj), 0), 0
    from tb_kcgl_pdmxb m
    where m.fds_pdbm = new.fds_pdbm and m.fds_wlbm is not null
      and not exists (select 1 from tb_kcgl_kcb k where k.fds_ckbm = new.fds_ckbm and k.fds_wlbm = m.fds_wlbm)
    group by m.fds_wlbm
    having sum(m.fdn_scsl - m.fdn_zcsl) > 0;

    update tb_kcgl_kcb
    set fdn_kcsl = round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2),
        fdn_kcje = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then 0
                        else round(coalesce(fdn_kcje, 0) + round(t.fdn_qty * coalesce(fdn_cbdj, 0), 2), 2) end,
        fdn_cbdj = case when round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2) = 0 then fdn_cbdj
                        else round(round(coalesce(fdn_kcje, 0) + round(t.fdn_qty * coalesce(fdn_cbdj, 0), 2), 2)
                                   / round(coalesce(fdn_kcsl, 0) + t.fdn_qty, 2), 2) end
    from (select m.fds_wlbm, sum(m.fdn_scsl - m.fdn_zcsl) as fdn_qty
          from tb_kcgl_pdmxb m
          where m.fds_pdbm = new.fds_pdbm and m.fds_wlbm is not null
            and m.fdn_scsl is not null and m.fdn_zcsl is not null
          group by m.fds_wlbm) t
    where tb_kcgl_kcb.fds_ckbm = new.fds_ckbm and tb_kcgl_kcb.fds_wlbm = t.fds_wlbm and t.fdn_qty <> 0;
    return new;
end' language plpgsql;
create trigger tr_tb_kcgl_pdb_posting after update of fdb_fhbz on tb_kcgl_pdb
for each row execute function tb_kcgl_pdb_posting()
