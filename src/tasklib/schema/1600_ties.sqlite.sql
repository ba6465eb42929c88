-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- car_entry_park: tb_cl_crdjb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_entry_park_save before insert on tb_cl_crdjb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_entry_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_entry_park_move before update of fds_zdbm on tb_cl_crdjb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_entry_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_entry_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_entry_park:delete') where exists (select 1 from tb_cl_crdjb where fds_zdbm = old.fds_zdbm);
end;
create trigger tie_car_entry_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_entry_park:delete') where exists (select 1 from tb_cl_crdjb where fds_zdbm = old.fds_zdbm);
end;
-- car_space_park: tb_cl_gdcwb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_space_park_save before insert on tb_cl_gdcwb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_space_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_space_park_move before update of fds_zdbm on tb_cl_gdcwb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_space_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_space_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_space_park:delete') where exists (select 1 from tb_cl_gdcwb where fds_zdbm = old.fds_zdbm);
end;
create trigger tie_car_space_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_space_park:delete') where exists (select 1 from tb_cl_gdcwb where fds_zdbm = old.fds_zdbm);
end;
-- car_card_park: tb_cl_ykblb.fds_zdbm under tb_sb_sbzdb.fds_zdbm, which keeps its parent from being deleted
create trigger tie_car_card_park_save before insert on tb_cl_ykblb
for each row when nullif(trim(new.fds_zdbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_card_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_card_park_move before update of fds_zdbm on tb_cl_ykblb
for each row when nullif(trim(new.fds_zdbm), '') is not null and trim(new.fds_zdbm) <> coalesce(trim(old.fds_zdbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:car_card_park:save') where not exists (select 1 from tb_sb_sbzdb where fds_zdbm = trim(new.fds_zdbm) and (fds_zdlx = '3') and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_car_card_park_delete before delete on tb_sb_sbzdb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_card_park:delete') where exists (select 1 from tb_cl_ykblb where fds_zdbm = old.fds_zdbm);
end;
create trigger tie_car_card_park_softdelete before update of fdb_scbs on tb_sb_sbzdb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_sb_sbzdb where fds_zdbm = old.fds_zdbm and (fds_zdlx = '3'))
begin
    select raise(abort, 'vq_tie:car_card_park:delete') where exists (select 1 from tb_cl_ykblb where fds_zdbm = old.fds_zdbm);
end;
-- rota_shift: tb_ba_bapbb.fds_bcbm under tb_ba_bcwhb.fds_bcbm, which keeps its parent from being deleted
create trigger tie_rota_shift_save before insert on tb_ba_bapbb
for each row when nullif(trim(new.fds_bcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:save') where not exists (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm));
end;
create trigger tie_rota_shift_move before update of fds_bcbm on tb_ba_bapbb
for each row when nullif(trim(new.fds_bcbm), '') is not null and trim(new.fds_bcbm) <> coalesce(trim(old.fds_bcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:save') where not exists (select 1 from tb_ba_bcwhb where fds_bcbm = trim(new.fds_bcbm));
end;
create trigger tie_rota_shift_delete before delete on tb_ba_bcwhb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:rota_shift:delete') where exists (select 1 from tb_ba_bapbb where fds_bcbm = old.fds_bcbm);
end
