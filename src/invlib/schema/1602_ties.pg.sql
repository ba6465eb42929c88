-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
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
    perform 1 from (select 1 from tb_zl_ckb where fds_ckbm = trim(new.fds_ckbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:stock_warehouse:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_stock_warehouse_save before insert or update of fds_ckbm on tb_kcgl_kcb
for each row execute function tie_stock_warehouse_save();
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
    perform 1 from (select 1 from tb_zl_wlml where fds_wlbm = trim(new.fds_wlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:stock_part:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_stock_part_save before insert or update of fds_wlbm on tb_kcgl_kcb
for each row execute function tie_stock_part_save()
