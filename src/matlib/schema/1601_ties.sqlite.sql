-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- return_requisition_line: tb_wl_ltlmxb.fds_tlmx under tb_wl_ltlmxb.fds_mxbm, which keeps its parent from being deleted
create trigger tie_return_requisition_line_save before insert on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_tlmx), '') is not null and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:return_requisition_line:save') where not exists (select 1 from tb_wl_ltlmxb where fds_mxbm = trim(new.fds_tlmx) and (fds_ltfl = 'L'));
end;
create trigger tie_return_requisition_line_move before update of fds_tlmx on tb_wl_ltlmxb
for each row when nullif(trim(new.fds_tlmx), '') is not null and trim(new.fds_tlmx) <> coalesce(trim(old.fds_tlmx), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:return_requisition_line:save') where not exists (select 1 from tb_wl_ltlmxb where fds_mxbm = trim(new.fds_tlmx) and (fds_ltfl = 'L'));
end;
create trigger tie_return_requisition_line_delete before delete on tb_wl_ltlmxb
for each row when not exists (select 1 from sys_ties_off) and exists (select 1 from tb_wl_ltlmxb where fds_mxbm = old.fds_mxbm and (fds_ltfl = 'L'))
begin
    select raise(abort, 'vq_tie:return_requisition_line:delete') where exists (select 1 from tb_wl_ltlmxb where fds_tlmx = old.fds_mxbm and (fds_ltfl = 'T'));
end
