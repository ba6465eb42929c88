-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- start_reading_item: tb_zl_cbdsb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_start_reading_item_save before insert on tb_zl_cbdsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_start_reading_item_move before update of fds_ejfybm on tb_zl_cbdsb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:start_reading_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- fee_row_item: tb_zl_fcfyb.fds_ejfybm under tb_zl_ejfyb.fds_ejfybm
create trigger tie_fee_row_item_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_item_move before update of fds_ejfybm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_item:save') where not exists (select 1 from tb_zl_ejfyb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
-- fee_row_standard: tb_zl_fcfyb.fds_fybzbm under tb_zl_fybzb.fds_fybzbm
create trigger tie_fee_row_standard_save before insert on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fybzbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_standard:save') where not exists (select 1 from tb_zl_fybzb where fds_fybzbm = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_fee_row_standard_move before update of fds_fybzbm on tb_zl_fcfyb
for each row when nullif(trim(new.fds_fybzbm), '') is not null and trim(new.fds_fybzbm) <> coalesce(trim(old.fds_fybzbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:fee_row_standard:save') where not exists (select 1 from tb_zl_fybzb where fds_fybzbm = trim(new.fds_fybzbm) and coalesce(fdb_scbs, 0) <> 1);
end
