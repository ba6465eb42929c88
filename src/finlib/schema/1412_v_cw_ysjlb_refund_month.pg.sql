-- Applied with the views, after v_cw_refund_within_point. A refund records the month it retires a
-- prepaid month in and the link it moves (see tb_cw_ysjlb_refund_month); the trigger is otherwise as
-- before.
create or replace function tb_cw_skzd_prepaid() returns trigger as '
declare
    lines varchar[];
begin
    if coalesce(new.fds_sjzt, ''0'') = ''0'' then
        perform tb_cw_ysjlb_make(new.fds_sklsh);
        return new;
    end if;
    if new.fds_sjzt not in (''1'', ''2'') then
        return new;
    end if;
    lines := array(select m.fds_skmxbm from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh
                   where z.fds_sjh = new.fds_sjh and coalesce(z.fds_ywdbm, new.fds_ywdbm, '''') = coalesce(new.fds_ywdbm, z.fds_ywdbm, '''') and coalesce(z.fds_sjzt, ''0'') = ''0'');
    if new.fds_sjzt = ''1'' then
        update tb_cw_ysmxb set fds_yjmxbm = coalesce(fds_yjmxbm, fds_mxbm)
        where fds_mxbm in (select p.fds_mxbm from tb_cw_ysjlb p where p.fds_skmxbm = any (lines) and p.fdb_scbs = 0);
        update tb_cw_ysjlb set fds_tfyf = trim(new.fds_yf) where fdb_scbs = 0 and fds_skmxbm = any (lines);
    end if;
    perform tb_cw_ysjlb_retire(lines);
    return new;
end' language plpgsql;
