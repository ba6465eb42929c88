-- Receipt lines and income records travel to the central office: each row carries the time it was
-- entered. Rows already here are this site's, entered now, so the next upload sends them.
alter table tb_cw_skmx add column fdd_srsj datetime;
alter table tb_cw_srjlb add column fdd_srsj datetime;
update tb_cw_skmx set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_cw_srjlb set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_cw_yjb set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_cw_skmx set fdd_srsj = getdate() where fdd_srsj is null;
update tb_cw_srjlb set fdd_srsj = getdate() where fdd_srsj is null
