-- Works plans of the maintenance funds: fds_lx '1' a plan on an estate's public fund, '0' on one
-- building's fund. The code is the business point and three digits, one sequence for both funds.
-- A plan number, when given, is held once per fund.
create table tb_zx_fcdzx (
    fds_jhbm char(6) not null primary key,
    fds_jhmc char(50),
    fds_xmbm char(6),
    fds_dlbm char(9),
    fds_jhdh char(10),
    fds_wxxm char(30),
    fdd_jhrq datetime,
    fds_jhzq char(10),
    fdn_jhje numeric(18,2),
    fds_rg char(20),
    fds_ysr char(16),
    fds_sbr char(16),
    fds_shr char(16),
    fds_jhbz char(30),
    fdd_ssrq datetime,
    fds_sszq char(10),
    fds_ssrg char(20),
    fds_zrr char(16),
    fdn_ssje numeric(18,2),
    fds_ssysr char(16),
    fds_ssshr char(16),
    fds_bz char(30),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_lx char(1)
);
create unique index tb_zx_fcdzx_jhdh on tb_zx_fcdzx (fds_lx, fds_jhdh) where fds_jhdh <> '';
create index tb_zx_fcdzx_xmbm on tb_zx_fcdzx (fds_xmbm, fds_lx);
create index tb_zx_fcdzx_dlbm on tb_zx_fcdzx (fds_dlbm, fds_lx)
