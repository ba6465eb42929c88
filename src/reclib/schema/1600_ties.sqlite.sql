-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- project_parent: tb_zl_xmb.fds_sssj under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_project_parent_save before insert on tb_zl_xmb
for each row when nullif(trim(new.fds_sssj), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_parent_move before update of fds_sssj on tb_zl_xmb
for each row when nullif(trim(new.fds_sssj), '') is not null and trim(new.fds_sssj) <> coalesce(trim(old.fds_sssj), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_parent_delete before delete on tb_zl_xmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:delete') where exists (select 1 from tb_zl_xmb where fds_sssj = old.fds_xmbm and (fdb_scbs = 0));
end;
create trigger tie_project_parent_softdelete before update of fdb_scbs on tb_zl_xmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_parent:delete') where exists (select 1 from tb_zl_xmb where fds_sssj = old.fds_xmbm and (fdb_scbs = 0));
end;
-- building_project: tb_zl_dlb.fds_xmbm under tb_zl_xmb.fds_xmbm, which keeps its parent from being deleted
create trigger tie_building_project_save before insert on tb_zl_dlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_project_move before update of fds_xmbm on tb_zl_dlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_project_delete before delete on tb_zl_xmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:delete') where exists (select 1 from tb_zl_dlb where fds_xmbm = old.fds_xmbm and (fdb_scbs = 0));
end;
create trigger tie_building_project_softdelete before update of fdb_scbs on tb_zl_xmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_project:delete') where exists (select 1 from tb_zl_dlb where fds_xmbm = old.fds_xmbm and (fdb_scbs = 0));
end;
-- room_building: tb_zl_fczlb.fds_dlbm under tb_zl_dlb.fds_dlbm, which keeps its parent from being deleted
create trigger tie_room_building_save before insert on tb_zl_fczlb
for each row when nullif(trim(new.fds_dlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:save') where not exists (select 1 from tb_zl_dlb where fds_dlbm = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_building_move before update of fds_dlbm on tb_zl_fczlb
for each row when nullif(trim(new.fds_dlbm), '') is not null and trim(new.fds_dlbm) <> coalesce(trim(old.fds_dlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:save') where not exists (select 1 from tb_zl_dlb where fds_dlbm = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_building_delete before delete on tb_zl_dlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:delete') where exists (select 1 from tb_zl_fczlb where fds_dlbm = old.fds_dlbm and (fdb_scbs = 0));
end;
create trigger tie_room_building_softdelete before update of fdb_scbs on tb_zl_dlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_building:delete') where exists (select 1 from tb_zl_fczlb where fds_dlbm = old.fds_dlbm and (fdb_scbs = 0));
end;
-- project_developer: tb_zl_xmb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create trigger tie_project_developer_save before insert on tb_zl_xmb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:save') where not exists (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_developer_move before update of fds_kfsbm on tb_zl_xmb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and trim(new.fds_kfsbm) <> coalesce(trim(old.fds_kfsbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:save') where not exists (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_developer_delete before delete on tb_zl_kfsb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:delete') where exists (select 1 from tb_zl_xmb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0));
end;
create trigger tie_project_developer_softdelete before update of fdb_scbs on tb_zl_kfsb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_developer:delete') where exists (select 1 from tb_zl_xmb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0));
end;
-- building_developer: tb_zl_dlb.fds_kfsbm under tb_zl_kfsb.fds_kfsbm, which keeps its parent from being deleted
create trigger tie_building_developer_save before insert on tb_zl_dlb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:save') where not exists (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_developer_move before update of fds_kfsbm on tb_zl_dlb
for each row when nullif(trim(new.fds_kfsbm), '') is not null and trim(new.fds_kfsbm) <> coalesce(trim(old.fds_kfsbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:save') where not exists (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_building_developer_delete before delete on tb_zl_kfsb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:delete') where exists (select 1 from tb_zl_dlb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0));
end;
create trigger tie_building_developer_softdelete before update of fdb_scbs on tb_zl_kfsb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:building_developer:delete') where exists (select 1 from tb_zl_dlb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0));
end;
-- operator_department: tb_gy_czyb.fds_bmbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create trigger tie_operator_department_save before insert on tb_gy_czyb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_operator_department_move before update of fds_bmbm on tb_gy_czyb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_operator_department_delete before delete on tb_gy_bmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:delete') where exists (select 1 from tb_gy_czyb where fds_bmbm = old.fds_bmbm and (fdb_scbs = 0));
end;
create trigger tie_operator_department_softdelete before update of fdb_scbs on tb_gy_bmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:operator_department:delete') where exists (select 1 from tb_gy_czyb where fds_bmbm = old.fds_bmbm and (fdb_scbs = 0));
end;
-- department_parent: tb_gy_bmb.fds_sjbm under tb_gy_bmb.fds_bmbm, which keeps its parent from being deleted
create trigger tie_department_parent_save before insert on tb_gy_bmb
for each row when nullif(trim(new.fds_sjbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_department_parent_move before update of fds_sjbm on tb_gy_bmb
for each row when nullif(trim(new.fds_sjbm), '') is not null and trim(new.fds_sjbm) <> coalesce(trim(old.fds_sjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_department_parent_delete before delete on tb_gy_bmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:delete') where exists (select 1 from tb_gy_bmb where fds_sjbm = old.fds_bmbm and (fdb_scbs = 0));
end;
create trigger tie_department_parent_softdelete before update of fdb_scbs on tb_gy_bmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:department_parent:delete') where exists (select 1 from tb_gy_bmb where fds_sjbm = old.fds_bmbm and (fdb_scbs = 0));
end
