-- Rota lines: one line per shift of the rota's post, with the guard on duty (by name). A rota is
-- the lines of one business point sharing a rotation group number. The line code is the business
-- point, the server day of the save ("yyyymmdd") and three digits.
create table tb_ba_bapbb (
    fds_pbbm char(14) not null primary key,
    fds_pbmc char(30),
    fdd_qyrq datetime,
    fdd_zzrq datetime,
    fds_zdbm char(6),
    fds_bcbm char(8),
    fds_zbry char(30),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fdn_lhzq int,
    fdn_lhts int
);
create index ix_tb_ba_bapbb_lhts on tb_ba_bapbb (fds_ywdbm, fdn_lhts);
create index ix_tb_ba_bapbb_bcbm on tb_ba_bapbb (fds_bcbm);
-- Roster rows, one per guard, post, shift and duty day, made from a rota line; the code is the
-- business point, the server day ("yyyymmdd") and six digits.
create table tb_ba_pbjgb (
    fds_jlbm char(17) not null primary key,
    fds_pbbm char(14),
    fdd_dbrq datetime,
    fds_zdbm char(6),
    fds_bcbm char(8),
    fds_zbry char(30),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fdd_kssj datetime,
    fdd_jssj datetime
);
create index ix_tb_ba_pbjgb_pbbm on tb_ba_pbjgb (fds_pbbm)
