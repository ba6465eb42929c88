-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- room_type: tb_zl_fczlb.fds_wylx under tb_zl_wylxb.fds_lxbm, which keeps its parent from being deleted
create trigger tie_room_type_save before insert on tb_zl_fczlb
for each row when nullif(trim(new.fds_wylx), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:save') where not exists (select 1 from tb_zl_wylxb where fds_lxbm = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_type_move before update of fds_wylx on tb_zl_fczlb
for each row when nullif(trim(new.fds_wylx), '') is not null and trim(new.fds_wylx) <> coalesce(trim(old.fds_wylx), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:save') where not exists (select 1 from tb_zl_wylxb where fds_lxbm = trim(new.fds_wylx) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_type_delete before delete on tb_zl_wylxb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:delete') where exists (select 1 from tb_zl_fczlb where fds_wylx = old.fds_lxbm and (fdb_scbs = 0));
end;
create trigger tie_room_type_softdelete before update of fdb_scbs on tb_zl_wylxb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_type:delete') where exists (select 1 from tb_zl_fczlb where fds_wylx = old.fds_lxbm and (fdb_scbs = 0));
end;
-- room_resident: tb_zl_rzdjb.fds_fcbm under tb_zl_fczlb.fds_fcbm, which keeps its parent from being deleted
create trigger tie_room_resident_save before insert on tb_zl_rzdjb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_resident_move before update of fds_fcbm on tb_zl_rzdjb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_room_resident_delete before delete on tb_zl_fczlb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:delete') where exists (select 1 from tb_zl_rzdjb where fds_fcbm = old.fds_fcbm and (fdb_scbs = 0));
end;
create trigger tie_room_resident_softdelete before update of fdb_scbs on tb_zl_fczlb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:room_resident:delete') where exists (select 1 from tb_zl_rzdjb where fds_fcbm = old.fds_fcbm and (fdb_scbs = 0));
end
