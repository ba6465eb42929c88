-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- document_warehouse: tb_kcgl_rckzd.fds_ckbm under tb_zl_ckb.fds_ckbm, which keeps its parent from being deleted
create trigger tie_document_warehouse_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_warehouse_move before update of fds_ckbm on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_ckbm), '') is not null and trim(new.fds_ckbm) <> coalesce(trim(old.fds_ckbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_warehouse_delete before delete on tb_zl_ckb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:delete') where exists (select 1 from tb_kcgl_rckzd where fds_ckbm = old.fds_ckbm);
end;
create trigger tie_document_warehouse_softdelete before update of fdb_scbs on tb_zl_ckb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:delete') where exists (select 1 from tb_kcgl_rckzd where fds_ckbm = old.fds_ckbm);
end;
-- line_part: tb_kcgl_rckmx.fds_wlbm under tb_zl_wlml.fds_wlbm, which keeps its parent from being deleted
create trigger tie_line_part_save before insert on tb_kcgl_rckmx
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_line_part_move before update of fds_wlbm on tb_kcgl_rckmx
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_line_part_delete before delete on tb_zl_wlml
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:delete') where exists (select 1 from tb_kcgl_rckmx where fds_wlbm = old.fds_wlbm);
end;
create trigger tie_line_part_softdelete before update of fdb_scbs on tb_zl_wlml
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:delete') where exists (select 1 from tb_kcgl_rckmx where fds_wlbm = old.fds_wlbm);
end
