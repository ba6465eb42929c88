-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- count_warehouse: tb_kcgl_pdb.fds_ckbm under tb_zl_ckb.fds_ckbm
create or replace function tie_count_warehouse_save() returns trigger as 'begin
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
        raise exception ''vq_tie:count_warehouse:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- stock_warehouse: tb_kcgl_kcb.fds_ckbm under tb_zl_ckb.fds_ckbm
create or replace function tie_stock_warehouse_save() returns trigger as 'begin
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
        raise exception ''vq_tie:stock_warehouse:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- stock_part: tb_kcgl_kcb.fds_wlbm under tb_zl_wlml.fds_wlbm
create or replace function tie_stock_part_save() returns trigger as 'begin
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
        raise exception ''vq_tie:stock_part:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
-- count_warehouse: a tb_kcgl_pdb row's fdb_fhbz set to 1, refused while a tb_kcgl_pdb it puts into effect names a tb_zl_ckb gone
create or replace function tie_count_warehouse_mark() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if new.fdb_fhbz is distinct from 1 or coalesce(old.fdb_fhbz, 0) = 1 then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if exists (select 1 where nullif(trim(new.fds_ckbm), '''') is not null and not exists (select 1 from tb_zl_ckb where trim(fds_ckbm) = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1)) then
        raise exception ''vq_tie:count_warehouse:mark'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_zl_ckb_fds_ckbm on tb_zl_ckb (trim(fds_ckbm));
create index if not exists tie_trim_tb_zl_wlml_fds_wlbm on tb_zl_wlml (trim(fds_wlbm))
