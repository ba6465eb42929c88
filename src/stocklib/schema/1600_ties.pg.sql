-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- document_warehouse: tb_kcgl_rckzd.fds_ckbm under tb_zl_ckb.fds_ckbm, which keeps its parent from being deleted
create or replace function tie_document_warehouse_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ckbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ckbm) = coalesce(trim(old.fds_ckbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_warehouse:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_document_warehouse_save before insert or update of fds_ckbm on tb_kcgl_rckzd
for each row execute function tie_document_warehouse_save();
create or replace function tie_document_warehouse_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_kcgl_rckzd where fds_ckbm = old.fds_ckbm) then
        raise exception ''vq_tie:document_warehouse:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_document_warehouse_delete before delete or update of fdb_scbs on tb_zl_ckb
for each row execute function tie_document_warehouse_delete();
-- line_part: tb_kcgl_rckmx.fds_wlbm under tb_zl_wlml.fds_wlbm, which keeps its parent from being deleted
create or replace function tie_line_part_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_wlbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_wlbm) = coalesce(trim(old.fds_wlbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:line_part:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_line_part_save before insert or update of fds_wlbm on tb_kcgl_rckmx
for each row execute function tie_line_part_save();
create or replace function tie_line_part_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_kcgl_rckmx where fds_wlbm = old.fds_wlbm) then
        raise exception ''vq_tie:line_part:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_line_part_delete before delete or update of fdb_scbs on tb_zl_wlml
for each row execute function tie_line_part_delete()
