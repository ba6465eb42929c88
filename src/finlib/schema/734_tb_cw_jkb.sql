-- Cashier hand-ins: one row per hand-in stored, never changed afterwards. The number is the business
-- point, the year, the operator and four digits; a longer one is refused on both backends.
create table tb_cw_jkb (
    fds_jkh char(19) not null primary key check (length(fds_jkh) <= 19),
    fds_czybm char(8),
    fdn_jkje numeric(18,2),
    fdd_jkkssj datetime,
    fdd_jkjssj datetime,
    fdd_jkrq datetime,
    fdd_jksj datetime,
    fds_yf char(10),
    fdb_jkfh smallint,
    fds_fhr char(8),
    fdd_fhrq datetime,
    fdd_fhsj datetime,
    fds_ywdbm char(3)
);
-- The operator's latest hand-in is where his next one starts.
create index tb_cw_jkb_czy on tb_cw_jkb (fds_czybm)
