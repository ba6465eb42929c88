-- The works-plan sheet sums the receipt lines of the two maintenance-fund fee items as a plan's
-- amount is entered: the lines are found by fee item and receipt, the receipts by estate, each
-- read from its index alone.
create index tb_cw_skmx_ejfybm on tb_cw_skmx (fds_ejfybm, fds_sklsh, fdn_mxje);
create index tb_cw_skzd_xmbm on tb_cw_skzd (fds_xmbm, fds_sklsh)
