-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- material_receipt_line: tb_wl_rckmxb.fds_kcbm under tb_wl_rckzb.fds_kcbm
create trigger tie_material_receipt_line_save before insert on tb_wl_rckmxb
for each row when nullif(trim(new.fds_kcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_receipt_line:save') where not exists (select 1 from tb_wl_rckzb where fds_kcbm = trim(new.fds_kcbm));
end;
create trigger tie_material_receipt_line_move before update of fds_kcbm on tb_wl_rckmxb
for each row when nullif(trim(new.fds_kcbm), '') is not null and trim(new.fds_kcbm) <> coalesce(trim(old.fds_kcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_receipt_line:save') where not exists (select 1 from tb_wl_rckzb where fds_kcbm = trim(new.fds_kcbm));
end;
-- material_requisition_line: tb_wl_ltlmxb.fds_ltbm under tb_wl_ltlzb.fds_ltbm
create trigger tie_material_requisition_line_save before insert on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_ltbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_requisition_line:save') where not exists (select 1 from tb_wl_ltlzb where fds_ltbm = trim(new.fds_ltbm));
end;
create trigger tie_material_requisition_line_move before update of fds_ltbm on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_ltbm), '') is not null and trim(new.fds_ltbm) <> coalesce(trim(old.fds_ltbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_requisition_line:save') where not exists (select 1 from tb_wl_ltlzb where fds_ltbm = trim(new.fds_ltbm));
end;
-- material_adjustment_line: tb_wl_kctjmxb.fds_tzbm under tb_wl_kctjzb.fds_tzbm
create trigger tie_material_adjustment_line_save before insert on tb_wl_kctjmxb
for each row when nullif(trim(new.fds_tzbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_adjustment_line:save') where not exists (select 1 from tb_wl_kctjzb where fds_tzbm = trim(new.fds_tzbm));
end;
create trigger tie_material_adjustment_line_move before update of fds_tzbm on tb_wl_kctjmxb
for each row when nullif(trim(new.fds_tzbm), '') is not null and trim(new.fds_tzbm) <> coalesce(trim(old.fds_tzbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_adjustment_line:save') where not exists (select 1 from tb_wl_kctjzb where fds_tzbm = trim(new.fds_tzbm));
end
