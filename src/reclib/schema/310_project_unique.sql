-- Live projects are told apart by their short code and their name, live buildings of one project
-- by theirs: of two workstations saving the same one at once, the later is refused.
create unique index ux_tb_zl_xmb_xmdm on tb_zl_xmb (fds_xmdm) where fdb_scbs = 0;
create unique index ux_tb_zl_xmb_xmmc on tb_zl_xmb (fds_xmmc) where fdb_scbs = 0;
create unique index ux_tb_zl_dlb_dldm on tb_zl_dlb (fds_xmbm, fds_dldm) where fdb_scbs = 0;
create unique index ux_tb_zl_dlb_dlmc on tb_zl_dlb (fds_xmbm, fds_dlmc) where fdb_scbs = 0
