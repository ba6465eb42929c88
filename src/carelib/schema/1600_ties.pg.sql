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
    perform 1 from (select 1 from tb_fw_fwxmb where fds_xmbm = trim(new.fds_xmbm) for share) held;
    if not found then
        raise exception ''vq_tie:dispatch_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_dispatch_item_save before insert or update of fds_xmbm on tb_fw_fwpgb
for each row execute function tie_dispatch_item_save();
create or replace function tie_dispatch_item_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fwpgb where fds_xmbm = old.fds_xmbm) then
        raise exception ''vq_tie:dispatch_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_dispatch_item_delete before delete on tb_fw_fwxmb
for each row execute function tie_dispatch_item_delete();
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
    perform 1 from (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:materials_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_materials_request_save before insert or update of fds_sqbm on tb_fw_fwllb
for each row execute function tie_materials_request_save();
create or replace function tie_materials_request_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fwllb where fds_sqbm = old.fds_sqbm) then
        raise exception ''vq_tie:materials_request:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_materials_request_delete before delete on tb_fw_fwsqb
for each row execute function tie_materials_request_delete();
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
    perform 1 from (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_wjbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_charge:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_charge_save before insert or update of fds_wjbm on tb_zx_zxsfb
for each row execute function tie_renovation_charge_save();
create or replace function tie_renovation_charge_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsfb where fds_wjbm = old.fds_sqbm and (fds_lx = ''03'')) then
        raise exception ''vq_tie:renovation_charge:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_renovation_charge_delete before delete on tb_zx_zxsqb
for each row execute function tie_renovation_charge_delete();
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
    perform 1 from (select 1 from tb_zx_zxsqb where fds_sqbm = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_permit:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_permit_save before insert or update of fds_sqbm on tb_zx_zxbzb
for each row execute function tie_renovation_permit_save();
create or replace function tie_renovation_permit_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxbzb where fds_sqbm = old.fds_sqbm) then
        raise exception ''vq_tie:renovation_permit:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_renovation_permit_delete before delete on tb_zx_zxsqb
for each row execute function tie_renovation_permit_delete();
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
    perform 1 from (select 1 from tb_zx_zxdwb where fds_dwbm = trim(new.fds_dwbm) for share) held;
    if not found then
        raise exception ''vq_tie:renovation_contractor:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_contractor_save before insert or update of fds_dwbm on tb_zx_zxsqb
for each row execute function tie_renovation_contractor_save();
create or replace function tie_renovation_contractor_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsqb where fds_dwbm = old.fds_dwbm) then
        raise exception ''vq_tie:renovation_contractor:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_renovation_contractor_delete before delete on tb_zx_zxdwb
for each row execute function tie_renovation_contractor_delete();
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
    perform 1 from (select 1 from tb_zx_fcdzx where fds_jhbm = trim(new.fds_jhbm) for share) held;
    if not found then
        raise exception ''vq_tie:expenditure_plan:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_expenditure_plan_save before insert or update of fds_jhbm on tb_zx_zcjl
for each row execute function tie_expenditure_plan_save();
create or replace function tie_expenditure_plan_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zcjl where fds_jhbm = old.fds_jhbm) then
        raise exception ''vq_tie:expenditure_plan:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_expenditure_plan_delete before delete on tb_zx_fcdzx
for each row execute function tie_expenditure_plan_delete();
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
    perform 1 from (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:overhaul_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_overhaul_asset_save before insert or update of fds_zcbm on tb_zl_zcdxjl
for each row execute function tie_overhaul_asset_save();
create or replace function tie_overhaul_asset_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zl_zcdxjl where fds_zcbm = old.fds_zcbm) then
        raise exception ''vq_tie:overhaul_asset:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_overhaul_asset_delete before delete on tb_zl_gdzcb
for each row execute function tie_overhaul_asset_delete()
