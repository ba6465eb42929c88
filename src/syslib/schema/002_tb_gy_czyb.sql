-- The operators. The super user's row ("00000000") is made by the first-run set-up, which leaves
-- fdb_gzz and fdb_scbs to their defaults; the login accepts only rows where both are 0.
create table tb_gy_czyb (
    fds_czybm char(8) not null primary key,
    fds_czybh char(8),
    fds_czyxm char(16),
    fds_pass varchar(160),
    fds_bmbm char(8),
    fds_ywdbm char(3),
    fdb_scbs smallint default 0 not null,
    fdb_gzz smallint default 0 not null,
    fds_dqph char(12),
    fds_jsph char(12)
)
