-- A row entered without its business point or entry time (most windows set neither on these
-- tables) takes the site's code and the server's time, so the transfer to the centre finds it.
create trigger tr_tb_zl_khdab_site after insert on tb_zl_khdab
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_zl_khdab set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_zl_khzhb_site after insert on tb_zl_khzhb
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_zl_khzhb set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_zl_fcfyb_site after insert on tb_zl_fcfyb
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_zl_fcfyb set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_cw_skmx_site after insert on tb_cw_skmx
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_cw_skmx set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_cw_srjlb_site after insert on tb_cw_srjlb
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_cw_srjlb set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end;
create trigger tr_tb_cw_yjb_site after insert on tb_cw_yjb
for each row when new.fds_ywdbm is null or new.fdd_srsj is null
begin
    update tb_cw_yjb set fds_ywdbm = coalesce(fds_ywdbm, (select max(fds_ywdbm) from tb_gy_xtcsb)), fdd_srsj = coalesce(fdd_srsj, getdate())
    where rowid = new.rowid;
end
