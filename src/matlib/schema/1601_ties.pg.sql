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
    perform 1 from (select 1 from tb_wl_ltlmxb where fds_mxbm = trim(new.fds_tlmx) and (fds_ltfl = ''L'') for share) held;
    if not found then
        raise exception ''vq_tie:return_requisition_line:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_return_requisition_line_save before insert or update of fds_tlmx on tb_wl_ltlmxb
for each row execute function tie_return_requisition_line_save();
create or replace function tie_return_requisition_line_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_wl_ltlmxb where fds_mxbm = old.fds_mxbm and (fds_ltfl = ''L'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_wl_ltlmxb where fds_tlmx = old.fds_mxbm and (fds_ltfl = ''T'')) then
        raise exception ''vq_tie:return_requisition_line:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_return_requisition_line_delete before delete on tb_wl_ltlmxb
for each row execute function tie_return_requisition_line_delete()
