-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_lease_event_save;
drop trigger if exists tie_lease_event_move;
-- lease_event: tb_cz_fksjb.fds_zlbm under tb_zl_zljlb.fds_zlbm
create trigger tie_lease_event_save before insert on tb_cz_fksjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_event:save') where not exists (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_lease_event_move before update of fds_zlbm on tb_cz_fksjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and trim(new.fds_zlbm) <> coalesce(trim(old.fds_zlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_event:save') where not exists (select 1 from tb_zl_zljlb where trim(fds_zlbm) = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create index if not exists tie_trim_tb_zl_zljlb_fds_zlbm on tb_zl_zljlb (trim(fds_zlbm))
