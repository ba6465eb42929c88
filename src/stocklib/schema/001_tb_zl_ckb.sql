-- Warehouses: the key is the business point code and a two-digit sequence, never given twice
-- (deleted rows keep theirs). Number and name are unique among live rows, checked by the entry.
create table tb_zl_ckb (
    fds_ckbm char(5) not null primary key,
    fds_ckbh char(6),
    fds_ckmc char(20),
    fds_ckdd char(50),
    fdn_rjl numeric(14,2) default 0,
    fdn_aqkc numeric(14,2) default 0,
    fdn_pfjjl numeric(14,2) default 0,
    fdn_lsjjl numeric(14,2) default 0,
    fdn_lljjl numeric(14,2) default 0,
    fds_gly char(16),
    fdb_scbs smallint default 0 not null,
    fds_ywdbm char(3)
)
