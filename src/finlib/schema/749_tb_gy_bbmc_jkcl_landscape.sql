-- The hand-in report's sixteen columns need the page across: landscape unless set otherwise.
update tb_gy_bbmc set fdn_dyfx = 1 where fds_bbbm = '000012' and coalesce(fdn_dyfx, 0) = 0
