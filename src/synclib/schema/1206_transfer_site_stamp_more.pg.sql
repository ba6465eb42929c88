-- The late-fee collections and the prepayment records take the site's code and the server's time
-- as the other transferred tables do.
create trigger tr_tb_cw_zljmx_site before insert on tb_cw_zljmx
for each row execute function tb_transfer_site_stamp();
create trigger tr_tb_cw_ysjlb_site before insert on tb_cw_ysjlb
for each row execute function tb_transfer_site_stamp()
