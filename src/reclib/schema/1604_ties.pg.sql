-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- registration_customer: tb_zl_rzdjb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_registration_customer_save() returns trigger as 'begin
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
        raise exception ''vq_tie:registration_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_registration_customer_save before insert or update of fds_khbm on tb_zl_rzdjb
for each row execute function tie_registration_customer_save();
-- facility_room: tb_zl_fsssb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_facility_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:facility_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_facility_room_save before insert or update of fds_fcbm on tb_zl_fsssb
for each row execute function tie_facility_room_save();
-- project_grant: tb_gy_xmsqb.fds_xmbm under tb_zl_xmb.fds_xmbm
create or replace function tie_project_grant_save() returns trigger as 'begin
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
        raise exception ''vq_tie:project_grant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_project_grant_save before insert or update of fds_xmbm on tb_gy_xmsqb
for each row execute function tie_project_grant_save()
