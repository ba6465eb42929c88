-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- service_request_room: tb_fw_fwsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_service_request_room_save before insert on tb_fw_fwsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_service_request_room_move before update of fds_fcbm on tb_fw_fwsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- service_request_applicant: tb_fw_fwsqb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_service_request_applicant_save before insert on tb_fw_fwsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_applicant:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_service_request_applicant_move before update of fds_khbm on tb_fw_fwsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:service_request_applicant:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- renovation_room: tb_zx_zxsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_renovation_room_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_room_move before update of fds_fcbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- renovation_applicant: tb_zx_zxsqb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_renovation_applicant_save before insert on tb_zx_zxsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_applicant:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_applicant_move before update of fds_khbm on tb_zx_zxsqb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_applicant:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- work_item_request: tb_fw_fwxmb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create trigger tie_work_item_request_save before insert on tb_fw_fwxmb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:work_item_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_work_item_request_move before update of fds_sqbm on tb_fw_fwxmb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:work_item_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
-- settlement_request: tb_fw_fyjsb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create trigger tie_settlement_request_save before insert on tb_fw_fyjsb
for each row when nullif(trim(new.fds_sqbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
create trigger tie_settlement_request_move before update of fds_sqbm on tb_fw_fyjsb
for each row when nullif(trim(new.fds_sqbm), '') is not null and trim(new.fds_sqbm) <> coalesce(trim(old.fds_sqbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_request:save') where not exists (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm));
end;
-- settlement_fee: tb_fw_fyjsb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create trigger tie_settlement_fee_save before insert on tb_fw_fyjsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_settlement_fee_move before update of fds_ejfybm on tb_fw_fyjsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:settlement_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- overhaul_fee: tb_zl_zcdxjl.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create trigger tie_overhaul_fee_save before insert on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_overhaul_fee_move before update of fds_ejfybm on tb_zl_zcdxjl
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:overhaul_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- plan_project: tb_zx_fcdzx.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_plan_project_save before insert on tb_zx_fcdzx
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_plan_project_move before update of fds_xmbm on tb_zx_fcdzx
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- attachment_asset: tb_zl_zcfssb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_attachment_asset_save before insert on tb_zl_zcfssb
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:attachment_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_attachment_asset_move before update of fds_zcbm on tb_zl_zcfssb
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:attachment_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
-- suspension_asset: tb_zl_zctyjlb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_suspension_asset_save before insert on tb_zl_zctyjlb
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:suspension_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_suspension_asset_move before update of fds_zcbm on tb_zl_zctyjlb
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:suspension_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
-- value_change_asset: tb_zl_zcyjbd.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_value_change_asset_save before insert on tb_zl_zcyjbd
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:value_change_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_value_change_asset_move before update of fds_zcbm on tb_zl_zcyjbd
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:value_change_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
-- transfer_asset: tb_zl_zczyjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create trigger tie_transfer_asset_save before insert on tb_zl_zczyjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:transfer_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end;
create trigger tie_transfer_asset_move before update of fds_zcbm on tb_zl_zczyjl
for each row when nullif(trim(new.fds_zcbm), '') is not null and trim(new.fds_zcbm) <> coalesce(trim(old.fds_zcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:transfer_asset:save') where not exists (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm));
end
