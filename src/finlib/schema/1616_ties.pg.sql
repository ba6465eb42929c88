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
    perform 1 from (select 1 from tb_zl_yjfyb where trim(fds_yjfybm) = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:item_category:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_zl_ejfyb where trim(fds_yjfybm) = trim(old.fds_yjfybm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:item_category:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_sjbm) for share) held;
    if not found then
        raise exception ''vq_tie:sub_meter:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_sub_meter_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_zbdyb where trim(fds_sjbm) = trim(old.fds_zbbm)) then
        raise exception ''vq_tie:sub_meter:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_zbbm) and trim(fds_xmbm) = trim(new.fds_xmbm) for share) held;
    if not found then
        raise exception ''vq_tie:meter_reading:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_meter_reading_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_zbdsb where trim(fds_zbbm) = trim(old.fds_zbbm) and trim(fds_xmbm) = trim(old.fds_xmbm)) then
        raise exception ''vq_tie:meter_reading:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- receipt_event: tb_cw_skmx.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm, which keeps its parent from being deleted
create or replace function tie_receipt_event_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zlmxbm), '''') is null or coalesce(new.fdn_mxje <= 0, false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zlmxbm) = coalesce(trim(old.fds_zlmxbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_event:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_receipt_event_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_zlmxbm) = trim(old.fds_zlmxbm)) > 0 then
        raise exception ''vq_tie:receipt_event:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receivable_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receivable_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_cw_ysmxb where trim(fds_ejfybm) = trim(old.fds_ejfybm)) then
        raise exception ''vq_tie:receivable_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:reading_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:reading_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receivable_event:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:meter_project:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_cw_skmx where trim(fds_ejfybm) = trim(old.fds_ejfybm)) then
        raise exception ''vq_tie:receipt_line_item:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm) for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_deposit:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_receipt_line_deposit_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) = ''001003'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_ysbm) = trim(old.fds_ysbm)) > 0 then
        raise exception ''vq_tie:receipt_line_deposit:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm) for share) held;
    if not found then
        raise exception ''vq_tie:receipt_line_charge:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_receipt_line_charge_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) <> ''001003'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_ysbm) = trim(old.fds_ysbm)) > 0 then
        raise exception ''vq_tie:receipt_line_charge:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:start_reading_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:fee_row_item:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_fybzb where trim(fds_fybzbm) = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:fee_row_standard:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_zl_yjfyb_fds_yjfybm on tb_zl_yjfyb (trim(fds_yjfybm));
create index if not exists tie_trim_tb_zl_ejfyb_fds_yjfybm on tb_zl_ejfyb (trim(fds_yjfybm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_zbbm on tb_cw_zbdyb (trim(fds_zbbm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_sjbm on tb_cw_zbdyb (trim(fds_sjbm));
create index if not exists tie_trim_tb_cw_zbdsb_fds_zbbm on tb_cw_zbdsb (trim(fds_zbbm));
create index if not exists tie_trim_tb_cz_fksjb_fds_zlmxbm on tb_cz_fksjb (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_cw_skmx_fds_zlmxbm on tb_cw_skmx (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_zl_fczlb_fds_fcbm on tb_zl_fczlb (trim(fds_fcbm));
create index if not exists tie_trim_tb_zl_ejfyb_fds_ejfybm on tb_zl_ejfyb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_ejfybm on tb_cw_ysmxb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_xmb_fds_xmbm on tb_zl_xmb (trim(fds_xmbm));
create index if not exists tie_trim_tb_cw_skmx_fds_ejfybm on tb_cw_skmx (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_ysbm on tb_cw_ysmxb (trim(fds_ysbm));
create index if not exists tie_trim_tb_cw_skmx_fds_ysbm on tb_cw_skmx (trim(fds_ysbm));
create index if not exists tie_trim_tb_zl_fybzb_fds_fybzbm on tb_zl_fybzb (trim(fds_fybzbm))
