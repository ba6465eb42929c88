-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- item_category: tb_zl_ejfyb.fds_yjfybm under tb_zl_yjfyb.fds_yjfybm, which keeps its parent from being deleted
create trigger tie_item_category_save before insert on tb_zl_ejfyb
for each row when nullif(trim(new.fds_yjfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:save') where not exists (select 1 from tb_zl_yjfyb where fds_yjfybm = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_item_category_move before update of fds_yjfybm on tb_zl_ejfyb
for each row when nullif(trim(new.fds_yjfybm), '') is not null and trim(new.fds_yjfybm) <> coalesce(trim(old.fds_yjfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:save') where not exists (select 1 from tb_zl_yjfyb where fds_yjfybm = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_item_category_delete before delete on tb_zl_yjfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:delete') where exists (select 1 from tb_zl_ejfyb where fds_yjfybm = old.fds_yjfybm and (fdb_scbs = 0));
end;
create trigger tie_item_category_softdelete before update of fdb_scbs on tb_zl_yjfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:delete') where exists (select 1 from tb_zl_ejfyb where fds_yjfybm = old.fds_yjfybm and (fdb_scbs = 0));
end;
-- sub_meter: tb_cw_zbdyb.fds_sjbm under tb_cw_zbdyb.fds_zbbm, which keeps its parent from being deleted
create trigger tie_sub_meter_save before insert on tb_cw_zbdyb
for each row when nullif(trim(new.fds_sjbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:save') where not exists (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_sjbm));
end;
create trigger tie_sub_meter_move before update of fds_sjbm on tb_cw_zbdyb
for each row when nullif(trim(new.fds_sjbm), '') is not null and trim(new.fds_sjbm) <> coalesce(trim(old.fds_sjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:save') where not exists (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_sjbm));
end;
create trigger tie_sub_meter_delete before delete on tb_cw_zbdyb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:delete') where exists (select 1 from tb_cw_zbdyb where fds_sjbm = old.fds_zbbm);
end;
-- meter_reading: tb_cw_zbdsb.fds_zbbm, fds_xmbm under tb_cw_zbdyb.fds_zbbm, fds_xmbm, which keeps its parent from being deleted
create trigger tie_meter_reading_save before insert on tb_cw_zbdsb
for each row when nullif(trim(new.fds_zbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:save') where not exists (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_zbbm) and fds_xmbm = trim(new.fds_xmbm));
end;
create trigger tie_meter_reading_move before update of fds_zbbm, fds_xmbm on tb_cw_zbdsb
for each row when nullif(trim(new.fds_zbbm), '') is not null and (trim(new.fds_zbbm) <> coalesce(trim(old.fds_zbbm), '') or coalesce(trim(new.fds_xmbm), '') <> coalesce(trim(old.fds_xmbm), '')) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:save') where not exists (select 1 from tb_cw_zbdyb where fds_zbbm = trim(new.fds_zbbm) and fds_xmbm = trim(new.fds_xmbm));
end;
create trigger tie_meter_reading_delete before delete on tb_cw_zbdyb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:delete') where exists (select 1 from tb_cw_zbdsb where fds_zbbm = old.fds_zbbm and fds_xmbm = old.fds_xmbm);
end
