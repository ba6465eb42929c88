-- The readings of a room's meter: the save's check that a month is stored once per account reads
-- them by room, fee item and month; the previous reading of a new month takes the latest effective.
create index ix_tb_cw_cbjlb_room on tb_cw_cbjlb (fds_fcbm, fds_ejfybm, fds_yf);
create index ix_tb_cw_cbjlb_effective on tb_cw_cbjlb (fds_fcbm, fds_ejfybm, fdb_sxbs, fds_yf)
