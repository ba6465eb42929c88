-- Price records of rooms: one row per priced line, the lines of one record sharing fds_djbh. A line
-- with fdb_sxbs 1 is in effect. The system only reads the table.
create table tb_zl_jgjlb (
    fds_djbm char(18) not null primary key,
    fds_djbh char(14),
    fds_fcbm char(12),
    fds_hxmjbm char(8),
    fdn_djmj numeric(18,3),
    fdn_mjdj numeric(18,3),
    fdn_mjzj numeric(18,3),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fdb_sxbs smallint,
    fdd_djrq datetime,
    fdd_sxrq datetime,
    fdd_sxsj datetime
);
create index tb_zl_jgjlb_fc on tb_zl_jgjlb (fds_fcbm, fdb_sxbs)
