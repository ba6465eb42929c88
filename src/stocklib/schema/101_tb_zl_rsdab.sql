-- The staff list the stock documents take buyers and handlers from and name their makers by.
-- Delivered empty and filled outside the program; no form writes it.
create table tb_zl_rsdab (
    fds_ygbm char(8) not null primary key,
    fds_ygxm varchar(20),
    fds_ygbh varchar(10),
    fdb_scbs smallint default 0 not null
);
create index ix_tb_zl_rsdab_ygbh on tb_zl_rsdab (fds_ygbh)
