-- Late-fee collections travel to the central office, whose owing view reckons late fees from them:
-- each row carries a key of its own (receipt serial and receivable), its business point and its
-- entry time. Rows already here are this site's, entered now, so the next upload sends them.
alter table tb_cw_zljmx add column fds_zljbm varchar(31);
alter table tb_cw_zljmx add column fds_ywdbm char(3);
alter table tb_cw_zljmx add column fdd_srsj datetime;
update tb_cw_zljmx set fds_zljbm = rtrim(fds_sklsh) || rtrim(fds_ysbm);
update tb_cw_zljmx set fds_ywdbm = (select max(fds_ywdbm) from tb_gy_xtcsb) where fds_ywdbm is null;
update tb_cw_zljmx set fdd_srsj = getdate() where fdd_srsj is null;
create unique index tb_cw_zljmx_key on tb_cw_zljmx (fds_zljbm)
