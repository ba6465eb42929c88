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
    perform 1 from (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_warehouse:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_kcgl_rckzd where trim(fds_ckbm) = trim(old.fds_ckbm)) then
        raise exception ''vq_tie:document_warehouse:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:line_part:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_kcgl_rckmx where trim(fds_wlbm) = trim(old.fds_wlbm)) then
        raise exception ''vq_tie:line_part:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_zl_pzflb where trim(fds_flbm) = trim(new.fds_flbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:part_category:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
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
    if exists (select 1 from tb_zl_wlml where trim(fds_flbm) = trim(old.fds_flbm) and (fdb_scbs = 0)) then
        raise exception ''vq_tie:part_category:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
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
    perform 1 from (select 1 from tb_kcgl_rckzd where trim(fds_rckdbm) = trim(new.fds_djbm) for share) held;
    if not found then
        raise exception ''vq_tie:sales_issue_collection:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create or replace function tie_sales_issue_collection_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if not exists (select 1 from tb_kcgl_rckzd where fds_rckdbm = old.fds_rckdbm and (fds_rcklx = ''06'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_cw_skjlb where trim(fds_djbm) = trim(old.fds_rckdbm)) then
        raise exception ''vq_tie:sales_issue_collection:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
-- document_supplier: tb_kcgl_rckzd.fds_gysbm under tb_zl_gysb.fds_gysbm
create or replace function tie_document_supplier_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_gysbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_gysbm) = coalesce(trim(old.fds_gysbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_gysb where trim(fds_gysbm) = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_supplier:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- part_alias: tb_zl_wlbmb.fds_wlbm under tb_zl_wlml.fds_wlbm
create or replace function tie_part_alias_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_wlbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_wlbm) = coalesce(trim(old.fds_wlbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:part_alias:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- document_destination: tb_kcgl_rckzd.fds_dbck under tb_zl_ckb.fds_ckbm
create or replace function tie_document_destination_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_dbck), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_dbck) = coalesce(trim(old.fds_dbck), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_destination:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- document_warehouse: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create or replace function tie_document_warehouse_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 where nullif(trim(new.fds_ckbm), '''') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:document_warehouse:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- line_part: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckmx it puts into effect names a tb_zl_wlml gone
create or replace function tie_line_part_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_wlml where trim(fds_wlbm) = any (select trim(d.fds_wlbm) from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 from tb_kcgl_rckmx d where d.fds_rckdbm = new.fds_rckdbm and nullif(trim(d.fds_wlbm), '''') is not null and not exists (select 1 from tb_zl_wlml where trim(fds_wlbm) = trim(d.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:line_part:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- document_destination: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create or replace function tie_document_destination_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 where nullif(trim(new.fds_dbck), '''') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:document_destination:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_zl_ckb_fds_ckbm on tb_zl_ckb (trim(fds_ckbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_ckbm on tb_kcgl_rckzd (trim(fds_ckbm));
create index if not exists tie_trim_tb_zl_wlml_fds_wlbm on tb_zl_wlml (trim(fds_wlbm));
create index if not exists tie_trim_tb_kcgl_rckmx_fds_wlbm on tb_kcgl_rckmx (trim(fds_wlbm));
create index if not exists tie_trim_tb_zl_pzflb_fds_flbm on tb_zl_pzflb (trim(fds_flbm));
create index if not exists tie_trim_tb_zl_wlml_fds_flbm on tb_zl_wlml (trim(fds_flbm));
create index if not exists tie_trim_tb_kcgl_rckzd_fds_rckdbm on tb_kcgl_rckzd (trim(fds_rckdbm));
create index if not exists tie_trim_tb_cw_skjlb_fds_djbm on tb_cw_skjlb (trim(fds_djbm));
create index if not exists tie_trim_tb_zl_gysb_fds_gysbm on tb_zl_gysb (trim(fds_gysbm))
