-- Entries set up per piece of equipment: patrol items ("1"), running parameters ("2") and car parks
-- ("3"); entries are flagged deleted, never removed.
create table tb_sb_sbzdb (
    fds_zdbm char(9) not null primary key,
    fds_sbbm char(6),
    fds_zdlx char(1),
    fds_zdmc char(30),
    fdb_scbs int,
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbzdb_sbbm on tb_sb_sbzdb (fds_sbbm)
