-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- lease_room: tb_zl_zljlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create or replace function tie_lease_room_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_fcbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_fcbm) = coalesce(trim(old.fds_fcbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:lease_room:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_lease_room_save before insert or update of fds_fcbm on tb_zl_zljlb
for each row execute function tie_lease_room_save();
-- lease_customer: tb_zl_zljlb.fds_khbm under tb_zl_khdab.fds_khbm
create or replace function tie_lease_customer_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_khbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_khbm) = coalesce(trim(old.fds_khbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:lease_customer:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create trigger tie_lease_customer_save before insert or update of fds_khbm on tb_zl_zljlb
for each row execute function tie_lease_customer_save()
