-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_parameter:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_parameter_save before insert or update of fds_sbbm on tb_sb_sbjscsb
for each row execute function tie_equipment_parameter_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_accessory:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_accessory_save before insert or update of fds_sbbm on tb_sb_sbfjb
for each row execute function tie_equipment_accessory_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_drawing:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_drawing_save before insert or update of fds_sbbm on tb_sb_sbtzb
for each row execute function tie_equipment_drawing_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_plan:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_plan_save before insert or update of fds_sbbm on tb_sb_sbbyjhb
for each row execute function tie_equipment_plan_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_maintenance:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_maintenance_save before insert or update of fds_sbbm on tb_sb_sbbyjlb
for each row execute function tie_equipment_maintenance_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_check:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_check_save before insert or update of fds_sbbm on tb_sb_sbbyjcb
for each row execute function tie_equipment_check_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_running:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_running_save before insert or update of fds_sbbm on tb_sb_sbyxsjb
for each row execute function tie_equipment_running_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_reading:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_reading_save before insert or update of fds_sbbm on tb_sb_sbyxcsb
for each row execute function tie_equipment_reading_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_fault:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_fault_save before insert or update of fds_sbbm on tb_sb_sbgzsjb
for each row execute function tie_equipment_fault_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_repair:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_repair_save before insert or update of fds_sbbm on tb_sb_sbwxb
for each row execute function tie_equipment_repair_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_patrol:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_patrol_save before insert or update of fds_sbbm on tb_sb_sbxcjlb
for each row execute function tie_equipment_patrol_save();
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
    perform 1 from (select 1 from tb_sb_sbdab where fds_sbbm = trim(new.fds_sbbm) for share) held;
    if not found then
        raise exception ''vq_tie:equipment_entry:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_equipment_entry_save before insert or update of fds_sbbm on tb_sb_sbzdb
for each row execute function tie_equipment_entry_save();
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
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:plan_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_plan_department_save before insert or update of fds_bmbm on tb_sb_sbbyjhb
for each row execute function tie_plan_department_save();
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
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:check_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_check_department_save before insert or update of fds_bmbm on tb_sb_sbbyjcb
for each row execute function tie_check_department_save();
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
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:guard_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_guard_department_save before insert or update of fds_bmbm on tb_bg_ygdab
for each row execute function tie_guard_department_save();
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
    perform 1 from (select 1 from tb_bg_ygdab where fds_ygbm = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_guard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_inspection_guard_save before insert or update of fds_ygbm on tb_ba_gzjcb
for each row execute function tie_inspection_guard_save();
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
    perform 1 from (select 1 from tb_bg_ygdab where fds_ygbm = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:training_guard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_training_guard_save before insert or update of fds_ygbm on tb_ba_xlkhb
for each row execute function tie_training_guard_save();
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
    perform 1 from (select 1 from tb_gy_xtzdwh where fds_zdbm = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:shift_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_shift_post_save before insert or update of fds_zdbm on tb_ba_bcwhb
for each row execute function tie_shift_post_save();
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
    perform 1 from (select 1 from tb_gy_xtzdwh where fds_zdbm = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:rota_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_rota_post_save before insert or update of fds_zdbm on tb_ba_bapbb
for each row execute function tie_rota_post_save();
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
    perform 1 from (select 1 from tb_gy_xtzdwh where fds_zdbm = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:inspection_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_inspection_post_save before insert or update of fds_zdbm on tb_ba_gzjcb
for each row execute function tie_inspection_post_save();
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
    perform 1 from (select 1 from tb_gy_xtzdwh where fds_zdbm = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:patrol_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_patrol_post_save before insert or update of fds_zdbm on tb_ba_baxlb
for each row execute function tie_patrol_post_save();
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
    perform 1 from (select 1 from tb_gy_xtzdwh where fds_zdbm = trim(new.fds_zdbm) and (fds_bm = ''040'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:handover_post:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_handover_post_save before insert or update of fds_zdbm on tb_ba_jjbjlb
for each row execute function tie_handover_post_save();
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
    perform 1 from (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:patrol_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_patrol_shift_save before insert or update of fds_bcbm on tb_ba_baxlb
for each row execute function tie_patrol_shift_save();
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
    perform 1 from (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:handover_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_handover_shift_save before insert or update of fds_bcbm on tb_ba_jjbjlb
for each row execute function tie_handover_shift_save();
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
    perform 1 from (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:roster_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_roster_shift_save before insert or update of fds_bcbm on tb_ba_pbjgb
for each row execute function tie_roster_shift_save()
