-- A row entered without its business point or entry time (most windows set neither on these
-- tables) takes the site's code and the server's time, so the transfer to the centre finds it.
create function tb_transfer_site_stamp() returns trigger as '
begin
    if new.fds_ywdbm is null then
        new.fds_ywdbm := (select max(fds_ywdbm) from tb_gy_xtcsb);
    end if;
    if new.fdd_srsj is null then
        new.fdd_srsj := getdate();
    end if;
    return new;
end' language plpgsql;
create trigger tr_tb_zl_khdab_site before insert on tb_zl_khdab
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_zl_khzhb_site before insert on tb_zl_khzhb
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_zl_fcfyb_site before insert on tb_zl_fcfyb
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_cw_skmx_site before insert on tb_cw_skmx
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_cw_srjlb_site before insert on tb_cw_srjlb
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_cw_yjb_site before insert on tb_cw_yjb
for each row execute function tb_transfer_site_stamp()
