-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- part_category: tb_zl_wlml.fds_flbm under tb_zl_pzflb.fds_flbm, which keeps its parent from being deleted
create trigger tie_part_category_save before insert on tb_zl_wlml
for each row when nullif(trim(new.fds_flbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:save') where not exists (select 1 from tb_zl_pzflb where fds_flbm = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_category_move before update of fds_flbm on tb_zl_wlml
for each row when nullif(trim(new.fds_flbm), '') is not null and trim(new.fds_flbm) <> coalesce(trim(old.fds_flbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:save') where not exists (select 1 from tb_zl_pzflb where fds_flbm = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_part_category_delete before delete on tb_zl_pzflb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:delete') where exists (select 1 from tb_zl_wlml where fds_flbm = old.fds_flbm and (fdb_scbs = 0));
end;
create trigger tie_part_category_softdelete before update of fdb_scbs on tb_zl_pzflb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:part_category:delete') where exists (select 1 from tb_zl_wlml where fds_flbm = old.fds_flbm and (fdb_scbs = 0));
end;
-- sales_issue_collection: tb_cw_skjlb.fds_djbm under tb_kcgl_rckzd.fds_rckdbm, which keeps its parent from being deleted
create trigger tie_sales_issue_collection_save before insert on tb_cw_skjlb
for each row when nullif(trim(new.fds_djbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sales_issue_collection:save') where not exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = trim(new.fds_djbm));
end;
create trigger tie_sales_issue_collection_move before update of fds_djbm on tb_cw_skjlb
for each row when nullif(trim(new.fds_djbm), '') is not null and trim(new.fds_djbm) <> coalesce(trim(old.fds_djbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sales_issue_collection:save') where not exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = trim(new.fds_djbm));
end;
create trigger tie_sales_issue_collection_delete before delete on tb_kcgl_rckzd
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = old.fds_rckdbm and (fds_rcklx = '06'))
begin
    select raise(abort, 'vq_tie:sales_issue_collection:delete') where exists (select 1 from tb_cw_skjlb where fds_djbm = old.fds_rckdbm);
end;
-- document_warehouse: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create trigger tie_document_warehouse_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:document_warehouse:mark') where exists (select 1 where nullif(trim(new.fds_ckbm), '') is not null and not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1));
end;
-- line_part: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckmx it puts into effect names a tb_zl_wlml gone
create trigger tie_line_part_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:line_part:mark') where exists (select 1 from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm and nullif(trim(d.fds_wlbm), '') is not null and not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(d.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1));
end
