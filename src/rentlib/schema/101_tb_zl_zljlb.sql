-- Leases: one row per lease contract of a room. The code is the business point, the server date
-- "yyyymmdd" and a four-digit sequence; the contract number the year and five digits. Deleting a
-- lease, or renewing it, marks the row deleted (fdb_scbs 1); fdb_zhbs is set when the tenant moves in.
create table tb_zl_zljlb (
    fds_zlbm char(15) not null primary key,
    fds_fcbm char(12),
    fds_khbm char(10),
    fds_zlhth char(15),
    fdd_htrq datetime,
    fdn_fzje numeric(18,2) default 0,
    fdb_zhbs smallint default 0,
    fdd_jzrq datetime,
    fdn_fczq int,
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fdn_czdj numeric(18,2) default 0,
    fdn_htzj numeric(18,2),
    fdd_zzrq datetime,
    fdd_qdrq datetime,
    fds_jbr char(10),
    fds_bz char(100),
    fdn_jfzq int default 0,
    fdd_jfrq datetime,
    fds_dfjsr char(16),
    fds_lxdh char(30),
    fds_zlyt char(30),
    fdn_zlyj numeric(18,2),
    fdn_zxyj numeric(18,2)
);
create index tb_zl_zljlb_fc on tb_zl_zljlb (fds_fcbm, fdb_scbs);
create index tb_zl_zljlb_kh on tb_zl_zljlb (fds_khbm)
