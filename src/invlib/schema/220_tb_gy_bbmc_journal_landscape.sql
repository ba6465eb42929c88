-- The stock journal's fifteen columns, balances and warehouse last, need the page across: landscape
-- unless set otherwise.
update tb_gy_bbmc set fdn_dyfx = 1 where fds_bbbm = '000111' and coalesce(fdn_dyfx, 0) = 0
