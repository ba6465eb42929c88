-- One fee row per room and item, and one live payer account per customer, whatever two
-- workstations save at once: the second save is refused here and runs again, finding the first's.
create unique index tb_zl_fcfyb_room_item on tb_zl_fcfyb (fds_fcbm, fds_ejfybm);
create unique index tb_zl_khzhb_live on tb_zl_khzhb (fds_khbm) where fdb_scbs = 0
