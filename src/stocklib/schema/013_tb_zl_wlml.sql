-- The parts catalogue: the key is an eight-digit sequence, never given twice; the part number is
-- unique among live parts, checked by the entry. A part is stopped or deleted by its flags only.
create table tb_zl_wlml (
    fds_wlbm char(8) not null primary key,
    fds_wlbh char(20),
    fds_wlmc char(50),
    fds_zjm char(10),
    fds_wlgg char(30),
    fds_flbm char(2),
    fds_rkdw char(6),
    fds_ckdw char(6),
    fdn_dwsl int default 1,
    fdn_kcsx numeric(18,4) default 0,
    fdn_kcxx numeric(18,4) default 0,
    fdn_zbq int default 0,
    fds_cdbm char(6),
    fds_cjbm char(6),
    fds_wlpp char(6),
    fdn_wddj numeric(18,4) default 0,
    fdn_lsdj numeric(18,4) default 0,
    fdn_pfdj numeric(18,4) default 0,
    fdn_lldj numeric(18,4) default 0,
    fdn_cbjg numeric(18,4) default 0,
    fdn_wltj numeric(18,4) default 0,
    fds_cx char(50),
    fds_bz char(50),
    fdb_zzbs smallint default 0,
    fdb_tybs smallint default 0,
    fdb_scbs smallint default 0 not null,
    fds_ywdbm char(3)
);
create index ix_tb_zl_wlml_wlbh on tb_zl_wlml (fds_wlbh);
create index ix_tb_zl_wlml_flbm on tb_zl_wlml (fds_flbm)
