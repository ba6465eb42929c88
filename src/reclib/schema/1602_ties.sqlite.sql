-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- start_reading_room: tb_zl_cbdsb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_start_reading_room_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_room_move before update of fds_fcbm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- account_customer: tb_zl_khzhb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_account_customer_save before insert on tb_zl_khzhb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:account_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_account_customer_move before update of fds_khbm on tb_zl_khzhb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:account_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- start_reading_customer: tb_zl_cbdsb.fds_khbm under tb_zl_khdab.fds_khbm
create trigger tie_start_reading_customer_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_khbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_customer_move before update of fds_khbm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_khbm), '') is not null and trim(new.fds_khbm) <> coalesce(trim(old.fds_khbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_customer:save') where not exists (select 1 from tb_zl_khdab where fds_khbm = trim(new.fds_khbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- fee_row_room: tb_zl_fcfyb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_fee_row_room_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_room_move before update of fds_fcbm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- inspection_registration: tb_zl_rzyfb.fds_fcbm under tb_zl_rzdjb.fds_djbh
create trigger tie_inspection_registration_save before insert on tb_zl_rzyfb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_registration:save') where not exists (select 1 from tb_zl_rzdjb where fds_djbh = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_inspection_registration_move before update of fds_fcbm on tb_zl_rzyfb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:inspection_registration:save') where not exists (select 1 from tb_zl_rzdjb where fds_djbh = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- parcel_project: tb_zl_cqzlb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_parcel_project_save before insert on tb_zl_cqzlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:parcel_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_parcel_project_move before update of fds_xmbm on tb_zl_cqzlb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:parcel_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- registration_lease: tb_zl_rzdjb.fds_zlbm under tb_zl_zljlb.fds_zlbm, which keeps its parent from being deleted
create trigger tie_registration_lease_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:save') where not exists (select 1 from tb_zl_zljlb where fds_zlbm = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_lease_move before update of fds_zlbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_zlbm), '') is not null and trim(new.fds_zlbm) <> coalesce(trim(old.fds_zlbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:save') where not exists (select 1 from tb_zl_zljlb where fds_zlbm = trim(new.fds_zlbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_registration_lease_delete before delete on tb_zl_zljlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:delete') where exists (select 1 from tb_zl_rzdjb where fds_zlbm = old.fds_zlbm and (fdb_scbs = 0));
end;
create trigger tie_registration_lease_softdelete before update of fdb_scbs on tb_zl_zljlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:registration_lease:delete') where exists (select 1 from tb_zl_rzdjb where fds_zlbm = old.fds_zlbm and (fdb_scbs = 0));
end;
-- post_department: tb_gy_bmgwb.fds_bmbm under tb_gy_bmb.fds_bmbm
create trigger tie_post_department_save before insert on tb_gy_bmgwb
for each row when nullif(trim(new.fds_bmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:post_department:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_post_department_move before update of fds_bmbm on tb_gy_bmgwb
for each row when nullif(trim(new.fds_bmbm), '') is not null and trim(new.fds_bmbm) <> coalesce(trim(old.fds_bmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:post_department:save') where not exists (select 1 from tb_gy_bmb where fds_bmbm = trim(new.fds_bmbm) and coalesce(fdb_scbs, 0) <> 1);
end
