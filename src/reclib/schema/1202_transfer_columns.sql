-- Customers, payer accounts and room fees travel to the central office: each row carries the
-- business point it belongs to and the time it was entered. Rows already here are this site's,
-- entered now, so the next upload sends them.
alter table tb_zl_khzhb add column fds_ywdbm char(3);
alter table tb_zl_khzhb add column fdd_srsj datetime;
alter table tb_zl_fcfyb add column fds_ywdbm char(3);
alter table tb_zl_fcfyb add column fdd_srsj datetime;
alter table tb_zl_khdab add column fdd_srsj datetime;
update tb_zl_khzhb set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_zl_fcfyb set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_zl_khdab set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_zl_khzhb set fdd_srsj = getdate() where fdd_srsj is null;
update tb_zl_fcfyb set fdd_srsj = getdate() where fdd_srsj is null;
update tb_zl_khdab set fdd_srsj = getdate() where fdd_srsj is null
