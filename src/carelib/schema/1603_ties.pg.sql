-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- dispatch_item: tb_fw_fwpgb.fds_xmbm under tb_fw_fwxmb.fds_xmbm, which keeps its parent from being deleted
create or replace function tie_dispatch_item_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_xmbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_xmbm) = coalesce(trim(old.fds_xmbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_fw_fwxmb where trim(fds_xmbm) = trim(new.fds_xmbm) for share) held;
    if not found then
        raise exception ''vq_tie:dispatch_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_dispatch_item_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fwpgb where trim(fds_xmbm) = trim(old.fds_xmbm)) then
        raise exception ''vq_tie:dispatch_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- materials_request: tb_fw_fwllb.fds_sqbm under tb_fw_fwsqb.fds_sqbm, which keeps its parent from being deleted
create or replace function tie_materials_request_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sqbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sqbm) = coalesce(trim(old.fds_sqbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:materials_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_materials_request_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fwllb where trim(fds_sqbm) = trim(old.fds_sqbm)) then
        raise exception ''vq_tie:materials_request:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- renovation_charge: tb_zx_zxsfb.fds_wjbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create or replace function tie_renovation_charge_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_wjbm), '''') is null or coalesce(coalesce(new.fds_lx, '''') <> ''03'', false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_wjbm) = coalesce(trim(old.fds_wjbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_wjbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_charge:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_renovation_charge_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsfb where trim(fds_wjbm) = trim(old.fds_sqbm) and (fds_lx = ''03'')) then
        raise exception ''vq_tie:renovation_charge:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- renovation_permit: tb_zx_zxbzb.fds_sqbm under tb_zx_zxsqb.fds_sqbm, which keeps its parent from being deleted
create or replace function tie_renovation_permit_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sqbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sqbm) = coalesce(trim(old.fds_sqbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zx_zxsqb where trim(fds_sqbm) = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_permit:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_renovation_permit_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxbzb where trim(fds_sqbm) = trim(old.fds_sqbm)) then
        raise exception ''vq_tie:renovation_permit:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- renovation_contractor: tb_zx_zxsqb.fds_dwbm under tb_zx_zxdwb.fds_dwbm, which keeps its parent from being deleted
create or replace function tie_renovation_contractor_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_dwbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_dwbm) = coalesce(trim(old.fds_dwbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zx_zxdwb where trim(fds_dwbm) = trim(new.fds_dwbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_contractor:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_renovation_contractor_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsqb where trim(fds_dwbm) = trim(old.fds_dwbm)) then
        raise exception ''vq_tie:renovation_contractor:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- expenditure_plan: tb_zx_zcjl.fds_jhbm under tb_zx_fcdzx.fds_jhbm, which keeps its parent from being deleted
create or replace function tie_expenditure_plan_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_jhbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_jhbm) = coalesce(trim(old.fds_jhbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zx_fcdzx where trim(fds_jhbm) = trim(new.fds_jhbm) for share) held;
    if not found then
        raise exception ''vq_tie:expenditure_plan:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_expenditure_plan_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zcjl where trim(fds_jhbm) = trim(old.fds_jhbm)) then
        raise exception ''vq_tie:expenditure_plan:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- overhaul_asset: tb_zl_zcdxjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm, which keeps its parent from being deleted
create or replace function tie_overhaul_asset_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zcbm) = coalesce(trim(old.fds_zcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:overhaul_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_overhaul_asset_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zl_zcdxjl where trim(fds_zcbm) = trim(old.fds_zcbm)) then
        raise exception ''vq_tie:overhaul_asset:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- service_request_room: tb_fw_fwsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_service_request_room_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fcbm) = coalesce(trim(old.fds_fcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:service_request_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- service_request_applicant: tb_fw_fwsqb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_service_request_applicant_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_khbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_khbm) = coalesce(trim(old.fds_khbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:service_request_applicant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- renovation_room: tb_zx_zxsqb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_renovation_room_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fcbm) = coalesce(trim(old.fds_fcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- renovation_applicant: tb_zx_zxsqb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_renovation_applicant_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_khbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_khbm) = coalesce(trim(old.fds_khbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_applicant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- work_item_request: tb_fw_fwxmb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create or replace function tie_work_item_request_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sqbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sqbm) = coalesce(trim(old.fds_sqbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:work_item_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- settlement_request: tb_fw_fyjsb.fds_sqbm under tb_fw_fwsqb.fds_sqbm
create or replace function tie_settlement_request_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sqbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sqbm) = coalesce(trim(old.fds_sqbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_fw_fwsqb where trim(fds_sqbm) = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:settlement_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- settlement_fee: tb_fw_fyjsb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create or replace function tie_settlement_fee_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:settlement_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_settlement_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''04'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fyjsb where trim(fds_ejfybm) = trim(old.fds_ejfybm)) then
        raise exception ''vq_tie:settlement_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- overhaul_fee: tb_zl_zcdxjl.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm
create or replace function tie_overhaul_fee_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:overhaul_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_overhaul_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''06'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zl_zcdxjl where trim(fds_ejfybm) = trim(old.fds_ejfybm)) then
        raise exception ''vq_tie:overhaul_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- plan_project: tb_zx_fcdzx.fds_xmbm under tb_zl_xmb.fds_xmbm
create or replace function tie_plan_project_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_xmbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_xmbm) = coalesce(trim(old.fds_xmbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:plan_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- attachment_asset: tb_zl_zcfssb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create or replace function tie_attachment_asset_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zcbm) = coalesce(trim(old.fds_zcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:attachment_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- suspension_asset: tb_zl_zctyjlb.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create or replace function tie_suspension_asset_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zcbm) = coalesce(trim(old.fds_zcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:suspension_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- value_change_asset: tb_zl_zcyjbd.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create or replace function tie_value_change_asset_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zcbm) = coalesce(trim(old.fds_zcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:value_change_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- transfer_asset: tb_zl_zczyjl.fds_zcbm under tb_zl_gdzcb.fds_zcbm
create or replace function tie_transfer_asset_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zcbm) = coalesce(trim(old.fds_zcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gdzcb where trim(fds_zcbm) = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:transfer_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- renovation_fee: tb_zx_zxsfb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm, which keeps its parent from being deleted
create or replace function tie_renovation_fee_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null or coalesce(trim(new.fds_tkr) = ''2'', false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_qtsfxmb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_renovation_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''03'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsfb where trim(fds_ejfybm) = trim(old.fds_ejfybm)) then
        raise exception ''vq_tie:renovation_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
