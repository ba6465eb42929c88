-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receivable_room: tb_cw_ysmxb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_receivable_room_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_room_move before update of fds_fcbm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- receivable_item: tb_cw_ysmxb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_receivable_item_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_item_move before update of fds_ejfybm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_item_delete before delete on tb_zl_ejfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:delete') where exists (select 1 from tb_cw_ysmxb where fds_ejfybm = old.fds_ejfybm);
end;
create trigger tie_receivable_item_softdelete before update of fdb_scbs on tb_zl_ejfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_item:delete') where exists (select 1 from tb_cw_ysmxb where fds_ejfybm = old.fds_ejfybm);
end;
-- reading_room: tb_cw_cbjlb.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_reading_room_save before insert on tb_cw_cbjlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_reading_room_move before update of fds_fcbm on tb_cw_cbjlb
for each row when nullif(trim(new.fds_fcbm), '') is not null and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- reading_item: tb_cw_cbjlb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_reading_item_save before insert on tb_cw_cbjlb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_reading_item_move before update of fds_ejfybm on tb_cw_cbjlb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:reading_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- receivable_event: tb_cw_ysmxb.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm
create trigger tie_receivable_event_save before insert on tb_cw_ysmxb
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_event:save') where not exists (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receivable_event_move before update of fds_zlmxbm on tb_cw_ysmxb
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and trim(new.fds_zlmxbm) <> coalesce(trim(old.fds_zlmxbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receivable_event:save') where not exists (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- meter_project: tb_cw_zbdyb.fds_xmbm under tb_zl_xmb.fds_xmbm
create trigger tie_meter_project_save before insert on tb_cw_zbdyb
for each row when nullif(trim(new.fds_xmbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_meter_project_move before update of fds_xmbm on tb_cw_zbdyb
for each row when nullif(trim(new.fds_xmbm), '') is not null and trim(new.fds_xmbm) <> coalesce(trim(old.fds_xmbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:meter_project:save') where not exists (select 1 from tb_zl_xmb where fds_xmbm = trim(new.fds_xmbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- receipt_room: tb_cw_skzd.fds_fcbm under tb_zl_fczlb.fds_fcbm
create trigger tie_receipt_room_save before insert on tb_cw_skzd
for each row when nullif(trim(new.fds_fcbm), '') is not null and not coalesce(new.fds_sjzt = '1', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_room_move before update of fds_fcbm on tb_cw_skzd
for each row when nullif(trim(new.fds_fcbm), '') is not null and not coalesce(new.fds_sjzt = '1', 0) and trim(new.fds_fcbm) <> coalesce(trim(old.fds_fcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_room:save') where not exists (select 1 from tb_zl_fczlb where fds_fcbm = trim(new.fds_fcbm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- receipt_line_item: tb_cw_skmx.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_receipt_line_item_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_line_item_move before update of fds_ejfybm on tb_cw_skmx
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_line_item_delete before delete on tb_zl_ejfyb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:delete') where exists (select 1 from tb_cw_skmx where fds_ejfybm = old.fds_ejfybm);
end;
create trigger tie_receipt_line_item_softdelete before update of fdb_scbs on tb_zl_ejfyb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_item:delete') where exists (select 1 from tb_cw_skmx where fds_ejfybm = old.fds_ejfybm);
end
