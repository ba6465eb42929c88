-- Many sites' projects and developers stand side by side in the central database: a live name or
-- short code is unique within its business point.
drop index ux_tb_zl_xmb_xmdm;
drop index ux_tb_zl_xmb_xmmc;
drop index ux_tb_zl_kfsb_kfsmc;
create unique index ux_tb_zl_xmb_xmdm on tb_zl_xmb (coalesce(fds_ywdbm, ''), fds_xmdm) where fdb_scbs = 0;
create unique index ux_tb_zl_xmb_xmmc on tb_zl_xmb (coalesce(fds_ywdbm, ''), fds_xmmc) where fdb_scbs = 0;
create unique index ux_tb_zl_kfsb_kfsmc on tb_zl_kfsb (coalesce(fds_ywdbm, ''), fds_kfsmc) where fdb_scbs = 0
