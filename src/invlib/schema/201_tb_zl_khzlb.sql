-- The names of the rental customers, by the code the stock documents carry in fds_khbm. Read only:
-- the rental ledger lists them and shows the documents' customers by name.
create table tb_zl_khzlb (
    fds_khbm char(8) not null primary key,
    fds_khmc char(50)
)
