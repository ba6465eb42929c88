-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- item_category: tb_zl_ejfyb.fds_yjfybm under tb_zl_yjfyb.fds_yjfybm, which keeps its parent from being deleted
create or replace function tie_item_category_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_yjfybm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_yjfybm) = coalesce(trim(old.fds_yjfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_yjfyb where fds_yjfybm = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:item_category:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_item_category_save before insert or update of fds_yjfybm on tb_zl_ejfyb
for each row execute function tie_item_category_save();
create or replace function tie_item_category_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_ejfyb where fds_yjfybm = old.fds_yjfybm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:item_category:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_item_category_delete before delete or update of fdb_scbs on tb_zl_yjfyb
for each row execute function tie_item_category_delete();
-- sub_meter: tb_cw_zbdyb.fds_sjbm under tb_cw_zbdyb.fds_zbbm, which keeps its parent from being deleted
create or replace function tie_sub_meter_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_sjbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_sjbm) = coalesce(trim(old.fds_sjbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_sjbm) for share) held;
    if not found then
        raise exception ''vq_tie:sub_meter:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_sub_meter_save before insert or update of fds_sjbm on tb_cw_zbdyb
for each row execute function tie_sub_meter_save();
create or replace function tie_sub_meter_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_zbdyb where fds_sjbm = old.fds_zbbm) then
        raise exception ''vq_tie:sub_meter:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_sub_meter_delete before delete on tb_cw_zbdyb
for each row execute function tie_sub_meter_delete();
-- meter_reading: tb_cw_zbdsb.fds_zbbm, fds_xmbm under tb_cw_zbdyb.fds_zbbm, fds_xmbm, which keeps its parent from being deleted
create or replace function tie_meter_reading_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zbbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zbbm) = coalesce(trim(old.fds_zbbm), '''') and coalesce(trim(new.fds_xmbm), '''') = coalesce(trim(old.fds_xmbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_zbbm) and fds_xmbm = trim(new.fds_xmbm) for share) held;
    if not found then
        raise exception ''vq_tie:meter_reading:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_meter_reading_save before insert or update of fds_zbbm, fds_xmbm on tb_cw_zbdsb
for each row execute function tie_meter_reading_save();
create or replace function tie_meter_reading_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_zbdsb where fds_zbbm = old.fds_zbbm and fds_xmbm = old.fds_xmbm) then
        raise exception ''vq_tie:meter_reading:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_meter_reading_delete before delete on tb_cw_zbdyb
for each row execute function tie_meter_reading_delete()
