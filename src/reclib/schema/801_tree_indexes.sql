-- The room tree reads projects by parent, buildings by project and a building's rooms by type:
-- each of those lookups by index, so a large site opens and expands without scanning its rooms.
create index tb_zl_xmb_sssj on tb_zl_xmb (fds_sssj, fdb_scbs);
create index tb_zl_dlb_xm on tb_zl_dlb (fds_xmbm, fdb_scbs);
create index tb_zl_fczlb_dl on tb_zl_fczlb (fds_dlbm, fds_wylx, fdb_scbs)
