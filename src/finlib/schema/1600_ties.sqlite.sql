-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- receipt_event: tb_cw_skmx.fds_zlmxbm under tb_cz_fksjb.fds_zlmxbm, which keeps its parent from being deleted
create trigger tie_receipt_event_save before insert on tb_cw_skmx
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:save') where not exists (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_event_move before update of fds_zlmxbm on tb_cw_skmx
for each row when nullif(trim(new.fds_zlmxbm), '') is not null and not coalesce(new.fdn_mxje <= 0, 0) and trim(new.fds_zlmxbm) <> coalesce(trim(old.fds_zlmxbm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:save') where not exists (select 1 from tb_cz_fksjb where fds_zlmxbm = trim(new.fds_zlmxbm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_receipt_event_delete before delete on tb_cz_fksjb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_zlmxbm = old.fds_zlmxbm) > 0;
end;
create trigger tie_receipt_event_softdelete before update of fdb_scbs on tb_cz_fksjb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:receipt_event:delete') where (select coalesce(sum(fdn_mxje), 0) from tb_cw_skmx where fds_zlmxbm = old.fds_zlmxbm) > 0;
end
