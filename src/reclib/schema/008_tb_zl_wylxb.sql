-- The property types: code = business point + three-digit serial, given at save; a type is only
-- marked deleted, so every code a room holds keeps its name. Rows shipped with the database carry
-- fdb_csbs 1; fdb_fdgm 1 keeps batch room entry from adding ancillary facilities.
create table tb_zl_wylxb (
    fds_lxbm char(6) not null primary key,
    fds_lxmc char(16),
    fdb_fdgm smallint default 0,
    fdb_csbs smallint default 0 not null,
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
)
