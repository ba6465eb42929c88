-- Expenditures booked against a works plan, with the fund type and building of the plan when the
-- row was added. The code is the business point and five digits; the server stamps the entry time.
create table tb_zx_zcjl (
    fds_bm char(8) not null primary key,
    fds_jhbm char(6),
    fds_lx char(1),
    fdd_syrq datetime,
    fds_dlbm char(9),
    fds_gcnr char(70),
    fdn_xmsl int,
    fdn_zcje numeric(18,2),
    fds_sqbh char(30),
    fds_bz char(50),
    fds_czybm char(8),
    fds_ywdbm char(8),
    fdd_srsj datetime default getdate(),
    fdn_bkje numeric(18,2)
);
create index tb_zx_zcjl_jhbm on tb_zx_zcjl (fds_jhbm)
