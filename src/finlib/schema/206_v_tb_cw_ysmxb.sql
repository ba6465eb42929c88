-- The receivables as the payment-notice view and the reports read them: one row per receivable.
create view v_tb_cw_ysmxb as
select fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_cbbm, fdd_ysrq, fds_zy, fds_zlbm, fds_mxbm, fds_ywdbm
from tb_cw_ysmxb
