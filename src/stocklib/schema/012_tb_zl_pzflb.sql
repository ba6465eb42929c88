-- Part categories: a two-digit key and a level code of three digits a level (001, 001001, ...),
-- both the highest in use plus one and never given twice (deleted rows keep theirs).
create table tb_zl_pzflb (
    fds_flbm char(2) not null primary key,
    fds_fldm char(6),
    fds_zjm char(6),
    fds_flmc char(16),
    fdb_scbs smallint default 0 not null,
    fds_fjbm char(30),
    fds_ywdbm char(3)
);
create unique index ix_tb_zl_pzflb_fjbm on tb_zl_pzflb (fds_fjbm)
