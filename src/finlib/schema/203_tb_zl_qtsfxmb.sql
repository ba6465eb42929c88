-- Other (one-off) fee items with a plain amount, by the two-character fee type of the business
-- that charges them ('03' renovation, '04' paid services, '06' fixed assets, '09' move-in). The code
-- is 'Q', the business point code and five digits.
create table tb_zl_qtsfxmb (
    fds_ejfybm char(9) not null primary key,
    fds_ejfymc char(16),
    fds_fylx char(10),
    fdb_tsbs smallint default 0,
    fdn_zljll numeric(12,2),
    fds_bz char(30),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0,
    fds_czybm char(8),
    fdn_ysje numeric(18,2),
    fds_ywdbm char(3)
)
