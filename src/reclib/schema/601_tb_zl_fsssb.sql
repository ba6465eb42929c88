-- The ancillary facilities of rooms: the room code and one digit (or the line number of a batch
-- entry) as key, the facility's dictionary name, its area and prices. A deleted facility stays as
-- a row with its flag set, so its digit is never given again.
create table tb_zl_fsssb (
    fds_fsbm char(13) not null primary key,
    fds_fcbm char(12),
    fds_ssmc char(20),
    fdn_ssmj numeric(18,3),
    fdn_ssdj numeric(18,3),
    fdn_sszj numeric(18,3),
    fdb_scbs smallint default 0,
    fds_ywdbm char(3)
)
