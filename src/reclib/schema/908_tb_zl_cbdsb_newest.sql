-- A room meter's unused initial readings, newest code first, as the month's meter readings take them.
drop index tb_zl_cbdsb_item;
create index tb_zl_cbdsb_newest on tb_zl_cbdsb (fds_fcbm, fds_ejfybm, fdb_scbs, fdb_cbbs, fds_cbbm)
