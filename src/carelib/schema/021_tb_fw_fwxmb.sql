-- The work items of a request, priced from the service item catalogue. The code is the request's
-- code and two digits.
create table tb_fw_fwxmb (
    fds_xmbm char(15) not null primary key,
    fds_sqbm char(13),
    fds_xmbh char(10),
    fds_xmmc char(20),
    fds_xmlb char(20),
    fds_jjbz char(20),
    fdn_sl numeric(18,2),
    fdn_je numeric(18,2),
    fdb_tgwl int default 0,
    fds_pgr char(16),
    fdd_wcrq datetime,
    fds_ysyj char(50),
    fds_bz char(30),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_fw_fwxmb_request on tb_fw_fwxmb (fds_sqbm)
