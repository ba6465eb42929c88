-- The deposit list of a move-out finds a deposit's deduction and refund receivables by fee item and
-- summary text: read by this index, not through every receivable.
create index tb_cw_ysmxb_item_zy on tb_cw_ysmxb (fds_ejfybm, fds_zy)
