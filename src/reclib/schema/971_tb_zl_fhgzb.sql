-- The room-number rules: a rule is its name and numbered lines ("001", "002", ...); there is no
-- row for the name alone. Lines are only added, changed and removed by the room-number window.
create table tb_zl_fhgzb (
    fds_gzmc char(16) not null,
    fds_gzxh char(3) not null,
    fds_fcdy char(16),
    fds_fclc char(16),
    fds_fcjg char(3) default '0',
    fds_fcfh char(50),
    fdb_pxbs smallint default 1,
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    primary key (fds_gzmc, fds_gzxh)
)
