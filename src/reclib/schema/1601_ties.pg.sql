-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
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
    perform 1 from (select 1 from tb_zl_wylxb where fds_lxbm = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:room_type:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_room_type_save before insert or update of fds_wylx on tb_zl_fczlb
for each row execute function tie_room_type_save();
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
    if exists (select 1 from tb_zl_fczlb where fds_wylx = old.fds_lxbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_type:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_room_type_delete before delete or update of fdb_scbs on tb_zl_wylxb
for each row execute function tie_room_type_delete();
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
    perform 1 from (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:room_resident:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_room_resident_save before insert or update of fds_fcbm on tb_zl_rzdjb
for each row execute function tie_room_resident_save();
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
    if exists (select 1 from tb_zl_rzdjb where fds_fcbm = old.fds_fcbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:room_resident:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_room_resident_delete before delete or update of fdb_scbs on tb_zl_fczlb
for each row execute function tie_room_resident_delete()
