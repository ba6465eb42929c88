-- The catalogue of service items the work items are priced from. The code is the business point
-- and three digits.
create table tb_fw_fwxmwhb (
    fds_xmbm char(6) not null primary key,
    fds_xmbh char(10),
    fds_xmmc char(30),
    fds_xmlb char(10),
    fds_jjbz char(50),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_fw_fwxmwhb_number on tb_fw_fwxmwhb (fds_xmbh);
create index tb_fw_fwxmwhb_name on tb_fw_fwxmwhb (fds_xmmc)
