-- A building's rooms are read by building code wherever rooms are listed: the tree, the pickers,
-- room numbering and the building's own checks.
create index tb_zl_fczlb_dl on tb_zl_fczlb (fds_dlbm, fdb_scbs)
