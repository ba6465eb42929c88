-- Made from the ties this library declares (fun/transactions/ties.h); never edited by hand.
-- settlement_fee: tb_fw_fyjsb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm keeps its parent from being deleted from here on
create trigger tie_settlement_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '04'))
begin
    select raise(abort, 'vq_tie:settlement_fee:delete') where exists (select 1 from tb_fw_fyjsb where fds_ejfybm = old.fds_ejfybm);
end;
create trigger tie_settlement_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '04'))
begin
    select raise(abort, 'vq_tie:settlement_fee:delete') where exists (select 1 from tb_fw_fyjsb where fds_ejfybm = old.fds_ejfybm);
end;
-- overhaul_fee: tb_zl_zcdxjl.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm keeps its parent from being deleted from here on
create trigger tie_overhaul_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '06'))
begin
    select raise(abort, 'vq_tie:overhaul_fee:delete') where exists (select 1 from tb_zl_zcdxjl where fds_ejfybm = old.fds_ejfybm);
end;
create trigger tie_overhaul_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '06'))
begin
    select raise(abort, 'vq_tie:overhaul_fee:delete') where exists (select 1 from tb_zl_zcdxjl where fds_ejfybm = old.fds_ejfybm);
end;
-- renovation_fee: tb_zx_zxsfb.fds_ejfybm under tb_zl_qtsfxmb.fds_ejfybm, which keeps its parent from being deleted
create trigger tie_renovation_fee_save before insert on tb_zx_zxsfb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(trim(new.fds_tkr) = '2', 0) and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_fee_move before update of fds_ejfybm on tb_zx_zxsfb
for each row when nullif(trim(new.fds_ejfybm), '') is not null and not coalesce(trim(new.fds_tkr) = '2', 0) and trim(new.fds_ejfybm) <> coalesce(trim(old.fds_ejfybm), '') and not exists (select 1 from sys_ties_off)
begin
    select raise(abort, 'vq_tie:renovation_fee:save') where not exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = trim(new.fds_ejfybm) and coalesce(fdb_scbs, 0) <> 1);
end;
create trigger tie_renovation_fee_delete before delete on tb_zl_qtsfxmb
for each row when coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '03'))
begin
    select raise(abort, 'vq_tie:renovation_fee:delete') where exists (select 1 from tb_zx_zxsfb where fds_ejfybm = old.fds_ejfybm);
end;
create trigger tie_renovation_fee_softdelete before update of fdb_scbs on tb_zl_qtsfxmb
for each row when new.fdb_scbs = 1 and coalesce(old.fdb_scbs, 0) <> 1 and not exists (select 1 from sys_ties_off) and exists (select 1 from tb_zl_qtsfxmb where fds_ejfybm = old.fds_ejfybm and (fds_fylx = '03'))
begin
    select raise(abort, 'vq_tie:renovation_fee:delete') where exists (select 1 from tb_zx_zxsfb where fds_ejfybm = old.fds_ejfybm);
end
