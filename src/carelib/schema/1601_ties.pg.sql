-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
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
    perform 1 from (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:service_request_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_service_request_room_save before insert or update of fds_fcbm on tb_fw_fwsqb
for each row execute function tie_service_request_room_save();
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
    perform 1 from (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:service_request_applicant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_service_request_applicant_save before insert or update of fds_khbm on tb_fw_fwsqb
for each row execute function tie_service_request_applicant_save();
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
    perform 1 from (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_room_save before insert or update of fds_fcbm on tb_zx_zxsqb
for each row execute function tie_renovation_room_save();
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
    perform 1 from (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_applicant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_applicant_save before insert or update of fds_khbm on tb_zx_zxsqb
for each row execute function tie_renovation_applicant_save();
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
    perform 1 from (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:work_item_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_work_item_request_save before insert or update of fds_sqbm on tb_fw_fwxmb
for each row execute function tie_work_item_request_save();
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
    perform 1 from (select 1 from tb_fw_fwsqb where fds_sqbm = trim(new.fds_sqbm) for share) held;
    if not found then
        raise exception ''vq_tie:settlement_request:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_settlement_request_save before insert or update of fds_sqbm on tb_fw_fyjsb
for each row execute function tie_settlement_request_save();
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
    perform 1 from (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:settlement_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_settlement_fee_save before insert or update of fds_ejfybm on tb_fw_fyjsb
for each row execute function tie_settlement_fee_save();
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
    perform 1 from (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:overhaul_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_overhaul_fee_save before insert or update of fds_ejfybm on tb_zl_zcdxjl
for each row execute function tie_overhaul_fee_save();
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
    perform 1 from (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:plan_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_plan_project_save before insert or update of fds_xmbm on tb_zx_fcdzx
for each row execute function tie_plan_project_save();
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
    perform 1 from (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:attachment_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_attachment_asset_save before insert or update of fds_zcbm on tb_zl_zcfssb
for each row execute function tie_attachment_asset_save();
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
    perform 1 from (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:suspension_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_suspension_asset_save before insert or update of fds_zcbm on tb_zl_zctyjlb
for each row execute function tie_suspension_asset_save();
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
    perform 1 from (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:value_change_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_value_change_asset_save before insert or update of fds_zcbm on tb_zl_zcyjbd
for each row execute function tie_value_change_asset_save();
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
    perform 1 from (select 1 from tb_zl_gdzcb where fds_zcbm = trim(new.fds_zcbm) for share) held;
    if not found then
        raise exception ''vq_tie:transfer_asset:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_transfer_asset_save before insert or update of fds_zcbm on tb_zl_zczyjl
for each row execute function tie_transfer_asset_save()
