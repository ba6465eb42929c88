-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- project_parent: tb_zl_xmb.fds_sssj under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create or replace function tie_project_parent_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sssj), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sssj) = coalesce(trim(old.fds_sssj), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:project_parent:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_project_parent_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_xmb where trim(fds_sssj) = trim(old.fds_xmbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:project_parent:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- building_project: tb_zl_dlb.fds_xmbm under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create or replace function tie_building_project_save() returns trigger as 'begin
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
        raise exception ''vq_tie:building_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_building_project_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_dlb where trim(fds_xmbm) = trim(old.fds_xmbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:building_project:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- room_building: tb_zl_fczlb.fds_dlbm under tb_zl_dlb.fds_dlbm, which keeps its parent from being deleted
create or replace function tie_room_building_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_dlbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_dlbm) = coalesce(trim(old.fds_dlbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_dlb where trim(fds_dlbm) = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:room_building:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_room_building_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_fczlb where trim(fds_dlbm) = trim(old.fds_dlbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_building:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- project_developer: tb_zl_xmb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create or replace function tie_project_developer_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_kfsbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_kfsbm) = coalesce(trim(old.fds_kfsbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:project_developer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_project_developer_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_xmb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:project_developer:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- building_developer: tb_zl_dlb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create or replace function tie_building_developer_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_kfsbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_kfsbm) = coalesce(trim(old.fds_kfsbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:building_developer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_building_developer_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_dlb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:building_developer:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- operator_department: tb_gy_czyb.fds_bmbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create or replace function tie_operator_department_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bmbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bmbm) = coalesce(trim(old.fds_bmbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:operator_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_operator_department_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_gy_czyb where trim(fds_bmbm) = trim(old.fds_bmbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:operator_department:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- department_parent: tb_gy_bmb.fds_sjbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create or replace function tie_department_parent_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sjbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sjbm) = coalesce(trim(old.fds_sjbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:department_parent:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_department_parent_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_gy_bmb where trim(fds_sjbm) = trim(old.fds_bmbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:department_parent:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- room_type: tb_zl_fczlb.fds_wylx under tb_zl_wylxb.fds_lxbm, which keeps its parent from being deleted
create or replace function tie_room_type_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_wylx), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_wylx) = coalesce(trim(old.fds_wylx), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_wylxb where trim(fds_lxbm) = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:room_type:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_room_type_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_fczlb where trim(fds_wylx) = trim(old.fds_lxbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_type:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- room_resident: tb_zl_rzdjb.fds_fcbm under tb_zl_fczlb.fds_fcbm, which keeps its parent from being deleted
create or replace function tie_room_resident_save() returns trigger as 'begin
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
        raise exception ''vq_tie:room_resident:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_room_resident_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_rzdjb where trim(fds_fcbm) = trim(old.fds_fcbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_resident:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:start_reading_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:account_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:start_reading_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:fee_row_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_rzdjb where trim(fds_djbh) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_registration:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:parcel_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:registration_lease:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_zl_rzdjb where trim(fds_zlbm) = trim(old.fds_zlbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:registration_lease:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:post_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- lease_room: tb_zl_zljlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_lease_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:lease_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- lease_customer: tb_zl_zljlb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_lease_customer_save() returns trigger as 'begin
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
        raise exception ''vq_tie:lease_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:registration_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:facility_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:project_grant:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_zl_xmb_fds_xmbm on tb_zl_xmb (trim(fds_xmbm));
create index if not exists tie_trim_tb_zl_xmb_fds_sssj on tb_zl_xmb (trim(fds_sssj));
create index if not exists tie_trim_tb_zl_dlb_fds_xmbm on tb_zl_dlb (trim(fds_xmbm));
create index if not exists tie_trim_tb_zl_dlb_fds_dlbm on tb_zl_dlb (trim(fds_dlbm));
create index if not exists tie_trim_tb_zl_fczlb_fds_dlbm on tb_zl_fczlb (trim(fds_dlbm));
create index if not exists tie_trim_tb_zl_kfsb_fds_kfsbm on tb_zl_kfsb (trim(fds_kfsbm));
create index if not exists tie_trim_tb_zl_xmb_fds_kfsbm on tb_zl_xmb (trim(fds_kfsbm));
create index if not exists tie_trim_tb_zl_dlb_fds_kfsbm on tb_zl_dlb (trim(fds_kfsbm));
create index if not exists tie_trim_tb_gy_bmb_fds_bmbm on tb_gy_bmb (trim(fds_bmbm));
create index if not exists tie_trim_tb_gy_czyb_fds_bmbm on tb_gy_czyb (trim(fds_bmbm));
create index if not exists tie_trim_tb_gy_bmb_fds_sjbm on tb_gy_bmb (trim(fds_sjbm));
create index if not exists tie_trim_tb_zl_wylxb_fds_lxbm on tb_zl_wylxb (trim(fds_lxbm));
create index if not exists tie_trim_tb_zl_fczlb_fds_wylx on tb_zl_fczlb (trim(fds_wylx));
create index if not exists tie_trim_tb_zl_fczlb_fds_fcbm on tb_zl_fczlb (trim(fds_fcbm));
create index if not exists tie_trim_tb_zl_rzdjb_fds_fcbm on tb_zl_rzdjb (trim(fds_fcbm));
create index if not exists tie_trim_tb_zl_khdab_fds_khbm on tb_zl_khdab (trim(fds_khbm));
create index if not exists tie_trim_tb_zl_rzdjb_fds_djbh on tb_zl_rzdjb (trim(fds_djbh));
create index if not exists tie_trim_tb_zl_zljlb_fds_zlbm on tb_zl_zljlb (trim(fds_zlbm));
create index if not exists tie_trim_tb_zl_rzdjb_fds_zlbm on tb_zl_rzdjb (trim(fds_zlbm))
