-- The locked quantity of the stock view reads the few locked documents by this flag.
create index ix_tb_kcgl_rckzd_szbz on tb_kcgl_rckzd (fdb_szbz)
