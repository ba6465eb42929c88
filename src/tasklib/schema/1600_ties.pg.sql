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
    perform 1 from (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_entry_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_car_entry_park_save before insert or update of fds_zdbm on tb_cl_crdjb
for each row execute function tie_car_entry_park_save();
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
    if exists (select 1 from tb_cl_crdjb where fds_zdbm = old.fds_zdbm) then
        raise exception ''vq_tie:car_entry_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_car_entry_park_delete before delete or update of fdb_scbs on tb_sb_sbzdb
for each row execute function tie_car_entry_park_delete();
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
    perform 1 from (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_space_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_car_space_park_save before insert or update of fds_zdbm on tb_cl_gdcwb
for each row execute function tie_car_space_park_save();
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
    if exists (select 1 from tb_cl_gdcwb where fds_zdbm = old.fds_zdbm) then
        raise exception ''vq_tie:car_space_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_car_space_park_delete before delete or update of fdb_scbs on tb_sb_sbzdb
for each row execute function tie_car_space_park_delete();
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
    perform 1 from (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = ''3'') and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:car_card_park:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_car_card_park_save before insert or update of fds_zdbm on tb_cl_ykblb
for each row execute function tie_car_card_park_save();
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
    if exists (select 1 from tb_cl_ykblb where fds_zdbm = old.fds_zdbm) then
        raise exception ''vq_tie:car_card_park:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_car_card_park_delete before delete or update of fdb_scbs on tb_sb_sbzdb
for each row execute function tie_car_card_park_delete();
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
    perform 1 from (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm) for share) held;
    if not found then
        raise exception ''vq_tie:rota_shift:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_rota_shift_save before insert or update of fds_bcbm on tb_ba_bapbb
for each row execute function tie_rota_shift_save();
create or replace function tie_rota_shift_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_ba_bapbb where fds_bcbm = old.fds_bcbm) then
        raise exception ''vq_tie:rota_shift:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_rota_shift_delete before delete on tb_ba_bcwhb
for each row execute function tie_rota_shift_delete()
