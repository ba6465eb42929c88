-- Payer accounts: the account a customer's receivables are charged to, with the balance paid in
-- advance that carry-overs draw on. The code is the business point and five digits; one live
-- account per customer.
create table tb_zl_khzhb (
    fds_zhbm char(8) not null primary key,
    fds_khbm char(10),
    fdb_scbs smallint default 0 not null,
    fdn_zhye numeric(18,2) default 0
);
create index tb_zl_khzhb_kh on tb_zl_khzhb (fds_khbm)
