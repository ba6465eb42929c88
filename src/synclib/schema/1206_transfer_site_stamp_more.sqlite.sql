-- The late-fee collections and the prepayment records take the site's code and the server's time
-- as the other transferred tables do.
create trigger tr_tb_cw_zljmx_site after insert on tb_cw_zljmx
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_cw_zljmx set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_cw_ysjlb_site after insert on tb_cw_ysjlb
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_cw_ysjlb set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end
