-- Receipts by payer account: the move-out's deposits sum what an account's receipts paid on an item
-- (the room and account index cannot serve the account alone).
create index tb_cw_skzd_zh on tb_cw_skzd (fds_zhbm)
