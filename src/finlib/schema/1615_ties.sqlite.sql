-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receipt_line_deposit: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create trigger tie_receipt_line_deposit_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:save') where not exists (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_deposit_move before update of fds_ysbm on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ysbm) <> coalesce(trim(old.fds_ysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:save') where not exists (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_deposit_delete before delete on tb_cw_ysmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) = '001003'))
begin
    select raise(abort, 'vq_tie:receipt_line_deposit:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_ysbm = old.fds_ysbm) > 0;
end;
-- receipt_line_charge: tb_cw_skmx.fds_ysbm under tb_cw_ysmxb.fds_ysbm, which keeps its parent from being deleted
create trigger tie_receipt_line_charge_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_charge:save') where not exists (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_charge_move before update of fds_ysbm on tb_cw_skmx
for each row when nullif(trim(new.fds_ysbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_ysbm) <> coalesce(trim(old.fds_ysbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_line_charge:save') where not exists (select 1 from tb_cw_ysmxb where fds_ysbm = trim(new.fds_ysbm));
end;
create trigger tie_receipt_line_charge_delete before delete on tb_cw_ysmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_cw_ysmxb where fds_ysbm = old.fds_ysbm and (substr(fds_ejfybm, 1, 6) <> '001003'))
begin
    select raise(abort, 'vq_tie:receipt_line_charge:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_ysbm = old.fds_ysbm) > 0;
end;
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
