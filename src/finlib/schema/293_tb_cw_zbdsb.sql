-- Master-meter readings: one row per master meter and month ("yyyymm"). The code is the meter code
-- followed by the month, given at the row's first save, so a second store of the same meter and month
-- is refused by the key. fdn_sxbs non-zero protects the previous reading; nothing sets it yet.
create table tb_cw_zbdsb (
    fds_cbbm char(22) not null primary key,
    fds_zbbh varchar(20),
    fds_zbbm char(16) not null,
    fds_xmbm varchar(6),
    fds_yf char(6) not null,
    fdn_syds numeric(18,2),
    fdn_byds numeric(18,2),
    fdn_sxbs smallint default 0,
    fdd_sxrq datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create unique index ux_tb_cw_zbdsb_meter_month on tb_cw_zbdsb (fds_zbbm, fds_yf);
create index ix_tb_cw_zbdsb_project_month on tb_cw_zbdsb (fds_xmbm, fds_yf)
