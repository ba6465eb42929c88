-- Customers: owners, tenants and household members, a household ("0") or an organisation ("1").
-- The code is "KH", the business point and a five-digit sequence; the key refuses the later of two
-- equal codes. Dictionary columns hold entry codes of tb_gy_xtzdwh. Leasing marks a customer deleted
-- (fdb_scbs 1) together with its lease; the row stays.
create table tb_zl_khdab (
    fds_khbm char(10) not null primary key,
    fds_khmc char(50),
    fds_zjm char(10),
    fds_khlx char(1),
    fds_khxb char(2),
    fds_zjbm char(6),
    fds_zjbh char(30),
    fdd_csrq datetime,
    fds_khmz char(6),
    fds_khjg char(6),
    fds_whcd char(6),
    fds_gzdw char(50),
    fds_lxdh char(30),
    fs_sjhm char(30),
    fds_tsyh char(6),
    fds_yhzh char(30),
    fds_bz char(50),
    fds_hkszd char(50),
    fds_zzzh char(30),
    fds_frdb char(20),
    fds_yyzz char(30),
    fds_khyh char(6),
    fds_khzh char(30),
    fds_dwxz char(6),
    fds_sshy char(6),
    fds_dwgm char(50),
    fds_yhzgx char(20),
    fdb_scbs smallint default 0 not null,
    fds_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_khdab_zjm on tb_zl_khdab (fds_zjm);
create index tb_zl_khdab_mc on tb_zl_khdab (fds_khmc)
