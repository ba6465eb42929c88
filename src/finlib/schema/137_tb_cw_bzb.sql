-- Currencies: one row per currency with its rate, the base-currency units one unit of it is worth
-- (an amount in it is the amount paid divided by the rate, so the rate is above 0). Rows are never
-- removed, only marked deleted (fdb_scbs 1); codes count on from the highest, deleted ones
-- included. The base currency "001" comes with the system (fdb_csbs 1).
create table tb_cw_bzb (
    fds_bzbm char(3) not null primary key,
    fds_bzmc char(16),
    fds_bzsx char(10),
    fds_zjm char(10),
    fdn_bzhl numeric(12,3),
    fdb_csbs int default 0,
    fdb_scbs int default 0,
    fdb_bwbbs int default 0
);
insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fds_bzsx, fds_zjm, fdn_bzhl, fdb_csbs, fdb_scbs, fdb_bwbbs) values ('001', '人民币', 'RMB', 'RMB', 1, 1, 0, 1)
