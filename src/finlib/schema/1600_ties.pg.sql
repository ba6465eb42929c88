-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receipt_event: tb_cw_skmx.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm, which keeps its parent from being deleted
create or replace function tie_receipt_event_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zlmxbm), '''') is null or coalesce(new.fdn_mxje <= 0, false) then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zlmxbm) = coalesce(trim(old.fds_zlmxbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:receipt_event:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_receipt_event_save before insert or update of fds_zlmxbm on tb_cw_skmx
for each row execute function tie_receipt_event_save();
create or replace function tie_receipt_event_delete() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return case when tg_op = ''DELETE'' then old else new end;
    end if;
    if tg_op = ''UPDATE'' and (new.fdb_scbs is distinct from 1 or coalesce(old.fdb_scbs, 0) = 1) then
        return new;
    end if;
    if tg_op = ''DELETE'' and coalesce(old.fdb_scbs, 0) = 1 then
        return old;
    end if;
    if (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_zlmxbm = old.fds_zlmxbm) > 0 then
        raise exception ''vq_tie:receipt_event:delete'' using errcode = ''VQT01'';
    end if;
    return case when tg_op = ''DELETE'' then old else new end;
end' language plpgsql;
create trigger tie_receipt_event_delete before delete or update of fdb_scbs on tb_cz_fksjb
for each row execute function tie_receipt_event_delete()
