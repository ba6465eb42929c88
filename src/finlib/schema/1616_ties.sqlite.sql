-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_item_category_save;
drop trigger if exists tie_item_category_move;
drop trigger if exists tie_item_category_delete;
drop trigger if exists tie_item_category_softdelete;
-- item_category: tb_zl_ejfyb.fds_yjfybm under tb_zl_yjfyb.fds_yjfybm, which keeps its parent from being deleted
create trigger tie_item_category_save before insert on tb_zl_ejfyb
for each row when nullif(trim(new.fds_yjfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:save') where not exists (select 1 from tb_zl_yjfyb where trim(fds_yjfybm) = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_item_category_move before update of fds_yjfybm on tb_zl_ejfyb
for each row when nullif(trim(new.fds_yjfybm), '') is not null and trim(new.fds_yjfybm) <> coalesce(trim(old.fds_yjfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:save') where not exists (select 1 from tb_zl_yjfyb where trim(fds_yjfybm) = trim(new.fds_yjfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_item_category_delete before delete on tb_zl_yjfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:delete') where exists (select 1 from tb_zl_ejfyb where trim(fds_yjfybm) = trim(old.fds_yjfybm) and (fdb_scbs = 0));
end;
create trigger tie_item_category_softdelete before update of fdb_scbs on tb_zl_yjfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:item_category:delete') where exists (select 1 from tb_zl_ejfyb where trim(fds_yjfybm) = trim(old.fds_yjfybm) and (fdb_scbs = 0));
end;
drop trigger if exists tie_sub_meter_save;
drop trigger if exists tie_sub_meter_move;
drop trigger if exists tie_sub_meter_delete;
-- sub_meter: tb_cw_zbdyb.fds_sjbm under tb_cw_zbdyb.fds_zbbm, which keeps its parent from being deleted
create trigger tie_sub_meter_save before insert on tb_cw_zbdyb
for each row when nullif(trim(new.fds_sjbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:save') where not exists (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_sjbm));
end;
create trigger tie_sub_meter_move before update of fds_sjbm on tb_cw_zbdyb
for each row when nullif(trim(new.fds_sjbm), '') is not null and trim(new.fds_sjbm) <> coalesce(trim(old.fds_sjbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:save') where not exists (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_sjbm));
end;
create trigger tie_sub_meter_delete before delete on tb_cw_zbdyb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:sub_meter:delete') where exists (select 1 from tb_cw_zbdyb where trim(fds_sjbm) = trim(old.fds_zbbm));
end;
drop trigger if exists tie_meter_reading_save;
drop trigger if exists tie_meter_reading_move;
drop trigger if exists tie_meter_reading_delete;
-- meter_reading: tb_cw_zbdsb.fds_zbbm, fds_xmbm under tb_cw_zbdyb.fds_zbbm, fds_xmbm, which keeps its parent from being deleted
create trigger tie_meter_reading_save before insert on tb_cw_zbdsb
for each row when nullif(trim(new.fds_zbbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:save') where not exists (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_zbbm) and trim(fds_xmbm) = trim(new.fds_xmbm));
end;
create trigger tie_meter_reading_move before update of fds_zbbm, fds_xmbm on tb_cw_zbdsb
for each row when nullif(trim(new.fds_zbbm), '') is not null and (trim(new.fds_zbbm) <> coalesce(trim(old.fds_zbbm), '') or coalesce(trim(new.fds_xmbm), '') <> coalesce(trim(old.fds_xmbm), '')) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:save') where not exists (select 1 from tb_cw_zbdyb where trim(fds_zbbm) = trim(new.fds_zbbm) and trim(fds_xmbm) = trim(new.fds_xmbm));
end;
create trigger tie_meter_reading_delete before delete on tb_cw_zbdyb
for each row when not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_reading:delete') where exists (select 1 from tb_cw_zbdsb where trim(fds_zbbm) = trim(old.fds_zbbm) and trim(fds_xmbm) = trim(old.fds_xmbm));
end;
drop trigger if exists tie_receipt_event_save;
drop trigger if exists tie_receipt_event_move;
drop trigger if exists tie_receipt_event_delete;
drop trigger if exists tie_receipt_event_softdelete;
-- receipt_event: tb_cw_skmx.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm, which keeps its parent from being deleted
create trigger tie_receipt_event_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:save') where not exists (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_event_move before update of fds_zlmxbm on tb_cw_skmx
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_zlmxbm) <> coalesce(trim(old.fds_zlmxbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:save') where not exists (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_event_delete before delete on tb_cz_fksjb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_zlmxbm) = trim(old.fds_zlmxbm)) > 0;
end;
create trigger tie_receipt_event_softdelete before update of fdb_scbs on tb_cz_fksjb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_zlmxbm) = trim(old.fds_zlmxbm)) > 0;
end;
drop trigger if exists tie_receivable_room_save;
drop trigger if exists tie_receivable_room_move;
-- receivable_room: tb_cw_ysmxb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_receivable_room_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_room_move before update of fds_fcbm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_receivable_item_save;
drop trigger if exists tie_receivable_item_move;
drop trigger if exists tie_receivable_item_delete;
drop trigger if exists tie_receivable_item_softdelete;
-- receivable_item: tb_cw_ysmxb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_receivable_item_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_item_move before update of fds_ejfybm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_item_delete before delete on tb_zl_ejfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:delete') where exists (select 1 from tb_cw_ysmxb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create trigger tie_receivable_item_softdelete before update of fdb_scbs on tb_zl_ejfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:delete') where exists (select 1 from tb_cw_ysmxb where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
drop trigger if exists tie_reading_room_save;
drop trigger if exists tie_reading_room_move;
-- reading_room: tb_cw_cbjlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_reading_room_save before insert on tb_cw_cbjlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_reading_room_move before update of fds_fcbm on tb_cw_cbjlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_reading_item_save;
drop trigger if exists tie_reading_item_move;
-- reading_item: tb_cw_cbjlb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_reading_item_save before insert on tb_cw_cbjlb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_reading_item_move before update of fds_ejfybm on tb_cw_cbjlb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_receivable_event_save;
drop trigger if exists tie_receivable_event_move;
-- receivable_event: tb_cw_ysmxb.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm
create trigger tie_receivable_event_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_event:save') where not exists (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_event_move before update of fds_zlmxbm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and trim(new.fds_zlmxbm) <> coalesce(trim(old.fds_zlmxbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_event:save') where not exists (select 1 from tb_cz_fksjb where trim(fds_zlmxbm) = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_meter_project_save;
drop trigger if exists tie_meter_project_move;
-- meter_project: tb_cw_zbdyb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_meter_project_save before insert on tb_cw_zbdyb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_meter_project_move before update of fds_xmbm on tb_cw_zbdyb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_project:save') where not exists (select 1 from tb_zl_xmb where trim(fds_xmbm) = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_receipt_room_save;
drop trigger if exists tie_receipt_room_move;
-- receipt_room: tb_cw_skzd.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_receipt_room_save before insert on tb_cw_skzd
for each row when nullif(trim(new.fds_fcbm), '') is not null and not coalesce(new.fds_sjzt = '1', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_room_move before update of fds_fcbm on tb_cw_skzd
for each row when nullif(trim(new.fds_fcbm), '') is not null and not coalesce(new.fds_sjzt = '1', 0) and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_room:save') where not exists (select 1 from tb_zl_fczlb where trim(fds_fcbm) = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_receipt_line_item_save;
drop trigger if exists tie_receipt_line_item_move;
drop trigger if exists tie_receipt_line_item_delete;
drop trigger if exists tie_receipt_line_item_softdelete;
-- receipt_line_item: tb_cw_skmx.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_receipt_line_item_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_line_item_move before update of fds_ejfybm on tb_cw_skmx
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_line_item_delete before delete on tb_zl_ejfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:delete') where exists (select 1 from tb_cw_skmx where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
create trigger tie_receipt_line_item_softdelete before update of fdb_scbs on tb_zl_ejfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:delete') where exists (select 1 from tb_cw_skmx where trim(fds_ejfybm) = trim(old.fds_ejfybm));
end;
drop trigger if exists tie_receipt_line_deposit_save;
drop trigger if exists tie_receipt_line_deposit_move;
drop trigger if exists tie_receipt_line_deposit_delete;
-- receipt_line_deposit: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create trigger tie_receipt_line_deposit_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:save') where not exists (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_deposit_move before update of fds_ysbm on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ysbm) <> coalesce(trim(old.fds_ysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:save') where not exists (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_deposit_delete before delete on tb_cw_ysmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) = '001003'))
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_ysbm) = trim(old.fds_ysbm)) > 0;
end;
drop trigger if exists tie_receipt_line_charge_save;
drop trigger if exists tie_receipt_line_charge_move;
drop trigger if exists tie_receipt_line_charge_delete;
-- receipt_line_charge: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create trigger tie_receipt_line_charge_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_charge:save') where not exists (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_charge_move before update of fds_ysbm on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ysbm) <> coalesce(trim(old.fds_ysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_charge:save') where not exists (select 1 from tb_cw_ysmxb where trim(fds_ysbm) = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_charge_delete before delete on tb_cw_ysmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) <> '001003'))
begin
    select raise(abort, 'vq_tie:receipt_line_charge:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where trim(fds_ysbm) = trim(old.fds_ysbm)) > 0;
end;
drop trigger if exists tie_start_reading_item_save;
drop trigger if exists tie_start_reading_item_move;
-- start_reading_item: tb_zl_cbdsb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_start_reading_item_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_item_move before update of fds_ejfybm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_fee_row_item_save;
drop trigger if exists tie_fee_row_item_move;
-- fee_row_item: tb_zl_fcfyb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_fee_row_item_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_item_move before update of fds_ejfybm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_item:save') where not exists (select 1 from tb_zl_ejfyb where trim(fds_ejfybm) = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
drop trigger if exists tie_fee_row_standard_save;
drop trigger if exists tie_fee_row_standard_move;
-- fee_row_standard: tb_zl_fcfyb.fds_fybzbm under tb_zl_fybzb.fds_fybzbm
create trigger tie_fee_row_standard_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fybzbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_standard:save') where not exists (select 1 from tb_zl_fybzb where trim(fds_fybzbm) = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_standard_move before update of fds_fybzbm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fybzbm), '') is not null and trim(new.fds_fybzbm) <> coalesce(trim(old.fds_fybzbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_standard:save') where not exists (select 1 from tb_zl_fybzb where trim(fds_fybzbm) = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create index if not exists tie_trim_tb_zl_yjfyb_fds_yjfybm on tb_zl_yjfyb (trim(fds_yjfybm));
create index if not exists tie_trim_tb_zl_ejfyb_fds_yjfybm on tb_zl_ejfyb (trim(fds_yjfybm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_zbbm on tb_cw_zbdyb (trim(fds_zbbm));
create index if not exists tie_trim_tb_cw_zbdyb_fds_sjbm on tb_cw_zbdyb (trim(fds_sjbm));
create index if not exists tie_trim_tb_cw_zbdsb_fds_zbbm on tb_cw_zbdsb (trim(fds_zbbm));
create index if not exists tie_trim_tb_cz_fksjb_fds_zlmxbm on tb_cz_fksjb (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_cw_skmx_fds_zlmxbm on tb_cw_skmx (trim(fds_zlmxbm));
create index if not exists tie_trim_tb_zl_fczlb_fds_fcbm on tb_zl_fczlb (trim(fds_fcbm));
create index if not exists tie_trim_tb_zl_ejfyb_fds_ejfybm on tb_zl_ejfyb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_ejfybm on tb_cw_ysmxb (trim(fds_ejfybm));
create index if not exists tie_trim_tb_zl_xmb_fds_xmbm on tb_zl_xmb (trim(fds_xmbm));
create index if not exists tie_trim_tb_cw_skmx_fds_ejfybm on tb_cw_skmx (trim(fds_ejfybm));
create index if not exists tie_trim_tb_cw_ysmxb_fds_ysbm on tb_cw_ysmxb (trim(fds_ysbm));
create index if not exists tie_trim_tb_cw_skmx_fds_ysbm on tb_cw_skmx (trim(fds_ysbm));
create index if not exists tie_trim_tb_zl_fybzb_fds_fybzbm on tb_zl_fybzb (trim(fds_fybzbm))
