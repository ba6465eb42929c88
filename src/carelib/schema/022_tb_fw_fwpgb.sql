-- Workers sent to a work item. The code is the business point, the save's date and five digits;
-- the item code's first 13 characters are the request's code.
create table tb_fw_fwpgb (
    fds_pgbm char(16) not null primary key,
    fds_xmbm char(15),
    fds_ygbh char(10),
    fds_ygmc char(16),
    fds_bz char(16),
    fdd_pgsj datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_fw_fwpgb_item on tb_fw_fwpgb (fds_xmbm)
