-- A room meter's unused initial readings, as the month's meter readings take them.
create index tb_zl_cbdsb_item on tb_zl_cbdsb (fds_fcbm, fds_ejfybm, fdb_scbs, fdb_cbbs)
