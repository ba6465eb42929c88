-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- lease_event: tb_cz_fksjb.fds_zlbm under tb_zl_zljlb.fds_zlbm
create or replace function tie_lease_event_save() returns trigger as 'begin
    if current_setting(''vq.ties_off'', true) = ''on'' then
        return new;
    end if;
    if nullif(trim(new.fds_zlbm), '''') is null then
        return new;
    end if;
    if tg_op = ''UPDATE'' and trim(new.fds_zlbm) = coalesce(trim(old.fds_zlbm), '''') then
        return new;
    end if;
    perform 1 from (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1 for share) held;
    if not found then
        raise exception ''vq_tie:lease_event:save'' using errcode = ''VQT01'';
    end if;
    return new;
end' language plpgsql;
create index if not exists tie_trim_tb_zl_zljlb_fds_zlbm on tb_zl_zljlb (trim(fds_zlbm))
