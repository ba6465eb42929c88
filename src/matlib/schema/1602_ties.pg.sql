-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- material_receipt_line: tb_wl_rckmxb.fds_kcbm under tb_wl_rckzb.fds_kcbm
create or replace function tie_material_receipt_line_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_kcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_kcbm) = coalesce(trim(old.fds_kcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_wl_rckzb where fds_kcbm = trim(new.fds_kcbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_receipt_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_material_receipt_line_save before insert or update of fds_kcbm on tb_wl_rckmxb
for each row execute function tie_material_receipt_line_save();
-- material_requisition_line: tb_wl_ltlmxb.fds_ltbm under tb_wl_ltlzb.fds_ltbm
create or replace function tie_material_requisition_line_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ltbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ltbm) = coalesce(trim(old.fds_ltbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_wl_ltlzb where fds_ltbm = trim(new.fds_ltbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_requisition_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_material_requisition_line_save before insert or update of fds_ltbm on tb_wl_ltlmxb
for each row execute function tie_material_requisition_line_save();
-- material_adjustment_line: tb_wl_kctjmxb.fds_tzbm under tb_wl_kctjzb.fds_tzbm
create or replace function tie_material_adjustment_line_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_tzbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_tzbm) = coalesce(trim(old.fds_tzbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_wl_kctjzb where fds_tzbm = trim(new.fds_tzbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_adjustment_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_material_adjustment_line_save before insert or update of fds_tzbm on tb_wl_kctjmxb
for each row execute function tie_material_adjustment_line_save()
