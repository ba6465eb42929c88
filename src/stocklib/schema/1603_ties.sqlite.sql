-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_document_warehouse_save;
drop trigger if exists tie_document_warehouse_move;
drop trigger if exists tie_document_warehouse_delete;
drop trigger if exists tie_document_warehouse_softdelete;
-- document_warehouse: tb_kcgl_rckzd.fds_ckbm under tb_zl_ckb.fds_ckbm, which keeps its parent from being deleted
create trigger tie_document_warehouse_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_warehouse_move before update of fds_ckbm on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_ckbm), '') is not null and trim(new.fds_ckbm) <> coalesce(trim(old.fds_ckbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_warehouse_delete before delete on tb_zl_ckb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:delete') where exists (select 1 from tb_kcgl_rckzd where trim(fds_ckbm) = trim(old.fds_ckbm));
end;
create trigger tie_document_warehouse_softdelete before update of fdb_scbs on tb_zl_ckb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:delete') where exists (select 1 from tb_kcgl_rckzd where trim(fds_ckbm) = trim(old.fds_ckbm));
end;
drop trigger if exists tie_line_part_save;
drop trigger if exists tie_line_part_move;
drop trigger if exists tie_line_part_delete;
drop trigger if exists tie_line_part_softdelete;
-- line_part: tb_kcgl_rckmx.fds_wlbm under tb_zl_wlml.fds_wlbm, which keeps its parent from being deleted
create trigger tie_line_part_save before insert on tb_kcgl_rckmx
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_line_part_move before update of fds_wlbm on tb_kcgl_rckmx
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_line_part_delete before delete on tb_zl_wlml
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:delete') where exists (select 1 from tb_kcgl_rckmx where trim(fds_wlbm) = trim(old.fds_wlbm));
end;
create trigger tie_line_part_softdelete before update of fdb_scbs on tb_zl_wlml
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:delete') where exists (select 1 from tb_kcgl_rckmx where trim(fds_wlbm) = trim(old.fds_wlbm));
end;
drop trigger if exists tie_part_category_save;
drop trigger if exists tie_part_category_move;
drop trigger if exists tie_part_category_delete;
drop trigger if exists tie_part_category_softdelete;
-- part_category: tb_zl_wlml.fds_flbm under tb_zl_pzflb.fds_flbm, which keeps its parent from being deleted
create trigger tie_part_category_save before insert on tb_zl_wlml
for each row when nullif(trim(new.fds_flbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:save') where not exists (select 1 from tb_zl_pzflb where trim(fds_flbm) = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_category_move before update of fds_flbm on tb_zl_wlml
for each row when nullif(trim(new.fds_flbm), '') is not null and trim(new.fds_flbm) <> coalesce(trim(old.fds_flbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:save') where not exists (select 1 from tb_zl_pzflb where trim(fds_flbm) = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_category_delete before delete on tb_zl_pzflb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:delete') where exists (select 1 from tb_zl_wlml where trim(fds_flbm) = trim(old.fds_flbm) and (fdb_scbs = 0));
end;
create trigger tie_part_category_softdelete before update of fdb_scbs on tb_zl_pzflb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:delete') where exists (select 1 from tb_zl_wlml where trim(fds_flbm) = trim(old.fds_flbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_sales_issue_collection_save;
drop trigger if exists tie_sales_issue_collection_move;
drop trigger if exists tie_sales_issue_collection_delete;
-- sales_issue_collection: tb_cw_skjlb.fds_djbm under tb_kcgl_rckzd.fds_rckdbm, which keeps its parent from being deleted
create trigger tie_sales_issue_collection_save before insert on tb_cw_skjlb
for each row when nullif(trim(new.fds_djbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sales_issue_collection:save') where not exists (select 1 from tb_kcgl_rckzd where trim(fds_rckdbm) = trim(new.fds_djbm));
end;
create trigger tie_sales_issue_collection_move before update of fds_djbm on tb_cw_skjlb
for each row when nullif(trim(new.fds_djbm), '') is not null and trim(new.fds_djbm) <> coalesce(trim(old.fds_djbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sales_issue_collection:save') where not exists (select 1 from tb_kcgl_rckzd where trim(fds_rckdbm) = trim(new.fds_djbm));
end;
create trigger tie_sales_issue_collection_delete before delete on tb_kcgl_rckzd
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = old.fds_rckdbm and (fds_rcklx = '06'))
begin
    select raise(abort, 'vq_tie:sales_issue_collection:delete') where exists (select 1 from tb_cw_skjlb where trim(fds_djbm) = trim(old.fds_rckdbm));
end;
drop trigger if exists tie_document_supplier_save;
drop trigger if exists tie_document_supplier_move;
-- document_supplier: tb_kcgl_rckzd.fds_gysbm under tb_zl_gysb.fds_gysbm
create trigger tie_document_supplier_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_gysbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_supplier:save') where not exists (select 1 from tb_zl_gysb where trim(fds_gysbm) = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_supplier_move before update of fds_gysbm on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_gysbm), '') is not null and trim(new.fds_gysbm) <> coalesce(trim(old.fds_gysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_supplier:save') where not exists (select 1 from tb_zl_gysb where trim(fds_gysbm) = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_part_alias_save;
drop trigger if exists tie_part_alias_move;
-- part_alias: tb_zl_wlbmb.fds_wlbm under tb_zl_wlml.fds_wlbm
create trigger tie_part_alias_save before insert on tb_zl_wlbmb
for each row when nullif(trim(new.fds_wlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_alias:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_alias_move before update of fds_wlbm on tb_zl_wlbmb
for each row when nullif(trim(new.fds_wlbm), '') is not null and trim(new.fds_wlbm) <> coalesce(trim(old.fds_wlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_alias:save') where not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_document_destination_save;
drop trigger if exists tie_document_destination_move;
-- document_destination: tb_kcgl_rckzd.fds_dbck under tb_zl_ckb.fds_ckbm
create trigger tie_document_destination_save before insert on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_dbck), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_document_destination_move before update of fds_dbck on tb_kcgl_rckzd
for each row when nullif(trim(new.fds_dbck), '') is not null and trim(new.fds_dbck) <> coalesce(trim(old.fds_dbck), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:save') where not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_document_warehouse_mark;
-- document_warehouse: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create trigger tie_document_warehouse_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:mark') where exists (select 1 where nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1));
end;
drop trigger if exists tie_line_part_mark;
-- line_part: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckmx it puts into effect names a tb_zl_wlml gone
create trigger tie_line_part_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:mark') where exists (select 1 from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm and nullif(trim(d.fds_wlbm), '') is not null and not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(d.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1));
end;
drop trigger if exists tie_document_destination_mark;
-- document_destination: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create trigger tie_document_destination_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_destination:mark') where exists (select 1 where nullif(trim(new.fds_dbck), '') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1));
end;
create index if not exists tie_trim_tb_zl_ckb_fds_ckbm on tb_zl_ckb (trim(fds_ckbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_ckbm on tb_kcgl_rckzd (trim(fds_ckbm));
create index if not exists tie_trim_tb_zl_wlml_fds_wlbm on tb_zl_wlml (trim(fds_wlbm));
create index if not exists tie_trim_tb_kcgl_rckmx_fds_wlbm on tb_kcgl_rckmx (trim(fds_wlbm));
create index if not exists tie_trim_tb_zl_pzflb_fds_flbm on tb_zl_pzflb (trim(fds_flbm));
create index if not exists tie_trim_tb_zl_wlml_fds_flbm on tb_zl_wlml (trim(fds_flbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_rckdbm on tb_kcgl_rckzd (trim(fds_rckdbm));
create index if not exists tie_trim_tb_cw_skjlb_fds_djbm on tb_cw_skjlb (trim(fds_djbm));
create index if not exists tie_trim_tb_zl_gysb_fds_gysbm on tb_zl_gysb (trim(fds_gysbm))
