-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- registration_customer: tb_zl_rzdjb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_registration_customer_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_customer_move before update of fds_khbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- facility_room: tb_zl_fsssb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_facility_room_save before insert on tb_zl_fsssb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:facility_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_facility_room_move before update of fds_fcbm on tb_zl_fsssb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:facility_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- project_grant: tb_gy_xmsqb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_project_grant_save before insert on tb_gy_xmsqb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_grant:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_project_grant_move before update of fds_xmbm on tb_gy_xmsqb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:project_grant:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end
