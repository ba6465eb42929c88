-- The month index carries the account too: a month range of receivables joined to their rooms and
-- accounts (the receivables cross-tab's count of fee items, the month reports) reads the index
-- alone instead of every receivable's row. It still serves the month's "not yet billed" test.
drop index tb_cw_ysmxb_yf;
create index tb_cw_ysmxb_yf on tb_cw_ysmxb (fds_yf, fds_fcbm, fds_ejfybm, fds_zhbm)
