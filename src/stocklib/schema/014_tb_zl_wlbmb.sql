-- Part aliases: the key is the part's key and a two-digit number, never given twice.
create table tb_zl_wlbmb (
    fds_bmbm char(10) not null primary key,
    fds_wlbm char(8) not null,
    fds_bmmc char(30) not null,
    fds_zjm char(10),
    fdb_scbs smallint default 0 not null,
    fds_ywdbm char(3)
);
create index ix_tb_zl_wlbmb_wlbm on tb_zl_wlbmb (fds_wlbm)
