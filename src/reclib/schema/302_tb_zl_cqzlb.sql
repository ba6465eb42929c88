-- The land parcels of the projects. Each parcel is a row of its own under a key the database
-- gives, so that a save or a delete touches only the parcel meant; a live parcel's land code is
-- taken once over all projects.
create table tb_zl_cqzlb (
    fdn_tdid identity,
    fds_tdqdfs char(30),
    fds_tdwz char(30),
    fds_tdczht char(30),
    fds_tdpzwjh char(30),
    fds_tdsyqh char(30),
    fds_tdmj numeric(18,3),
    fds_tdyt char(30),
    fds_tdksrq datetime,
    fds_tdjsrq datetime,
    fds_tdmc char(30),
    fds_tdrjl numeric(18,3),
    fds_tddj char(10),
    fdb_scbs smallint default 0 not null,
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_xmbm char(6),
    fds_tdbm char(10),
    fds_tdsylx char(3)
);
create index ix_tb_zl_cqzlb_xmbm on tb_zl_cqzlb (fds_xmbm);
create unique index ux_tb_zl_cqzlb_tdbm on tb_zl_cqzlb (fds_tdbm) where fdb_scbs = 0
