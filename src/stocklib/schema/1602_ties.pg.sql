-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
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
    perform 1 from (select 1 from tb_zl_gysb where fds_gysbm = trim(new.fds_gysbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_supplier:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_document_supplier_save before insert or update of fds_gysbm on tb_kcgl_rckzd
for each row execute function tie_document_supplier_save();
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
    perform 1 from (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:part_alias:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_part_alias_save before insert or update of fds_wlbm on tb_zl_wlbmb
for each row execute function tie_part_alias_save();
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
    perform 1 from (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:document_destination:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_document_destination_save before insert or update of fds_dbck on tb_kcgl_rckzd
for each row execute function tie_document_destination_save();
-- document_destination: a tb_kcgl_rckzd row's fdb_fhbz set to 1, refused while a tb_kcgl_rckzd it puts into effect names a tb_zl_ckb gone
create or replace function tie_document_destination_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 where nullif(trim(new.fds_dbck), '''') is not null and not exists (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_dbck) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:document_destination:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_document_destination_mark before update of fdb_fhbz on tb_kcgl_rckzd
for each row execute function tie_document_destination_mark()
