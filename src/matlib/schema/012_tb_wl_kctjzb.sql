-- Stock adjustments; the key is the business point code and six digits. fds_kcbm names the receipt
-- the adjustment's save writes.
create table tb_wl_kctjzb (
    fds_tzbm char(9) not null primary key,
    fds_tzdh char(20),
    fdd_tzrq datetime,
    fds_jbr char(16),
    fds_shr char(16),
    fds_pz char(30),
    fdn_js int,
    fdn_je numeric(18,2),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fds_kcbm char(9)
)
