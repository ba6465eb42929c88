-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- stock_warehouse: tb_kcgl_kcb.fds_ckbm under tb_zl_ckb.fds_ckbm
create trigger tie_stock_warehouse_save before insert on tb_kcgl_kcb
for each row when nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_warehouse:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_stock_warehouse_move before update of fds_ckbm on tb_kcgl_kcb
for each row when nullif(trim(new.fds_ckbm), '') is not null and trim(new.fds_ckbm) <> coalesce(trim(old.fds_ckbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_warehouse:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- stock_part: tb_kcgl_kcb.fds_wlbm under tb_zl_wlml.fds_wlbm
create trigger tie_stock_part_save before insert on tb_kcgl_kcb
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_part:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_stock_part_move before update of fds_wlbm on tb_kcgl_kcb
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_part:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end
