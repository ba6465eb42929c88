-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_dispatch_item_save;
drop trigger if exists tie_dispatch_item_move;
drop trigger if exists tie_dispatch_item_delete;
-- dispatch_item: tb_fw_fwpgb.fds_xmbm under tb_fw_fwxmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_dispatch_item_save before insert on tb_fw_fwpgb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:save') where not exists (select 1 from tb_fw_fwxmb where trim(fds_xmbm) = trim(new.fds_xmbm));
end;
create trigger tie_dispatch_item_move before update of fds_xmbm on tb_fw_fwpgb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:save') where not exists (select 1 from tb_fw_fwxmb where trim(fds_xmbm) = trim(new.fds_xmbm));
end;
create trigger tie_dispatch_item_delete before delete on tb_fw_fwxmb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:dispatch_item:delete') where exists (select 1 from tb_fw_fwpgb where trim(fds_xmbm) = trim(old.fds_xmbm));
end;
drop trigger if exists tie_materials_request_save;
drop trigger if exists tie_materials_request_move;
drop trigger if exists tie_materials_request_delete;
-- materials_request: tb_fw_fwllb.fds_sqbm under tb_fw_fwsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_materials_request_save before insert on tb_fw_fwllb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_materials_request_move before update of fds_sqbm on tb_fw_fwllb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_materials_request_delete before delete on tb_fw_fwsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:materials_request:delete') where exists (select 1 from tb_fw_fwllb where trim(fds_sqbm) = trim(old.fds_sqbm));
end;
drop trigger if exists tie_renovation_charge_save;
drop trigger if exists tie_renovation_charge_move;
drop trigger if exists tie_renovation_charge_delete;
-- renovation_charge: tb_zx_zxsfb.fds_wjbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_renovation_charge_save before insert on tb_zx_zxsfb
for each row when nullif(trim(new.fds_wjbm), '') is not null and not coalesce(coalesce(new.fds_lx, '') <> '03', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:save') where not exists (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_wjbm));
end;
create trigger tie_renovation_charge_move before update of fds_wjbm on tb_zx_zxsfb
for each row when nullif(trim(new.fds_wjbm), '') is not null and not coalesce(coalesce(new.fds_lx, '') <> '03', 0) and trim(new.fds_wjbm) <> coalesce(trim(old.fds_wjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:save') where not exists (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_wjbm));
end;
create trigger tie_renovation_charge_delete before delete on tb_zx_zxsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_charge:delete') where exists (select 1 from tb_zx_zxsfb where trim(fds_wjbm) = trim(old.fds_sqbm) and (fds_lx = '03'));
end;
drop trigger if exists tie_renovation_permit_save;
drop trigger if exists tie_renovation_permit_move;
drop trigger if exists tie_renovation_permit_delete;
-- renovation_permit: tb_zx_zxbzb.fds_sqbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create trigger tie_renovation_permit_save before insert on tb_zx_zxbzb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:save') where not exists (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_renovation_permit_move before update of fds_sqbm on tb_zx_zxbzb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:save') where not exists (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_renovation_permit_delete before delete on tb_zx_zxsqb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_permit:delete') where exists (select 1 from tb_zx_zxbzb where trim(fds_sqbm) = trim(old.fds_sqbm));
end;
drop trigger if exists tie_renovation_contractor_save;
drop trigger if exists tie_renovation_contractor_move;
drop trigger if exists tie_renovation_contractor_delete;
-- renovation_contractor: tb_zx_zxsqb.fds_dwbm under tb_zx_zxdwb.fds_dwbm, which keeps its parent from being deleted
create trigger tie_renovation_contractor_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_dwbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:save') where not exists (select 1 from tb_zx_zxdwb where trim(fds_dwbm) = trim(new.fds_dwbm));
end;
create trigger tie_renovation_contractor_move before update of fds_dwbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_dwbm), '') is not null and trim(new.fds_dwbm) <> coalesce(trim(old.fds_dwbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:save') where not exists (select 1 from tb_zx_zxdwb where trim(fds_dwbm) = trim(new.fds_dwbm));
end;
create trigger tie_renovation_contractor_delete before delete on tb_zx_zxdwb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_contractor:delete') where exists (select 1 from tb_zx_zxsqb where trim(fds_dwbm) = trim(old.fds_dwbm));
end;
drop trigger if exists tie_expenditure_plan_save;
drop trigger if exists tie_expenditure_plan_move;
drop trigger if exists tie_expenditure_plan_delete;
-- expenditure_plan: tb_zx_zcjl.fds_jhbm under tb_zx_fcdzx.fds_jhbm, which keeps its parent from being deleted
create trigger tie_expenditure_plan_save before insert on tb_zx_zcjl
for each row when nullif(trim(new.fds_jhbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:save') where not exists (select 1 from tb_zx_fcdzx where trim(fds_jhbm) = trim(new.fds_jhbm));
end;
create trigger tie_expenditure_plan_move before update of fds_jhbm on tb_zx_zcjl
for each row when nullif(trim(new.fds_jhbm), '') is not null and trim(new.fds_jhbm) <> coalesce(trim(old.fds_jhbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:save') where not exists (select 1 from tb_zx_fcdzx where trim(fds_jhbm) = trim(new.fds_jhbm));
end;
create trigger tie_expenditure_plan_delete before delete on tb_zx_fcdzx
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:expenditure_plan:delete') where exists (select 1 from tb_zx_zcjl where trim(fds_jhbm) = trim(old.fds_jhbm));
end;
drop trigger if exists tie_overhaul_asset_save;
drop trigger if exists tie_overhaul_asset_move;
drop trigger if exists tie_overhaul_asset_delete;
-- overhaul_asset: tb_zl_zcdxjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm, which keeps its parent from being deleted
create trigger tie_overhaul_asset_save before insert on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_overhaul_asset_move before update of fds_zcbm on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_overhaul_asset_delete before delete on tb_zl_gdzcb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_asset:delete') where exists (select 1 from tb_zl_zcdxjl where trim(fds_zcbm) = trim(old.fds_zcbm));
end;
drop trigger if exists tie_service_request_room_save;
drop trigger if exists tie_service_request_room_move;
-- service_request_room: tb_fw_fwsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_service_request_room_save before insert on tb_fw_fwsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_service_request_room_move before update of fds_fcbm on tb_fw_fwsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_service_request_applicant_save;
drop trigger if exists tie_service_request_applicant_move;
-- service_request_applicant: tb_fw_fwsqb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_service_request_applicant_save before insert on tb_fw_fwsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_applicant:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_service_request_applicant_move before update of fds_khbm on tb_fw_fwsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_applicant:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_renovation_room_save;
drop trigger if exists tie_renovation_room_move;
-- renovation_room: tb_zx_zxsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_renovation_room_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_room_move before update of fds_fcbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_renovation_applicant_save;
drop trigger if exists tie_renovation_applicant_move;
-- renovation_applicant: tb_zx_zxsqb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_renovation_applicant_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_applicant:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_applicant_move before update of fds_khbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_applicant:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_work_item_request_save;
drop trigger if exists tie_work_item_request_move;
-- work_item_request: tb_fw_fwxmb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create trigger tie_work_item_request_save before insert on tb_fw_fwxmb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:work_item_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_work_item_request_move before update of fds_sqbm on tb_fw_fwxmb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:work_item_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
drop trigger if exists tie_settlement_request_save;
drop trigger if exists tie_settlement_request_move;
-- settlement_request: tb_fw_fyjsb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create trigger tie_settlement_request_save before insert on tb_fw_fyjsb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
create trigger tie_settlement_request_move before update of fds_sqbm on tb_fw_fyjsb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_request:save') where not exists (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm));
end;
drop trigger if exists tie_settlement_fee_save;
drop trigger if exists tie_settlement_fee_move;
drop trigger if exists tie_settlement_fee_delete;
drop trigger if exists tie_settlement_fee_softdelete;
-- settlement_fee: tb_fw_fyjsb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create trigger tie_settlement_fee_save before insert on tb_fw_fyjsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_settlement_fee_move before update of fds_ejfybm on tb_fw_fyjsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_settlement_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '04'))
begin
    select raise(abort, 'vq_tie:settlement_fee:delete') where exists (select 1 from tb_fw_fyjsb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create trigger tie_settlement_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '04'))
begin
    select raise(abort, 'vq_tie:settlement_fee:delete') where exists (select 1 from tb_fw_fyjsb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
drop trigger if exists tie_overhaul_fee_save;
drop trigger if exists tie_overhaul_fee_move;
drop trigger if exists tie_overhaul_fee_delete;
drop trigger if exists tie_overhaul_fee_softdelete;
-- overhaul_fee: tb_zl_zcdxjl.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create trigger tie_overhaul_fee_save before insert on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_overhaul_fee_move before update of fds_ejfybm on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_overhaul_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '06'))
begin
    select raise(abort, 'vq_tie:overhaul_fee:delete') where exists (select 1 from tb_zl_zcdxjl where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create trigger tie_overhaul_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '06'))
begin
    select raise(abort, 'vq_tie:overhaul_fee:delete') where exists (select 1 from tb_zl_zcdxjl where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
drop trigger if exists tie_plan_project_save;
drop trigger if exists tie_plan_project_move;
-- plan_project: tb_zx_fcdzx.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_plan_project_save before insert on tb_zx_fcdzx
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_plan_project_move before update of fds_xmbm on tb_zx_fcdzx
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_attachment_asset_save;
drop trigger if exists tie_attachment_asset_move;
-- attachment_asset: tb_zl_zcfssb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_attachment_asset_save before insert on tb_zl_zcfssb
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:attachment_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_attachment_asset_move before update of fds_zcbm on tb_zl_zcfssb
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:attachment_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
drop trigger if exists tie_suspension_asset_save;
drop trigger if exists tie_suspension_asset_move;
-- suspension_asset: tb_zl_zctyjlb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_suspension_asset_save before insert on tb_zl_zctyjlb
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:suspension_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_suspension_asset_move before update of fds_zcbm on tb_zl_zctyjlb
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:suspension_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
drop trigger if exists tie_value_change_asset_save;
drop trigger if exists tie_value_change_asset_move;
-- value_change_asset: tb_zl_zcyjbd.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_value_change_asset_save before insert on tb_zl_zcyjbd
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:value_change_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_value_change_asset_move before update of fds_zcbm on tb_zl_zcyjbd
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:value_change_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
drop trigger if exists tie_transfer_asset_save;
drop trigger if exists tie_transfer_asset_move;
-- transfer_asset: tb_zl_zczyjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_transfer_asset_save before insert on tb_zl_zczyjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:transfer_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
create trigger tie_transfer_asset_move before update of fds_zcbm on tb_zl_zczyjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:transfer_asset:save') where not exists (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm));
end;
drop trigger if exists tie_renovation_fee_save;
drop trigger if exists tie_renovation_fee_move;
drop trigger if exists tie_renovation_fee_delete;
drop trigger if exists tie_renovation_fee_softdelete;
-- renovation_fee: tb_zx_zxsfb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_renovation_fee_save before insert on tb_zx_zxsfb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(trim(new.fds_tkr) = '2', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_fee_move before update of fds_ejfybm on tb_zx_zxsfb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(trim(new.fds_tkr) = '2', 0) and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '03'))
begin
    select raise(abort, 'vq_tie:renovation_fee:delete') where exists (select 1 from tb_zx_zxsfb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create trigger tie_renovation_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '03'))
begin
    select raise(abort, 'vq_tie:renovation_fee:delete') where exists (select 1 from tb_zx_zxsfb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create index if not exists tie_trim_tb_fw_fwxmb_fds_xmbm on tb_fw_fwxmb (trim(fds_xmbm));
create index if not exists tie_trim_tb_fw_fwpgb_fds_xmbm on tb_fw_fwpgb (trim(fds_xmbm));
create index if not exists tie_trim_tb_fw_fwsqb_fds_sqbm on tb_fw_fwsqb (trim(fds_sqbm));
create index if not exists tie_trim_tb_fw_fwllb_fds_sqbm on tb_fw_fwllb (trim(fds_sqbm));
create index if not exists tie_trim_tb_zx_zxsqb_fds_sqbm on tb_zx_zxsqb (trim(fds_sqbm));
create index if not exists tie_trim_tb_zx_zxsfb_fds_wjbm on tb_zx_zxsfb (trim(fds_wjbm));
create index if not exists tie_trim_tb_zx_zxbzb_fds_sqbm on tb_zx_zxbzb (trim(fds_sqbm));
create index if not exists tie_trim_tb_zx_zxdwb_fds_dwbm on tb_zx_zxdwb (trim(fds_dwbm));
create index if not exists tie_trim_tb_zx_zxsqb_fds_dwbm on tb_zx_zxsqb (trim(fds_dwbm));
create index if not exists tie_trim_tb_zx_fcdzx_fds_jhbm on tb_zx_fcdzx (trim(fds_jhbm));
create index if not exists tie_trim_tb_zx_zcjl_fds_jhbm on tb_zx_zcjl (trim(fds_jhbm));
create index if not exists tie_trim_tb_zl_gdzcb_fds_zcbm on tb_zl_gdzcb (trim(fds_zcbm));
create index if not exists tie_trim_tb_zl_zcdxjl_fds_zcbm on tb_zl_zcdxjl (trim(fds_zcbm));
create index if not exists tie_trim_tb_zl_fczlb_fds_fcbm on tb_zl_fczlb (trim(fds_fcbm));
create index if not exists tie_trim_tb_zl_khdab_fds_khbm on tb_zl_khdab (trim(fds_khbm));
create index if not exists tie_trim_tb_zl_qtsfxmb_fds_ejfybm on tb_zl_qtsfxmb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_fw_fyjsb_fds_ejfybm on tb_fw_fyjsb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_zcdxjl_fds_ejfybm on tb_zl_zcdxjl (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_xmb_fds_xmbm on tb_zl_xmb (trim(fds_xmbm));
create index if not exists tie_trim_tb_zx_zxsfb_fds_ejfybm on tb_zx_zxsfb (trim(fds_ejfybm))
