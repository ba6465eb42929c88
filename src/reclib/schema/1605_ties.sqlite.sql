-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_project_parent_save;
drop trigger if exists tie_project_parent_move;
drop trigger if exists tie_project_parent_delete;
drop trigger if exists tie_project_parent_softdelete;
-- project_parent: tb_zl_xmb.fds_sssj under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_project_parent_save before insert on tb_zl_xmb
for each row when nullif(trim(new.fds_sssj), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_parent_move before update of fds_sssj on tb_zl_xmb
for each row when nullif(trim(new.fds_sssj), '') is not null and trim(new.fds_sssj) <> coalesce(trim(old.fds_sssj), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_parent_delete before delete on tb_zl_xmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:delete') where exists (select 1 from tb_zl_xmb where trim(fds_sssj) = trim(old.fds_xmbm) and (fdb_scbs = 0));
end;
create trigger tie_project_parent_softdelete before update of fdb_scbs on tb_zl_xmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:delete') where exists (select 1 from tb_zl_xmb where trim(fds_sssj) = trim(old.fds_xmbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_building_project_save;
drop trigger if exists tie_building_project_move;
drop trigger if exists tie_building_project_delete;
drop trigger if exists tie_building_project_softdelete;
-- building_project: tb_zl_dlb.fds_xmbm under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_building_project_save before insert on tb_zl_dlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_project_move before update of fds_xmbm on tb_zl_dlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_project_delete before delete on tb_zl_xmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:delete') where exists (select 1 from tb_zl_dlb where trim(fds_xmbm) = trim(old.fds_xmbm) and (fdb_scbs = 0));
end;
create trigger tie_building_project_softdelete before update of fdb_scbs on tb_zl_xmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:delete') where exists (select 1 from tb_zl_dlb where trim(fds_xmbm) = trim(old.fds_xmbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_room_building_save;
drop trigger if exists tie_room_building_move;
drop trigger if exists tie_room_building_delete;
drop trigger if exists tie_room_building_softdelete;
-- room_building: tb_zl_fczlb.fds_dlbm under tb_zl_dlb.fds_dlbm, which keeps its parent from being deleted
create trigger tie_room_building_save before insert on tb_zl_fczlb
for each row when nullif(trim(new.fds_dlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:save') where not exists (select 1 from tb_zl_dlb where trim(fds_dlbm) = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_building_move before update of fds_dlbm on tb_zl_fczlb
for each row when nullif(trim(new.fds_dlbm), '') is not null and trim(new.fds_dlbm) <> coalesce(trim(old.fds_dlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:save') where not exists (select 1 from tb_zl_dlb where trim(fds_dlbm) = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_building_delete before delete on tb_zl_dlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:delete') where exists (select 1 from tb_zl_fczlb where trim(fds_dlbm) = trim(old.fds_dlbm) and (fdb_scbs = 0));
end;
create trigger tie_room_building_softdelete before update of fdb_scbs on tb_zl_dlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:delete') where exists (select 1 from tb_zl_fczlb where trim(fds_dlbm) = trim(old.fds_dlbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_project_developer_save;
drop trigger if exists tie_project_developer_move;
drop trigger if exists tie_project_developer_delete;
drop trigger if exists tie_project_developer_softdelete;
-- project_developer: tb_zl_xmb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create trigger tie_project_developer_save before insert on tb_zl_xmb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:save') where not exists (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_developer_move before update of fds_kfsbm on tb_zl_xmb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and trim(new.fds_kfsbm) <> coalesce(trim(old.fds_kfsbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:save') where not exists (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_developer_delete before delete on tb_zl_kfsb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:delete') where exists (select 1 from tb_zl_xmb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0));
end;
create trigger tie_project_developer_softdelete before update of fdb_scbs on tb_zl_kfsb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:delete') where exists (select 1 from tb_zl_xmb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_building_developer_save;
drop trigger if exists tie_building_developer_move;
drop trigger if exists tie_building_developer_delete;
drop trigger if exists tie_building_developer_softdelete;
-- building_developer: tb_zl_dlb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create trigger tie_building_developer_save before insert on tb_zl_dlb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:save') where not exists (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_developer_move before update of fds_kfsbm on tb_zl_dlb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and trim(new.fds_kfsbm) <> coalesce(trim(old.fds_kfsbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:save') where not exists (select 1 from tb_zl_kfsb where trim(fds_kfsbm) = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_developer_delete before delete on tb_zl_kfsb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:delete') where exists (select 1 from tb_zl_dlb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0));
end;
create trigger tie_building_developer_softdelete before update of fdb_scbs on tb_zl_kfsb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:delete') where exists (select 1 from tb_zl_dlb where trim(fds_kfsbm) = trim(old.fds_kfsbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_operator_department_save;
drop trigger if exists tie_operator_department_move;
drop trigger if exists tie_operator_department_delete;
drop trigger if exists tie_operator_department_softdelete;
-- operator_department: tb_gy_czyb.fds_bmbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create trigger tie_operator_department_save before insert on tb_gy_czyb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_operator_department_move before update of fds_bmbm on tb_gy_czyb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_operator_department_delete before delete on tb_gy_bmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:delete') where exists (select 1 from tb_gy_czyb where trim(fds_bmbm) = trim(old.fds_bmbm) and (fdb_scbs = 0));
end;
create trigger tie_operator_department_softdelete before update of fdb_scbs on tb_gy_bmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:delete') where exists (select 1 from tb_gy_czyb where trim(fds_bmbm) = trim(old.fds_bmbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_department_parent_save;
drop trigger if exists tie_department_parent_move;
drop trigger if exists tie_department_parent_delete;
drop trigger if exists tie_department_parent_softdelete;
-- department_parent: tb_gy_bmb.fds_sjbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create trigger tie_department_parent_save before insert on tb_gy_bmb
for each row when nullif(trim(new.fds_sjbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_department_parent_move before update of fds_sjbm on tb_gy_bmb
for each row when nullif(trim(new.fds_sjbm), '') is not null and trim(new.fds_sjbm) <> coalesce(trim(old.fds_sjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_department_parent_delete before delete on tb_gy_bmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:delete') where exists (select 1 from tb_gy_bmb where trim(fds_sjbm) = trim(old.fds_bmbm) and (fdb_scbs = 0));
end;
create trigger tie_department_parent_softdelete before update of fdb_scbs on tb_gy_bmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:delete') where exists (select 1 from tb_gy_bmb where trim(fds_sjbm) = trim(old.fds_bmbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_room_type_save;
drop trigger if exists tie_room_type_move;
drop trigger if exists tie_room_type_delete;
drop trigger if exists tie_room_type_softdelete;
-- room_type: tb_zl_fczlb.fds_wylx under tb_zl_wylxb.fds_lxbm, which keeps its parent from being deleted
create trigger tie_room_type_save before insert on tb_zl_fczlb
for each row when nullif(trim(new.fds_wylx), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:save') where not exists (select 1 from tb_zl_wylxb where trim(fds_lxbm) = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_type_move before update of fds_wylx on tb_zl_fczlb
for each row when nullif(trim(new.fds_wylx), '') is not null and trim(new.fds_wylx) <> coalesce(trim(old.fds_wylx), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:save') where not exists (select 1 from tb_zl_wylxb where trim(fds_lxbm) = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_type_delete before delete on tb_zl_wylxb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:delete') where exists (select 1 from tb_zl_fczlb where trim(fds_wylx) = trim(old.fds_lxbm) and (fdb_scbs = 0));
end;
create trigger tie_room_type_softdelete before update of fdb_scbs on tb_zl_wylxb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:delete') where exists (select 1 from tb_zl_fczlb where trim(fds_wylx) = trim(old.fds_lxbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_room_resident_save;
drop trigger if exists tie_room_resident_move;
drop trigger if exists tie_room_resident_delete;
drop trigger if exists tie_room_resident_softdelete;
-- room_resident: tb_zl_rzdjb.fds_fcbm under tb_zl_fczlb.fds_fcbm, which keeps its parent from being deleted
create trigger tie_room_resident_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_resident_move before update of fds_fcbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_resident_delete before delete on tb_zl_fczlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:delete') where exists (select 1 from tb_zl_rzdjb where trim(fds_fcbm) = trim(old.fds_fcbm) and (fdb_scbs = 0));
end;
create trigger tie_room_resident_softdelete before update of fdb_scbs on tb_zl_fczlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:delete') where exists (select 1 from tb_zl_rzdjb where trim(fds_fcbm) = trim(old.fds_fcbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_start_reading_room_save;
drop trigger if exists tie_start_reading_room_move;
-- start_reading_room: tb_zl_cbdsb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_start_reading_room_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_room_move before update of fds_fcbm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_account_customer_save;
drop trigger if exists tie_account_customer_move;
-- account_customer: tb_zl_khzhb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_account_customer_save before insert on tb_zl_khzhb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:account_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_account_customer_move before update of fds_khbm on tb_zl_khzhb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:account_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_start_reading_customer_save;
drop trigger if exists tie_start_reading_customer_move;
-- start_reading_customer: tb_zl_cbdsb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_start_reading_customer_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_customer_move before update of fds_khbm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_fee_row_room_save;
drop trigger if exists tie_fee_row_room_move;
-- fee_row_room: tb_zl_fcfyb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_fee_row_room_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_room_move before update of fds_fcbm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_inspection_registration_save;
drop trigger if exists tie_inspection_registration_move;
-- inspection_registration: tb_zl_rzyfb.fds_fcbm under tb_zl_rzdjb.fds_djbh
create trigger tie_inspection_registration_save before insert on tb_zl_rzyfb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_registration:save') where not exists (select 1 from tb_zl_rzdjb where trim(fds_djbh) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_inspection_registration_move before update of fds_fcbm on tb_zl_rzyfb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_registration:save') where not exists (select 1 from tb_zl_rzdjb where trim(fds_djbh) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_parcel_project_save;
drop trigger if exists tie_parcel_project_move;
-- parcel_project: tb_zl_cqzlb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_parcel_project_save before insert on tb_zl_cqzlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:parcel_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_parcel_project_move before update of fds_xmbm on tb_zl_cqzlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:parcel_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_registration_lease_save;
drop trigger if exists tie_registration_lease_move;
drop trigger if exists tie_registration_lease_delete;
drop trigger if exists tie_registration_lease_softdelete;
-- registration_lease: tb_zl_rzdjb.fds_zlbm under tb_zl_zljlb.fds_zlbm, which keeps its parent from being deleted
create trigger tie_registration_lease_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:save') where not exists (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_lease_move before update of fds_zlbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and trim(new.fds_zlbm) <> coalesce(trim(old.fds_zlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:save') where not exists (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_lease_delete before delete on tb_zl_zljlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:delete') where exists (select 1 from tb_zl_rzdjb where trim(fds_zlbm) = trim(old.fds_zlbm) and (fdb_scbs = 0));
end;
create trigger tie_registration_lease_softdelete before update of fdb_scbs on tb_zl_zljlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:delete') where exists (select 1 from tb_zl_rzdjb where trim(fds_zlbm) = trim(old.fds_zlbm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_post_department_save;
drop trigger if exists tie_post_department_move;
-- post_department: tb_gy_bmgwb.fds_bmbm under tb_gy_bmb.fds_bmbm
create trigger tie_post_department_save before insert on tb_gy_bmgwb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:post_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_post_department_move before update of fds_bmbm on tb_gy_bmgwb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:post_department:save') where not exists (select 1 from tb_gy_bmb where trim(fds_bmbm) = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_lease_room_save;
drop trigger if exists tie_lease_room_move;
-- lease_room: tb_zl_zljlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_lease_room_save before insert on tb_zl_zljlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_lease_room_move before update of fds_fcbm on tb_zl_zljlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_lease_customer_save;
drop trigger if exists tie_lease_customer_move;
-- lease_customer: tb_zl_zljlb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_lease_customer_save before insert on tb_zl_zljlb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_lease_customer_move before update of fds_khbm on tb_zl_zljlb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_registration_customer_save;
drop trigger if exists tie_registration_customer_move;
-- registration_customer: tb_zl_rzdjb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_registration_customer_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_customer_move before update of fds_khbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_customer:save') where not exists (select 1 from tb_zl_khdab where trim(fds_khbm) = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_facility_room_save;
drop trigger if exists tie_facility_room_move;
-- facility_room: tb_zl_fsssb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_facility_room_save before insert on tb_zl_fsssb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:facility_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_facility_room_move before update of fds_fcbm on tb_zl_fsssb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:facility_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_project_grant_save;
drop trigger if exists tie_project_grant_move;
-- project_grant: tb_gy_xmsqb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_project_grant_save before insert on tb_gy_xmsqb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_grant:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_grant_move before update of fds_xmbm on tb_gy_xmsqb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_grant:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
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
