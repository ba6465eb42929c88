-- A receivable stored with a prepayment link takes up the months it settles: the live months of its
-- room, account and item from its own month to the linked one are marked processed (fdd_clrq, the
-- receivable's own date or now), so that no later generation offers them again. A link to a month
-- retired meanwhile (the receipt refunded by another workstation after the generation read it) is
-- moved to the latest live month of the cycle, or dropped, as a refund does to links stored before
-- it. A receivable deleted gives its months back.
create function tb_cw_ysmxb_prepaid() returns trigger as '
begin
    if exists (select 1 from tb_cw_ysjlb l where l.fds_mxbm = new.fds_mxbm and l.fdb_scbs <> 0) then
        update tb_cw_ysmxb
        set fds_mxbm = coalesce((select max(q.fds_mxbm) from tb_cw_ysjlb l join tb_cw_ysjlb q
                                     on q.fds_fcbm = l.fds_fcbm and q.fds_zhbm = l.fds_zhbm and q.fds_ejfybm = l.fds_ejfybm
                                 where l.fds_mxbm = new.fds_mxbm and q.fdb_scbs = 0
                                   and q.fds_yjyf >= trim(new.fds_yf) and q.fds_yjyf <= l.fds_yjyf), '''')
        where fds_ysbm = new.fds_ysbm;
    end if;
    update tb_cw_ysjlb set fdd_clrq = coalesce(new.fdd_clrq, getdate())
    where fdd_clrq is null and fdb_scbs = 0
      and fds_fcbm = new.fds_fcbm and fds_zhbm = new.fds_zhbm and fds_ejfybm = new.fds_ejfybm
      and fds_yjyf >= trim(new.fds_yf)
      and fds_yjyf <= (select l.fds_yjyf from tb_cw_ysjlb l where l.fds_mxbm = new.fds_mxbm);
    return new;
end' language plpgsql;
create trigger tr_tb_cw_ysmxb_prepaid after insert on tb_cw_ysmxb
for each row when (coalesce(new.fds_mxbm, '') <> '')
execute function tb_cw_ysmxb_prepaid();
create function tb_cw_ysmxb_prepaid_gone() returns trigger as '
begin
    update tb_cw_ysjlb set fdd_clrq = null
    where fdd_clrq is not null
      and fds_fcbm = old.fds_fcbm and fds_zhbm = old.fds_zhbm and fds_ejfybm = old.fds_ejfybm
      and fds_yjyf >= trim(old.fds_yf)
      and fds_yjyf <= (select l.fds_yjyf from tb_cw_ysjlb l where l.fds_mxbm = old.fds_mxbm);
    return old;
end' language plpgsql;
create trigger tr_tb_cw_ysmxb_prepaid_gone after delete on tb_cw_ysmxb
for each row when (coalesce(old.fds_mxbm, '') <> '')
execute function tb_cw_ysmxb_prepaid_gone()
