-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- lease_room: tb_zl_zljlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_lease_room_save before insert on tb_zl_zljlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_lease_room_move before update of fds_fcbm on tb_zl_zljlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- lease_customer: tb_zl_zljlb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_lease_customer_save before insert on tb_zl_zljlb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_lease_customer_move before update of fds_khbm on tb_zl_zljlb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:lease_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end
