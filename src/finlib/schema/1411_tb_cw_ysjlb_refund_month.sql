-- A closed month keeps the prepaid months it counted. A refund records with each prepaid month it
-- retires the accounting month of the refund (fds_tfyf), and with each receivable whose link it
-- moves the link the receivable had before (fds_yjmxbm, the first such link only): month-end counts
-- those months as paying the receivable in every month before the refund's. A month retired
-- otherwise (a void receipt, a line deleted or changed) or by a refund before this, has none and
-- counts in no month, as before.
alter table tb_cw_ysjlb add column fds_tfyf char(6);
alter table tb_cw_ysmxb add column fds_yjmxbm char(16)
