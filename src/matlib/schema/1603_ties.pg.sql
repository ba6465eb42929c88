-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- return_requisition_line: tb_wl_ltlmxb.fds_tlmx under tb_wl_ltlmxb.fds_mxbm, which keeps its parent from being deleted
create or replace function tie_return_requisition_line_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_tlmx), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_tlmx) = coalesce(trim(old.fds_tlmx), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_wl_ltlmxb where trim(fds_mxbm) = trim(new.fds_tlmx) and (fds_ltfl = ''L'') for share) held;
    if not found then
        raise exception ''vq_tie:return_requisition_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_return_requisition_line_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_wl_ltlmxb where fds_mxbm = old.fds_mxbm and (fds_ltfl = ''L'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_wl_ltlmxb where trim(fds_tlmx) = trim(old.fds_mxbm) and (fds_ltfl = ''T'')) then
        raise exception ''vq_tie:return_requisition_line:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_wl_rckzb where trim(fds_kcbm) = trim(new.fds_kcbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_receipt_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_wl_ltlzb where trim(fds_ltbm) = trim(new.fds_ltbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_requisition_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_wl_kctjzb where trim(fds_tzbm) = trim(new.fds_tzbm) for share) held;
    if not found then
        raise exception ''vq_tie:material_adjustment_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_wl_ltlmxb_fds_mxbm on tb_wl_ltlmxb (trim(fds_mxbm));
create index if not exists tie_trim_tb_wl_ltlmxb_fds_tlmx on tb_wl_ltlmxb (trim(fds_tlmx));
create index if not exists tie_trim_tb_wl_rckzb_fds_kcbm on tb_wl_rckzb (trim(fds_kcbm));
create index if not exists tie_trim_tb_wl_ltlzb_fds_ltbm on tb_wl_ltlzb (trim(fds_ltbm));
create index if not exists tie_trim_tb_wl_kctjzb_fds_tzbm on tb_wl_kctjzb (trim(fds_tzbm))
