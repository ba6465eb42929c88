-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- part_category: tb_zl_wlml.fds_flbm under tb_zl_pzflb.fds_flbm, which keeps its parent from being deleted
create or replace function tie_part_category_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_flbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_flbm) = coalesce(trim(old.fds_flbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_pzflb where fds_flbm = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:part_category:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_part_category_save before insert or update of fds_flbm on tb_zl_wlml
for each row execute function tie_part_category_save();
create or replace function tie_part_category_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if exists (select 1 from tb_zl_wlml where fds_flbm = old.fds_flbm and (fdb_scbs = 0)) then
        raise exception ''vq_tie:part_category:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_part_category_delete before delete or update of fdb_scbs on tb_zl_pzflb
for each row execute function tie_part_category_delete();
-- sales_issue_collection: tb_cw_skjlb.fds_djbm under tb_kcgl_rckzd.fds_rckdbm, which keeps its parent from being deleted
create or replace function tie_sales_issue_collection_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_djbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_djbm) = coalesce(trim(old.fds_djbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_kcgl_rckzd where fds_rckdbm = trim(new.fds_djbm) for share) held;
    if not found then
        raise exception ''vq_tie:sales_issue_collection:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_sales_issue_collection_save before insert or update of fds_djbm on tb_cw_skjlb
for each row execute function tie_sales_issue_collection_save();
create or replace function tie_sales_issue_collection_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = old.fds_rckdbm and (fds_rcklx = ''06'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_skjlb where fds_djbm = old.fds_rckdbm) then
        raise exception ''vq_tie:sales_issue_collection:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_sales_issue_collection_delete before delete on tb_kcgl_rckzd
for each row execute function tie_sales_issue_collection_delete();
-- document_warehouse: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create or replace function tie_document_warehouse_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 where nullif(trim(new.fds_ckbm), '''') is not null and not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:document_warehouse:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_document_warehouse_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row execute function tie_document_warehouse_mark();
-- line_part: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckmx it puts into effect names a tb_zl_wlml gone
create or replace function tie_line_part_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_wlml where fds_wlbm = any (select trim(d.fds_wlbm) from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm and nullif(trim(d.fds_wlbm), '''') is not null and not exists (select 1 from tb_zl_wlml where fds_wlbm = trim(d.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:line_part:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_line_part_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row execute function tie_line_part_mark()
