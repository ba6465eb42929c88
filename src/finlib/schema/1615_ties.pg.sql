-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receipt_line_deposit: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create or replace function tie_receipt_line_deposit_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ysbm), '''') is null or coalesce(new.fdn_mxje <= 0, false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ysbm) = coalesce(trim(old.fds_ysbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm) for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_deposit:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receipt_line_deposit_save before insert or update of fds_ysbm on tb_cw_skmx
for each row execute function tie_receipt_line_deposit_save();
create or replace function tie_receipt_line_deposit_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) = ''001003'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_ysbm = old.fds_ysbm) > 0 then
        raise exception ''vq_tie:receipt_line_deposit:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_receipt_line_deposit_delete before delete on tb_cw_ysmxb
for each row execute function tie_receipt_line_deposit_delete();
-- receipt_line_charge: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create or replace function tie_receipt_line_charge_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ysbm), '''') is null or coalesce(new.fdn_mxje <= 0, false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ysbm) = coalesce(trim(old.fds_ysbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm) for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_charge:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receipt_line_charge_save before insert or update of fds_ysbm on tb_cw_skmx
for each row execute function tie_receipt_line_charge_save();
create or replace function tie_receipt_line_charge_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) <> ''001003'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_ysbm = old.fds_ysbm) > 0 then
        raise exception ''vq_tie:receipt_line_charge:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_receipt_line_charge_delete before delete on tb_cw_ysmxb
for each row execute function tie_receipt_line_charge_delete();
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
