-- Stock document headers, one per document of any type; the warehouse delete counts them.
create table tb_kcgl_rckzd (
    fds_rckdbm char(15) not null primary key,
    fds_rckdbh char(13),
    fdd_rckrq datetime,
    fdb_rcbz smallint default 0,
    fds_rcklx char(2),
    fdb_fhbz smallint default 0,
    fdd_fhrq datetime,
    fdb_szbz smallint default 0,
    fdd_szrq datetime,
    fds_ckbm char(5),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fdd_srsj datetime,
    fds_bz char(50),
    fds_fhr char(16),
    fds_gysbm char(5),
    fds_fplx char(6),
    fdn_sl numeric(9,2),
    fds_cgybm char(8),
    fds_rkfl char(6),
    fds_llr char(16),
    fds_khbm char(30),
    fds_djbm char(50),
    fds_xmbm char(6),
    fds_dbck char(5)
);
create index ix_tb_kcgl_rckzd_ckbm on tb_kcgl_rckzd (fds_ckbm)
