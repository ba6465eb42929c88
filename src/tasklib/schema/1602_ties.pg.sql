-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- car_entry_park: tb_cl_crdjb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create or replace function tie_car_entry_park_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_entry_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_car_entry_park_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = ''3'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cl_crdjb where trim(fds_zdbm) = trim(old.fds_zdbm)) then
        raise exception ''vq_tie:car_entry_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- car_space_park: tb_cl_gdcwb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create or replace function tie_car_space_park_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_space_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_car_space_park_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = ''3'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cl_gdcwb where trim(fds_zdbm) = trim(old.fds_zdbm)) then
        raise exception ''vq_tie:car_space_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- car_card_park: tb_cl_ykblb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create or replace function tie_car_card_park_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_card_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_car_card_park_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = ''3'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cl_ykblb where trim(fds_zdbm) = trim(old.fds_zdbm)) then
        raise exception ''vq_tie:car_card_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- rota_shift: tb_ba_bapbb.fds_bcbm under tb_ba_bcwhb.fds_bcbm, which keeps its parent from being deleted
create or replace function tie_rota_shift_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bcbm) = coalesce(trim(old.fds_bcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:rota_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_rota_shift_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_ba_bapbb where trim(fds_bcbm) = trim(old.fds_bcbm)) then
        raise exception ''vq_tie:rota_shift:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- equipment_parameter: tb_sb_sbjscsb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_parameter_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_parameter:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_accessory: tb_sb_sbfjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_accessory_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_accessory:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_drawing: tb_sb_sbtzb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_drawing_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_drawing:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_plan: tb_sb_sbbyjhb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_plan_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_plan:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_maintenance: tb_sb_sbbyjlb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_maintenance_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_maintenance:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_check: tb_sb_sbbyjcb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_check_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_check:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_running: tb_sb_sbyxsjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_running_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_running:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_reading: tb_sb_sbyxcsb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_reading_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_reading:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_fault: tb_sb_sbgzsjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_fault_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_fault:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_repair: tb_sb_sbwxb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_repair_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_repair:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_patrol: tb_sb_sbxcjlb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_patrol_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_patrol:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- equipment_entry: tb_sb_sbzdb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create or replace function tie_equipment_entry_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sbbm), '''') is null or coalesce(new.fds_zdlx = ''3'', false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sbbm) = coalesce(trim(old.fds_sbbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_entry:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- plan_department: tb_sb_sbbyjhb.fds_bmbm under tb_gy_bmb.fds_bmbm
create or replace function tie_plan_department_save() returns trigger as 'begin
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
        raise exception ''vq_tie:plan_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- check_department: tb_sb_sbbyjcb.fds_bmbm under tb_gy_bmb.fds_bmbm
create or replace function tie_check_department_save() returns trigger as 'begin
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
        raise exception ''vq_tie:check_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- guard_department: tb_bg_ygdab.fds_bmbm under tb_gy_bmb.fds_bmbm
create or replace function tie_guard_department_save() returns trigger as 'begin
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
        raise exception ''vq_tie:guard_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- inspection_guard: tb_ba_gzjcb.fds_ygbm under tb_bg_ygdab.fds_ygbm
create or replace function tie_inspection_guard_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ygbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ygbm) = coalesce(trim(old.fds_ygbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_guard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- training_guard: tb_ba_xlkhb.fds_ygbm under tb_bg_ygdab.fds_ygbm
create or replace function tie_training_guard_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ygbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ygbm) = coalesce(trim(old.fds_ygbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:training_guard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- shift_post: tb_ba_bcwhb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create or replace function tie_shift_post_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:shift_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- rota_post: tb_ba_bapbb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create or replace function tie_rota_post_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:rota_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- inspection_post: tb_ba_gzjcb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create or replace function tie_inspection_post_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- patrol_post: tb_ba_baxlb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create or replace function tie_patrol_post_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:patrol_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- handover_post: tb_ba_jjbjlb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create or replace function tie_handover_post_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zdbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zdbm) = coalesce(trim(old.fds_zdbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:handover_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- patrol_shift: tb_ba_baxlb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create or replace function tie_patrol_shift_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bcbm) = coalesce(trim(old.fds_bcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:patrol_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- handover_shift: tb_ba_jjbjlb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create or replace function tie_handover_shift_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bcbm) = coalesce(trim(old.fds_bcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:handover_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- roster_shift: tb_ba_pbjgb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create or replace function tie_roster_shift_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_bcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_bcbm) = coalesce(trim(old.fds_bcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:roster_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_sb_sbzdb_fds_zdbm on tb_sb_sbzdb (trim(fds_zdbm));
create index if not exists tie_trim_tb_cl_crdjb_fds_zdbm on tb_cl_crdjb (trim(fds_zdbm));
create index if not exists tie_trim_tb_cl_gdcwb_fds_zdbm on tb_cl_gdcwb (trim(fds_zdbm));
create index if not exists tie_trim_tb_cl_ykblb_fds_zdbm on tb_cl_ykblb (trim(fds_zdbm));
create index if not exists tie_trim_tb_ba_bcwhb_fds_bcbm on tb_ba_bcwhb (trim(fds_bcbm));
create index if not exists tie_trim_tb_ba_bapbb_fds_bcbm on tb_ba_bapbb (trim(fds_bcbm));
create index if not exists tie_trim_tb_sb_sbdab_fds_sbbm on tb_sb_sbdab (trim(fds_sbbm));
create index if not exists tie_trim_tb_gy_bmb_fds_bmbm on tb_gy_bmb (trim(fds_bmbm));
create index if not exists tie_trim_tb_bg_ygdab_fds_ygbm on tb_bg_ygdab (trim(fds_ygbm));
create index if not exists tie_trim_tb_gy_xtzdwh_fds_zdbm on tb_gy_xtzdwh (trim(fds_zdbm))
