-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receivable_room: tb_cw_ysmxb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_receivable_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:receivable_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receivable_room_save before insert or update of fds_fcbm on tb_cw_ysmxb
for each row execute function tie_receivable_room_save();
-- receivable_item: tb_cw_ysmxb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create or replace function tie_receivable_item_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receivable_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receivable_item_save before insert or update of fds_ejfybm on tb_cw_ysmxb
for each row execute function tie_receivable_item_save();
create or replace function tie_receivable_item_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_cw_ysmxb where fds_ejfybm = old.fds_ejfybm) then
        raise exception ''vq_tie:receivable_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_receivable_item_delete before delete or update of fdb_scbs on tb_zl_ejfyb
for each row execute function tie_receivable_item_delete();
-- reading_room: tb_cw_cbjlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_reading_room_save() returns trigger as 'begin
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
        raise exception ''vq_tie:reading_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_reading_room_save before insert or update of fds_fcbm on tb_cw_cbjlb
for each row execute function tie_reading_room_save();
-- reading_item: tb_cw_cbjlb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create or replace function tie_reading_item_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:reading_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_reading_item_save before insert or update of fds_ejfybm on tb_cw_cbjlb
for each row execute function tie_reading_item_save();
-- receivable_event: tb_cw_ysmxb.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm
create or replace function tie_receivable_event_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zlmxbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zlmxbm) = coalesce(trim(old.fds_zlmxbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receivable_event:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receivable_event_save before insert or update of fds_zlmxbm on tb_cw_ysmxb
for each row execute function tie_receivable_event_save();
-- meter_project: tb_cw_zbdyb.fds_xmbm under tb_zl_xmb.fds_xmbm
create or replace function tie_meter_project_save() returns trigger as 'begin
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
        raise exception ''vq_tie:meter_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_meter_project_save before insert or update of fds_xmbm on tb_cw_zbdyb
for each row execute function tie_meter_project_save();
-- receipt_room: tb_cw_skzd.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_receipt_room_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fcbm), '''') is null or coalesce(new.fds_sjzt = ''1'', false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fcbm) = coalesce(trim(old.fds_fcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receipt_room_save before insert or update of fds_fcbm on tb_cw_skzd
for each row execute function tie_receipt_room_save();
-- receipt_line_item: tb_cw_skmx.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create or replace function tie_receipt_line_item_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null or coalesce(new.fdn_mxje <= 0, false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receipt_line_item_save before insert or update of fds_ejfybm on tb_cw_skmx
for each row execute function tie_receipt_line_item_save();
create or replace function tie_receipt_line_item_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_cw_skmx where fds_ejfybm = old.fds_ejfybm) then
        raise exception ''vq_tie:receipt_line_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_receipt_line_item_delete before delete or update of fdb_scbs on tb_zl_ejfyb
for each row execute function tie_receipt_line_item_delete()
