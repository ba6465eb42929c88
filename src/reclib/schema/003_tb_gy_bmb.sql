-- The departments of the site, each under its parent (fds_sjbm, '' directly under the root). The
-- code is the business point, "A" and four digits; the key refuses the later of two equal codes.
create table tb_gy_bmb (
    fds_bmbm char(8) not null primary key,
    fds_bmmc varchar(30),
    fds_bmbh char(8),
    fds_bmdh varchar(15),
    fds_fzr varchar(16),
    fds_fzrdh varchar(15),
    fds_dqph char(12),
    fds_jsph char(12),
    fds_sjbm char(8) default '' not null,
    fdb_scbs smallint default 0 not null,
    fdd_scsj datetime,
    fds_ywdbm char(3),
    fdb_csbs smallint default 0 not null
)
