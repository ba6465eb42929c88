-- Paid-service and repair requests: the reception ticket, its room and applicant, the kind of work,
-- and the follow-up visit written into the same row. The code is the business point, the save's
-- date and two digits. fdn_mk: 0 paid service, 1 repair. No deletion flag: a deleted request goes.
create table tb_fw_fwsqb (
    fds_sqbm char(13) not null primary key,
    fds_jddh char(10),
    fdd_jdrq datetime,
    fds_jdr char(16),
    fds_xmbm char(6),
    fds_dlbm char(9),
    fds_fcbm char(12),
    fds_khbm char(10),
    fds_lxdh char(20),
    fds_jddfl char(20),
    fds_zyfl char(20),
    fdd_yysj datetime,
    fds_wcqx char(20),
    fds_hfr char(16),
    fdd_hfsj datetime,
    fds_hfxs char(20),
    fds_hfjl char(30),
    fds_zryj char(30),
    fds_bz char(30),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_hfbz char(70),
    fdn_mk int
);
create index tb_fw_fwsqb_mode on tb_fw_fwsqb (fdn_mk)
