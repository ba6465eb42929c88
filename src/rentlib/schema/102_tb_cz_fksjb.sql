-- Payment events: one row per payment a tenant owes for a stretch of months of a lease. The code
-- is the lease code and a sequence of at least three digits; receipt lines (tb_cw_skmx.fds_zlmxbm)
-- name it, and the amount paid on an event is summed from them, never stored here.
create table tb_cz_fksjb (
    fds_zlmxbm char(18) not null primary key,
    fds_zlbm char(15) not null,
    fdd_jkrq datetime,
    fdd_ksyf datetime,
    fdd_jsyf datetime,
    fdn_jkje numeric(18,2),
    fdb_scbs smallint default 0 not null,
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_zy varchar(100)
);
create index tb_cz_fksjb_zl on tb_cz_fksjb (fds_zlbm, fdb_scbs)
