-- The part entry's unit list groups the live parts' units each time it opens: read from this
-- index it is a short walk, not a scan and sort of the whole catalogue.
create index ix_tb_zl_wlml_ckdw on tb_zl_wlml (fds_ckdw, fdb_scbs)
