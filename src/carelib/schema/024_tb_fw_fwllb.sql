-- Material requisitions drawn for a request, with the requisition's totals. The code is the
-- request's code and two digits.
create table tb_fw_fwllb (
    fds_llbm char(15) not null primary key,
    fds_sqbm char(13),
    fds_lldh char(20),
    fds_ltbm char(10),
    fdd_llrq datetime,
    fdn_sl numeric(18,2),
    fdn_je numeric(18,2),
    fds_llr char(16),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_fw_fwllb_request on tb_fw_fwllb (fds_sqbm)
