-- Settlement lines of a request: a fee item of type "04", the amount receivable and a discount.
-- The code is the business point and five digits.
create table tb_fw_fyjsb (
    fds_jsbm char(8) not null primary key,
    fds_sqbm char(13),
    fds_xmbm char(15),
    fds_ejfybm char(9),
    fdn_ysje numeric(18,2),
    fdn_yhje numeric(18,2),
    fds_yhyy char(30),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_fw_fyjsb_request on tb_fw_fyjsb (fds_sqbm)
