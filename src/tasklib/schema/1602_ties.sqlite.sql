-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_car_entry_park_save;
drop trigger if exists tie_car_entry_park_move;
drop trigger if exists tie_car_entry_park_delete;
drop trigger if exists tie_car_entry_park_softdelete;
-- car_entry_park: tb_cl_crdjb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_entry_park_save before insert on tb_cl_crdjb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_entry_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_entry_park_move before update of fds_zdbm on tb_cl_crdjb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_entry_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_entry_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_entry_park:delete') where exists (select 1 from tb_cl_crdjb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
create trigger tie_car_entry_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_entry_park:delete') where exists (select 1 from tb_cl_crdjb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
drop trigger if exists tie_car_space_park_save;
drop trigger if exists tie_car_space_park_move;
drop trigger if exists tie_car_space_park_delete;
drop trigger if exists tie_car_space_park_softdelete;
-- car_space_park: tb_cl_gdcwb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_space_park_save before insert on tb_cl_gdcwb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_space_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_space_park_move before update of fds_zdbm on tb_cl_gdcwb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_space_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_space_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_space_park:delete') where exists (select 1 from tb_cl_gdcwb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
create trigger tie_car_space_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_space_park:delete') where exists (select 1 from tb_cl_gdcwb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
drop trigger if exists tie_car_card_park_save;
drop trigger if exists tie_car_card_park_move;
drop trigger if exists tie_car_card_park_delete;
drop trigger if exists tie_car_card_park_softdelete;
-- car_card_park: tb_cl_ykblb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_card_park_save before insert on tb_cl_ykblb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_card_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_card_park_move before update of fds_zdbm on tb_cl_ykblb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_card_park:save') where not exists (select 1 from tb_sb_sbzdb where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_card_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_card_park:delete') where exists (select 1 from tb_cl_ykblb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
create trigger tie_car_card_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_card_park:delete') where exists (select 1 from tb_cl_ykblb where trim(fds_zdbm) = trim(old.fds_zdbm));
end;
drop trigger if exists tie_rota_shift_save;
drop trigger if exists tie_rota_shift_move;
drop trigger if exists tie_rota_shift_delete;
-- rota_shift: tb_ba_bapbb.fds_bcbm under tb_ba_bcwhb.fds_bcbm, which keeps its parent from being deleted
create trigger tie_rota_shift_save before insert on tb_ba_bapbb
for each row when nullif(trim(new.fds_bcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
create trigger tie_rota_shift_move before update of fds_bcbm on tb_ba_bapbb
for each row when nullif(trim(new.fds_bcbm), '') is not null and trim(new.fds_bcbm) <> coalesce(trim(old.fds_bcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
create trigger tie_rota_shift_delete before delete on tb_ba_bcwhb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:delete') where exists (select 1 from tb_ba_bapbb where trim(fds_bcbm) = trim(old.fds_bcbm));
end;
drop trigger if exists tie_equipment_parameter_save;
drop trigger if exists tie_equipment_parameter_move;
-- equipment_parameter: tb_sb_sbjscsb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_parameter_save before insert on tb_sb_sbjscsb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_parameter:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_parameter_move before update of fds_sbbm on tb_sb_sbjscsb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_parameter:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_accessory_save;
drop trigger if exists tie_equipment_accessory_move;
-- equipment_accessory: tb_sb_sbfjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_accessory_save before insert on tb_sb_sbfjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_accessory:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_accessory_move before update of fds_sbbm on tb_sb_sbfjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_accessory:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_drawing_save;
drop trigger if exists tie_equipment_drawing_move;
-- equipment_drawing: tb_sb_sbtzb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_drawing_save before insert on tb_sb_sbtzb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_drawing:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_drawing_move before update of fds_sbbm on tb_sb_sbtzb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_drawing:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_plan_save;
drop trigger if exists tie_equipment_plan_move;
-- equipment_plan: tb_sb_sbbyjhb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_plan_save before insert on tb_sb_sbbyjhb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_plan:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_plan_move before update of fds_sbbm on tb_sb_sbbyjhb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_plan:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_maintenance_save;
drop trigger if exists tie_equipment_maintenance_move;
-- equipment_maintenance: tb_sb_sbbyjlb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_maintenance_save before insert on tb_sb_sbbyjlb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_maintenance:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_maintenance_move before update of fds_sbbm on tb_sb_sbbyjlb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_maintenance:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_check_save;
drop trigger if exists tie_equipment_check_move;
-- equipment_check: tb_sb_sbbyjcb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_check_save before insert on tb_sb_sbbyjcb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_check:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_check_move before update of fds_sbbm on tb_sb_sbbyjcb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_check:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_running_save;
drop trigger if exists tie_equipment_running_move;
-- equipment_running: tb_sb_sbyxsjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_running_save before insert on tb_sb_sbyxsjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_running:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_running_move before update of fds_sbbm on tb_sb_sbyxsjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_running:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_reading_save;
drop trigger if exists tie_equipment_reading_move;
-- equipment_reading: tb_sb_sbyxcsb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_reading_save before insert on tb_sb_sbyxcsb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_reading:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_reading_move before update of fds_sbbm on tb_sb_sbyxcsb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_reading:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_fault_save;
drop trigger if exists tie_equipment_fault_move;
-- equipment_fault: tb_sb_sbgzsjb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_fault_save before insert on tb_sb_sbgzsjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_fault:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_fault_move before update of fds_sbbm on tb_sb_sbgzsjb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_fault:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_repair_save;
drop trigger if exists tie_equipment_repair_move;
-- equipment_repair: tb_sb_sbwxb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_repair_save before insert on tb_sb_sbwxb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_repair:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_repair_move before update of fds_sbbm on tb_sb_sbwxb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_repair:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_patrol_save;
drop trigger if exists tie_equipment_patrol_move;
-- equipment_patrol: tb_sb_sbxcjlb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_patrol_save before insert on tb_sb_sbxcjlb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_patrol:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_patrol_move before update of fds_sbbm on tb_sb_sbxcjlb
for each row when nullif(trim(new.fds_sbbm), '') is not null and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_patrol:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_equipment_entry_save;
drop trigger if exists tie_equipment_entry_move;
-- equipment_entry: tb_sb_sbzdb.fds_sbbm under tb_sb_sbdab.fds_sbbm
create trigger tie_equipment_entry_save before insert on tb_sb_sbzdb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not coalesce(new.fds_zdlx = '3', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_entry:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
create trigger tie_equipment_entry_move before update of fds_sbbm on tb_sb_sbzdb
for each row when nullif(trim(new.fds_sbbm), '') is not null and not coalesce(new.fds_zdlx = '3', 0) and trim(new.fds_sbbm) <> coalesce(trim(old.fds_sbbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:equipment_entry:save') where not exists (select 1 from tb_sb_sbdab where trim(fds_sbbm) = trim(new.fds_sbbm));
end;
drop trigger if exists tie_plan_department_save;
drop trigger if exists tie_plan_department_move;
-- plan_department: tb_sb_sbbyjhb.fds_bmbm under tb_gy_bmb.fds_bmbm
create trigger tie_plan_department_save before insert on tb_sb_sbbyjhb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_plan_department_move before update of fds_bmbm on tb_sb_sbbyjhb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:plan_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_check_department_save;
drop trigger if exists tie_check_department_move;
-- check_department: tb_sb_sbbyjcb.fds_bmbm under tb_gy_bmb.fds_bmbm
create trigger tie_check_department_save before insert on tb_sb_sbbyjcb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:check_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_check_department_move before update of fds_bmbm on tb_sb_sbbyjcb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:check_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_guard_department_save;
drop trigger if exists tie_guard_department_move;
-- guard_department: tb_bg_ygdab.fds_bmbm under tb_gy_bmb.fds_bmbm
create trigger tie_guard_department_save before insert on tb_bg_ygdab
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:guard_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_guard_department_move before update of fds_bmbm on tb_bg_ygdab
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:guard_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_inspection_guard_save;
drop trigger if exists tie_inspection_guard_move;
-- inspection_guard: tb_ba_gzjcb.fds_ygbm under tb_bg_ygdab.fds_ygbm
create trigger tie_inspection_guard_save before insert on tb_ba_gzjcb
for each row when nullif(trim(new.fds_ygbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_guard:save') where not exists (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_inspection_guard_move before update of fds_ygbm on tb_ba_gzjcb
for each row when nullif(trim(new.fds_ygbm), '') is not null and trim(new.fds_ygbm) <> coalesce(trim(old.fds_ygbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_guard:save') where not exists (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_training_guard_save;
drop trigger if exists tie_training_guard_move;
-- training_guard: tb_ba_xlkhb.fds_ygbm under tb_bg_ygdab.fds_ygbm
create trigger tie_training_guard_save before insert on tb_ba_xlkhb
for each row when nullif(trim(new.fds_ygbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:training_guard:save') where not exists (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_training_guard_move before update of fds_ygbm on tb_ba_xlkhb
for each row when nullif(trim(new.fds_ygbm), '') is not null and trim(new.fds_ygbm) <> coalesce(trim(old.fds_ygbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:training_guard:save') where not exists (select 1 from tb_bg_ygdab where trim(fds_ygbm) = trim(new.fds_ygbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_shift_post_save;
drop trigger if exists tie_shift_post_move;
-- shift_post: tb_ba_bcwhb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create trigger tie_shift_post_save before insert on tb_ba_bcwhb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:shift_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_shift_post_move before update of fds_zdbm on tb_ba_bcwhb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:shift_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_rota_post_save;
drop trigger if exists tie_rota_post_move;
-- rota_post: tb_ba_bapbb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create trigger tie_rota_post_save before insert on tb_ba_bapbb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_rota_post_move before update of fds_zdbm on tb_ba_bapbb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_inspection_post_save;
drop trigger if exists tie_inspection_post_move;
-- inspection_post: tb_ba_gzjcb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create trigger tie_inspection_post_save before insert on tb_ba_gzjcb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_inspection_post_move before update of fds_zdbm on tb_ba_gzjcb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_patrol_post_save;
drop trigger if exists tie_patrol_post_move;
-- patrol_post: tb_ba_baxlb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create trigger tie_patrol_post_save before insert on tb_ba_baxlb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:patrol_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_patrol_post_move before update of fds_zdbm on tb_ba_baxlb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:patrol_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_handover_post_save;
drop trigger if exists tie_handover_post_move;
-- handover_post: tb_ba_jjbjlb.fds_zdbm under tb_gy_xtzdwh.fds_zdbm
create trigger tie_handover_post_save before insert on tb_ba_jjbjlb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:handover_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_handover_post_move before update of fds_zdbm on tb_ba_jjbjlb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:handover_post:save') where not exists (select 1 from tb_gy_xtzdwh where trim(fds_zdbm) = trim(new.fds_zdbm) and (fds_bm = '040') and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_patrol_shift_save;
drop trigger if exists tie_patrol_shift_move;
-- patrol_shift: tb_ba_baxlb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create trigger tie_patrol_shift_save before insert on tb_ba_baxlb
for each row when nullif(trim(new.fds_bcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:patrol_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
create trigger tie_patrol_shift_move before update of fds_bcbm on tb_ba_baxlb
for each row when nullif(trim(new.fds_bcbm), '') is not null and trim(new.fds_bcbm) <> coalesce(trim(old.fds_bcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:patrol_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
drop trigger if exists tie_handover_shift_save;
drop trigger if exists tie_handover_shift_move;
-- handover_shift: tb_ba_jjbjlb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create trigger tie_handover_shift_save before insert on tb_ba_jjbjlb
for each row when nullif(trim(new.fds_bcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:handover_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
create trigger tie_handover_shift_move before update of fds_bcbm on tb_ba_jjbjlb
for each row when nullif(trim(new.fds_bcbm), '') is not null and trim(new.fds_bcbm) <> coalesce(trim(old.fds_bcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:handover_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
drop trigger if exists tie_roster_shift_save;
drop trigger if exists tie_roster_shift_move;
-- roster_shift: tb_ba_pbjgb.fds_bcbm under tb_ba_bcwhb.fds_bcbm
create trigger tie_roster_shift_save before insert on tb_ba_pbjgb
for each row when nullif(trim(new.fds_bcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:roster_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
create trigger tie_roster_shift_move before update of fds_bcbm on tb_ba_pbjgb
for each row when nullif(trim(new.fds_bcbm), '') is not null and trim(new.fds_bcbm) <> coalesce(trim(old.fds_bcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:roster_shift:save') where not exists (select 1 from tb_ba_bcwhb where trim(fds_bcbm) = trim(new.fds_bcbm));
end;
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
