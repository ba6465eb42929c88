-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- start_reading_item: tb_zl_cbdsb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create or replace function tie_start_reading_item_save() returns trigger as 'begin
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
        raise exception ''vq_tie:start_reading_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_start_reading_item_save before insert or update of fds_ejfybm on tb_zl_cbdsb
for each row execute function tie_start_reading_item_save();
-- fee_row_item: tb_zl_fcfyb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create or replace function tie_fee_row_item_save() returns trigger as 'begin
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
        raise exception ''vq_tie:fee_row_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_fee_row_item_save before insert or update of fds_ejfybm on tb_zl_fcfyb
for each row execute function tie_fee_row_item_save();
-- fee_row_standard: tb_zl_fcfyb.fds_fybzbm under tb_zl_fybzb.fds_fybzbm
create or replace function tie_fee_row_standard_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fybzbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fybzbm) = coalesce(trim(old.fds_fybzbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_fybzb where fds_fybzbm = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:fee_row_standard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_fee_row_standard_save before insert or update of fds_fybzbm on tb_zl_fcfyb
for each row execute function tie_fee_row_standard_save()
