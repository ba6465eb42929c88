-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
drop trigger if exists tie_return_requisition_line_save;
drop trigger if exists tie_return_requisition_line_move;
drop trigger if exists tie_return_requisition_line_delete;
-- return_requisition_line: tb_wl_ltlmxb.fds_tlmx under tb_wl_ltlmxb.fds_mxbm, which keeps its parent from being deleted
create trigger tie_return_requisition_line_save before insert on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_tlmx), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:return_requisition_line:save') where not exists (select 1 from tb_wl_ltlmxb where trim(fds_mxbm) = trim(new.fds_tlmx) and (fds_ltfl = 'L'));
end;
create trigger tie_return_requisition_line_move before update of fds_tlmx on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_tlmx), '') is not null and trim(new.fds_tlmx) <> coalesce(trim(old.fds_tlmx), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:return_requisition_line:save') where not exists (select 1 from tb_wl_ltlmxb where trim(fds_mxbm) = trim(new.fds_tlmx) and (fds_ltfl = 'L'));
end;
create trigger tie_return_requisition_line_delete before delete on tb_wl_ltlmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_wl_ltlmxb where fds_mxbm = old.fds_mxbm and (fds_ltfl = 'L'))
begin
    select raise(abort, 'vq_tie:return_requisition_line:delete') where exists (select 1 from tb_wl_ltlmxb where trim(fds_tlmx) = trim(old.fds_mxbm) and (fds_ltfl = 'T'));
end;
drop trigger if exists tie_material_receipt_line_save;
drop trigger if exists tie_material_receipt_line_move;
-- material_receipt_line: tb_wl_rckmxb.fds_kcbm under tb_wl_rckzb.fds_kcbm
create trigger tie_material_receipt_line_save before insert on tb_wl_rckmxb
for each row when nullif(trim(new.fds_kcbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_receipt_line:save') where not exists (select 1 from tb_wl_rckzb where trim(fds_kcbm) = trim(new.fds_kcbm));
end;
create trigger tie_material_receipt_line_move before update of fds_kcbm on tb_wl_rckmxb
for each row when nullif(trim(new.fds_kcbm), '') is not null and trim(new.fds_kcbm) <> coalesce(trim(old.fds_kcbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_receipt_line:save') where not exists (select 1 from tb_wl_rckzb where trim(fds_kcbm) = trim(new.fds_kcbm));
end;
drop trigger if exists tie_material_requisition_line_save;
drop trigger if exists tie_material_requisition_line_move;
-- material_requisition_line: tb_wl_ltlmxb.fds_ltbm under tb_wl_ltlzb.fds_ltbm
create trigger tie_material_requisition_line_save before insert on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_ltbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_requisition_line:save') where not exists (select 1 from tb_wl_ltlzb where trim(fds_ltbm) = trim(new.fds_ltbm));
end;
create trigger tie_material_requisition_line_move before update of fds_ltbm on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_ltbm), '') is not null and trim(new.fds_ltbm) <> coalesce(trim(old.fds_ltbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_requisition_line:save') where not exists (select 1 from tb_wl_ltlzb where trim(fds_ltbm) = trim(new.fds_ltbm));
end;
drop trigger if exists tie_material_adjustment_line_save;
drop trigger if exists tie_material_adjustment_line_move;
-- material_adjustment_line: tb_wl_kctjmxb.fds_tzbm under tb_wl_kctjzb.fds_tzbm
create trigger tie_material_adjustment_line_save before insert on tb_wl_kctjmxb
for each row when nullif(trim(new.fds_tzbm), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_adjustment_line:save') where not exists (select 1 from tb_wl_kctjzb where trim(fds_tzbm) = trim(new.fds_tzbm));
end;
create trigger tie_material_adjustment_line_move before update of fds_tzbm on tb_wl_kctjmxb
for each row when nullif(trim(new.fds_tzbm), '') is not null and trim(new.fds_tzbm) <> coalesce(trim(old.fds_tzbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:material_adjustment_line:save') where not exists (select 1 from tb_wl_kctjzb where trim(fds_tzbm) = trim(new.fds_tzbm));
end;
create index if not exists tie_trim_tb_wl_ltlmxb_fds_mxbm on tb_wl_ltlmxb (trim(fds_mxbm));
create index if not exists tie_trim_tb_wl_ltlmxb_fds_tlmx on tb_wl_ltlmxb (trim(fds_tlmx));
create index if not exists tie_trim_tb_wl_rckzb_fds_kcbm on tb_wl_rckzb (trim(fds_kcbm));
create index if not exists tie_trim_tb_wl_ltlzb_fds_ltbm on tb_wl_ltlzb (trim(fds_ltbm));
create index if not exists tie_trim_tb_wl_kctjzb_fds_tzbm on tb_wl_kctjzb (trim(fds_tzbm))
