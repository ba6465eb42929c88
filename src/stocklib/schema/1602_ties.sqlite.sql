-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- document_supplier: tb_kcgl_rckzd.fds_gysbm under tb_zl_gysb.fds_gysbm
create trigger tie_document_supplier_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_gysbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_supplier:save') where not exists (select 1 from tb_zl_gysb where fds_gysbm = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_supplier_move before update of fds_gysbm on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_gysbm), '') is not null and trim(new.fds_gysbm) <> coalesce(trim(old.fds_gysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_supplier:save') where not exists (select 1 from tb_zl_gysb where fds_gysbm = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- part_alias: tb_zl_wlbmb.fds_wlbm under tb_zl_wlml.fds_wlbm
create trigger tie_part_alias_save before insert on tb_zl_wlbmb
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_alias:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_alias_move before update of fds_wlbm on tb_zl_wlbmb
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_alias:save') where not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- document_destination: tb_kcgl_rckzd.fds_dbck under tb_zl_ckb.fds_ckbm
create trigger tie_document_destination_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_dbck), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_destination_move before update of fds_dbck on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_dbck), '') is not null and trim(new.fds_dbck) <> coalesce(trim(old.fds_dbck), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:save') where not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1);
end;
-- document_destination: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create trigger tie_document_destination_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:mark') where exists (select 1 where nullif(trim(new.fds_dbck), '') is not null and not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1));
end
