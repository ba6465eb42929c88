-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_count_warehouse_save;
drop trigger if exists tie_count_warehouse_move;
-- count_warehouse: tb_kcgl_pdb.fds_ckbm under tb_zl_ckb.fds_ckbm
create trigger tie_count_warehouse_save before insert on tb_kcgl_pdb
for each row when nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:count_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_count_warehouse_move before update of fds_ckbm on tb_kcgl_pdb
for each row when nullif(trim(new.fds_ckbm), '') is not null and trim(new.fds_ckbm) <> coalesce(trim(old.fds_ckbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:count_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_stock_warehouse_save;
drop trigger if exists tie_stock_warehouse_move;
-- stock_warehouse: tb_kcgl_kcb.fds_ckbm under tb_zl_ckb.fds_ckbm
create trigger tie_stock_warehouse_save before insert on tb_kcgl_kcb
for each row when nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_stock_warehouse_move before update of fds_ckbm on tb_kcgl_kcb
for each row when nullif(trim(new.fds_ckbm), '') is not null and trim(new.fds_ckbm) <> coalesce(trim(old.fds_ckbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_stock_part_save;
drop trigger if exists tie_stock_part_move;
-- stock_part: tb_kcgl_kcb.fds_wlbm under tb_zl_wlml.fds_wlbm
create trigger tie_stock_part_save before insert on tb_kcgl_kcb
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_part:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_stock_part_move before update of fds_wlbm on tb_kcgl_kcb
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:stock_part:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_count_warehouse_mark;
-- count_warehouse: a tb_kcgl_pdb row's fdb_fhbz set to 1, refused while a tb_kcgl_pdb it puts into effect names a tb_zl_ckb gone
create trigger tie_count_warehouse_mark before update of fdb_fhbz on tb_kcgl_pdb
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:count_warehouse:mark') where exists (select 1 where nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1));
end;
create index if not exists tie_trim_tb_zl_ckb_fds_ckbm on tb_zl_ckb (trim(fds_ckbm));
create index if not exists tie_trim_tb_zl_wlml_fds_wlbm on tb_zl_wlml (trim(fds_wlbm))
