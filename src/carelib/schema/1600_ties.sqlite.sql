-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- dispatch_item: tb_fw_fwpgb.fds_xmbm under tb_fw_fwxmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_dispatch_item_save before insert on tb_fw_fwpgb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:save') where not exists (select 1 from tb_fw_fwxmb where fds_xmbm = trim(new.fds_xmbm));
end;
create trigger tie_dispatch_item_move before update of fds_xmbm on tb_fw_fwpgb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:save') where not exists (select 1 from tb_fw_fwxmb where fds_xmbm = trim(new.fds_xmbm));
end;
create trigger tie_dispatch_item_delete before delete on tb_fw_fwxmb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:delete') where exists (select 1 from tb_fw_fwpgb where fds_xmbm = old.fds_xmbm);
end;
-- materials_request: tb_fw_fwllb.fds_sqbm under tb_fw_fwsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_materials_request_save before insert on tb_fw_fwllb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_materials_request_move before update of fds_sqbm on tb_fw_fwllb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_materials_request_delete before delete on tb_fw_fwsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:delete') where exists (select 1 from tb_fw_fwllb where fds_sqbm = old.fds_sqbm);
end;
-- renovation_charge: tb_zx_zxsfb.fds_wjbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_renovation_charge_save before insert on tb_zx_zxsfb
for each row when nullif(trim(new.fds_wjbm), '') is not null and not coalesce(coalesce(new.fds_lx, '') <> '03', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:save') where not exists (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_wjbm));
end;
create trigger tie_renovation_charge_move before update of fds_wjbm on tb_zx_zxsfb
for each row when nullif(trim(new.fds_wjbm), '') is not null and not coalesce(coalesce(new.fds_lx, '') <> '03', 0) and trim(new.fds_wjbm) <> coalesce(trim(old.fds_wjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:save') where not exists (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_wjbm));
end;
create trigger tie_renovation_charge_delete before delete on tb_zx_zxsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:delete') where exists (select 1 from tb_zx_zxsfb where fds_wjbm = old.fds_sqbm and (fds_lx = '03'));
end;
-- renovation_permit: tb_zx_zxbzb.fds_sqbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_renovation_permit_save before insert on tb_zx_zxbzb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:save') where not exists (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_renovation_permit_move before update of fds_sqbm on tb_zx_zxbzb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:save') where not exists (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_renovation_permit_delete before delete on tb_zx_zxsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:delete') where exists (select 1 from tb_zx_zxbzb where fds_sqbm = old.fds_sqbm);
end;
-- renovation_contractor: tb_zx_zxsqb.fds_dwbm under tb_zx_zxdwb.fds_dwbm, which keeps its parent from being deleted
create trigger tie_renovation_contractor_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_dwbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:save') where not exists (select 1 from tb_zx_zxdwb where fds_dwbm = trim(new.fds_dwbm));
end;
create trigger tie_renovation_contractor_move before update of fds_dwbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_dwbm), '') is not null and trim(new.fds_dwbm) <> coalesce(trim(old.fds_dwbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:save') where not exists (select 1 from tb_zx_zxdwb where fds_dwbm = trim(new.fds_dwbm));
end;
create trigger tie_renovation_contractor_delete before delete on tb_zx_zxdwb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:delete') where exists (select 1 from tb_zx_zxsqb where fds_dwbm = old.fds_dwbm);
end;
-- expenditure_plan: tb_zx_zcjl.fds_jhbm under tb_zx_fcdzx.fds_jhbm, which keeps its parent from being deleted
create trigger tie_expenditure_plan_save before insert on tb_zx_zcjl
for each row when nullif(trim(new.fds_jhbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:save') where not exists (select 1 from tb_zx_fcdzx where fds_jhbm = trim(new.fds_jhbm));
end;
create trigger tie_expenditure_plan_move before update of fds_jhbm on tb_zx_zcjl
for each row when nullif(trim(new.fds_jhbm), '') is not null and trim(new.fds_jhbm) <> coalesce(trim(old.fds_jhbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:save') where not exists (select 1 from tb_zx_fcdzx where fds_jhbm = trim(new.fds_jhbm));
end;
create trigger tie_expenditure_plan_delete before delete on tb_zx_fcdzx
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:delete') where exists (select 1 from tb_zx_zcjl where fds_jhbm = old.fds_jhbm);
end;
-- overhaul_asset: tb_zl_zcdxjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm, which keeps its parent from being deleted
create trigger tie_overhaul_asset_save before insert on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_overhaul_asset_move before update of fds_zcbm on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_overhaul_asset_delete before delete on tb_zl_gdzcb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:delete') where exists (select 1 from tb_zl_zcdxjl where fds_zcbm = old.fds_zcbm);
end
