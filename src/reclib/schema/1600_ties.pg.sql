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
    perform 1 from (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_sssj) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:project_parent:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_project_parent_save before insert or update of fds_sssj on tb_zl_xmb
for each row execute function tie_project_parent_save();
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
    if exists (select 1 from tb_zl_xmb where fds_sssj = old.fds_xmbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:project_parent:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_project_parent_delete before delete or update of fdb_scbs on tb_zl_xmb
for each row execute function tie_project_parent_delete();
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
    perform 1 from (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:building_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_building_project_save before insert or update of fds_xmbm on tb_zl_dlb
for each row execute function tie_building_project_save();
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
    if exists (select 1 from tb_zl_dlb where fds_xmbm = old.fds_xmbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:building_project:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_building_project_delete before delete or update of fdb_scbs on tb_zl_xmb
for each row execute function tie_building_project_delete();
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
    perform 1 from (select 1 from tb_zl_dlb where fds_dlbm = trim(new.fds_dlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:room_building:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_room_building_save before insert or update of fds_dlbm on tb_zl_fczlb
for each row execute function tie_room_building_save();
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
    if exists (select 1 from tb_zl_fczlb where fds_dlbm = old.fds_dlbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_building:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_room_building_delete before delete or update of fdb_scbs on tb_zl_dlb
for each row execute function tie_room_building_delete();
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
    perform 1 from (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:project_developer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_project_developer_save before insert or update of fds_kfsbm on tb_zl_xmb
for each row execute function tie_project_developer_save();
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
    if exists (select 1 from tb_zl_xmb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:project_developer:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_project_developer_delete before delete or update of fdb_scbs on tb_zl_kfsb
for each row execute function tie_project_developer_delete();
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
    perform 1 from (select 1 from tb_zl_kfsb where fds_kfsbm = trim(new.fds_kfsbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:building_developer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_building_developer_save before insert or update of fds_kfsbm on tb_zl_dlb
for each row execute function tie_building_developer_save();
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
    if exists (select 1 from tb_zl_dlb where fds_kfsbm = old.fds_kfsbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:building_developer:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_building_developer_delete before delete or update of fdb_scbs on tb_zl_kfsb
for each row execute function tie_building_developer_delete();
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
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:operator_department:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_operator_department_save before insert or update of fds_bmbm on tb_gy_czyb
for each row execute function tie_operator_department_save();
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
    if exists (select 1 from tb_gy_czyb where fds_bmbm = old.fds_bmbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:operator_department:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_operator_department_delete before delete or update of fdb_scbs on tb_gy_bmb
for each row execute function tie_operator_department_delete();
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
    perform 1 from (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_sjbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:department_parent:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_department_parent_save before insert or update of fds_sjbm on tb_gy_bmb
for each row execute function tie_department_parent_save();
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
    if exists (select 1 from tb_gy_bmb where fds_sjbm = old.fds_bmbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:department_parent:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_department_parent_delete before delete or update of fdb_scbs on tb_gy_bmb
for each row execute function tie_department_parent_delete()
