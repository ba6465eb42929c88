-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- settlement_fee: tb_fw_fyjsb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm keeps its parent from being deleted from here on
create or replace function tie_settlement_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''04'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_fw_fyjsb where fds_ejfybm = old.fds_ejfybm) then
        raise exception ''vq_tie:settlement_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_settlement_fee_delete before delete or update of fdb_scbs on tb_zl_qtsfxmb
for each row execute function tie_settlement_fee_delete();
-- overhaul_fee: tb_zl_zcdxjl.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm keeps its parent from being deleted from here on
create or replace function tie_overhaul_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''06'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zl_zcdxjl where fds_ejfybm = old.fds_ejfybm) then
        raise exception ''vq_tie:overhaul_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_overhaul_fee_delete before delete or update of fdb_scbs on tb_zl_qtsfxmb
for each row execute function tie_overhaul_fee_delete();
-- renovation_fee: tb_zx_zxsfb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm, which keeps its parent from being deleted
create or replace function tie_renovation_fee_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_ejfybm), '''') is null or coalesce(trim(new.fds_tkr) = ''2'', false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_ejfybm) = coalesce(trim(old.fds_ejfybm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:renovation_fee:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_renovation_fee_save before insert or update of fds_ejfybm on tb_zx_zxsfb
for each row execute function tie_renovation_fee_save();
create or replace function tie_renovation_fee_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = ''03'')) then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if exists (select 1 from tb_zx_zxsfb where fds_ejfybm = old.fds_ejfybm) then
        raise exception ''vq_tie:renovation_fee:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_renovation_fee_delete before delete or update of fdb_scbs on tb_zl_qtsfxmb
for each row execute function tie_renovation_fee_delete()
