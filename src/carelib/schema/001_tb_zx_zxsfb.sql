-- Charge lines of a renovation (fds_lx '03', fds_wjbm the application) or of a move-in (fds_lx '09',
-- fds_wjbm the registration number). The line code is the business point code and six digits, one
-- sequence per business point over both kinds. Amounts are negative on refund lines; on a move-in
-- refund line fds_tkr holds the mark '2'.
create table tb_zx_zxsfb (
    fds_mxbm char(9) not null primary key,
    fds_wjbm char(16),
    fds_lx char(2),
    fds_ejfybm char(9),
    fdn_sfje numeric(18,2),
    fdd_sfrq datetime,
    fds_sjh char(20),
    fds_jbr char(16),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_tkr char(16),
    fdn_kcje numeric(18,2),
    fdn_thje numeric(18,2),
    fds_jtkjbr char(16)
);
create index tb_zx_zxsfb_owner on tb_zx_zxsfb (fds_wjbm, fds_lx, fds_sjh);
create index tb_zx_zxsfb_receipt on tb_zx_zxsfb (fds_sjh)
