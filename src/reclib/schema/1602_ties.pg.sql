-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- start_reading_room: tb_zl_cbdsb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_start_reading_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:start_reading_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_start_reading_room_save before insert or update of fds_fcbm on tb_zl_cbdsb
for each row execute function tie_start_reading_room_save();
-- account_customer: tb_zl_khzhb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_account_customer_save() returns trigger as 'begin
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
        raise exception ''vq_tie:account_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_account_customer_save before insert or update of fds_khbm on tb_zl_khzhb
for each row execute function tie_account_customer_save();
-- start_reading_customer: tb_zl_cbdsb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_start_reading_customer_save() returns trigger as 'begin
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
        raise exception ''vq_tie:start_reading_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_start_reading_customer_save before insert or update of fds_khbm on tb_zl_cbdsb
for each row execute function tie_start_reading_customer_save();
-- fee_row_room: tb_zl_fcfyb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_fee_row_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:fee_row_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_fee_row_room_save before insert or update of fds_fcbm on tb_zl_fcfyb
for each row execute function tie_fee_row_room_save();
-- inspection_registration: tb_zl_rzyfb.fds_fcbm under tb_zl_rzdjb.fds_djbh
create or replace function tie_inspection_registration_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fcbm) = coalesce(trim(old.fds_fcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_rzdjb where fds_djbh = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_registration:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_inspection_registration_save before insert or update of fds_fcbm on tb_zl_rzyfb
for each row execute function tie_inspection_registration_save();
-- parcel_project: tb_zl_cqzlb.fds_xmbm under tb_zl_xmb.fds_xmbm
create or replace function tie_parcel_project_save() returns trigger as 'begin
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
        raise exception ''vq_tie:parcel_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_parcel_project_save before insert or update of fds_xmbm on tb_zl_cqzlb
for each row execute function tie_parcel_project_save();
-- registration_lease: tb_zl_rzdjb.fds_zlbm under tb_zl_zljlb.fds_zlbm, which keeps its parent from being deleted
create or replace function tie_registration_lease_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zlbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zlbm) = coalesce(trim(old.fds_zlbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_zljlb where fds_zlbm = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:registration_lease:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_registration_lease_save before insert or update of fds_zlbm on tb_zl_rzdjb
for each row execute function tie_registration_lease_save();
create or replace function tie_registration_lease_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_rzdjb where fds_zlbm = old.fds_zlbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:registration_lease:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_registration_lease_delete before delete or update of fdb_scbs on tb_zl_zljlb
for each row execute function tie_registration_lease_delete();
-- post_department: tb_gy_bmgwb.fds_bmbm under tb_gy_bmb.fds_bmbm
create or replace function tie_post_department_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bmbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bmbm) = coalesce(trim(old.fds_bmbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:post_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_post_department_save before insert or update of fds_bmbm on tb_gy_bmgwb
for each row execute function tie_post_department_save()
