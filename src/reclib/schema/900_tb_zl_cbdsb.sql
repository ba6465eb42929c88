-- Start readings of a room's meters, one live row per room and metered fee item: what the meter
-- showed when the occupant moved in or when it was replaced. The code is the business point, the
-- server date "yyyymmdd" and a four-digit sequence; ended rows (fdb_scbs 1) keep their code, and
-- fdb_cbbs 1 marks a start reading an effective meter reading has taken over.
create table tb_zl_cbdsb (
    fds_cbbm char(15) not null primary key,
    fds_ejfybm char(9),
    fds_fcbm char(12),
    fdn_csds numeric(18,2),
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fdb_cbbs smallint default 0 not null,
    fds_khbm char(10)
);
create index tb_zl_cbdsb_fc on tb_zl_cbdsb (fds_fcbm, fdb_scbs)
