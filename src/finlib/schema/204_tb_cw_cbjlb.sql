-- Meter readings: one row per payer account, room, metered fee item and billing month ("yyyymm").
-- The code is the business point code, the save's date "yyyymmdd" and a five-digit sequence of the
-- day; fdb_sxbs 1 marks a reading made effective.
create table tb_cw_cbjlb (
    fds_cbbm char(16) not null primary key,
    fds_zhbm char(8),
    fds_fcbm char(12),
    fds_ejfybm char(9),
    fds_yf char(10),
    fdn_syds numeric(18,2),
    fdn_byds numeric(18,2),
    fdn_bb numeric(12,1),
    fdn_shl numeric(18,2),
    fdn_gtl numeric(18,2),
    fdn_sjyl numeric(18,2),
    fdn_dj numeric(16,4),
    fdn_ysje numeric(18,2),
    fdb_sxbs smallint default 0,
    fdd_sxrq datetime,
    fdd_cbrq datetime,
    fdd_ysrq datetime,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_bz char(50)
)
