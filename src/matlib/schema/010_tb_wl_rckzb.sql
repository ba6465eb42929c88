-- Receipt (R) and return-to-supplier (C) headers; the key is the kind letter, the business point
-- code and five digits. A confirmed document (fdb_sx 1) counts for stock and is final.
create table tb_wl_rckzb (
    fds_kcbm char(9) not null primary key,
    fds_rclx char(1),
    fds_rcdh char(16),
    fdd_rcrq datetime,
    fds_gysbm char(7),
    fds_cgr char(16),
    fds_jhlb char(20),
    fds_fph char(16),
    fds_fplx char(10),
    fds_fkfs char(6),
    fds_pz char(255),
    fdn_sl numeric(18,2),
    fdn_je numeric(18,2),
    fds_kgy char(16),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fds_fs char(10),
    fds_rkbm char(9),
    fdb_sx int default 0
);
create index tb_wl_rckzb_number on tb_wl_rckzb (fds_rcdh, fds_rclx)
