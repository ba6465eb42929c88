-- A receipt's lines of one material in key order with what each still holds: the batches' grid
-- sums, for every batch it reads, the earlier lines of the same receipt and material, and reads
-- them here without visiting the table.
create index tb_wl_rckmxb_lines on tb_wl_rckmxb (fds_kcbm, fds_clbh, fds_rclx, fds_mxbm, fdn_sl, fdn_xcsl)
