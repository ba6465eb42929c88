-- Main accessories of a piece of equipment; the code is the equipment code and two digits.
create table tb_sb_sbfjb (
    fds_fjbm char(8) not null primary key,
    fds_sbbm char(6),
    fdn_xh int,
    fds_fjmc char(30),
    fds_fjxh char(30),
    fds_gg char(30),
    fdn_sl int,
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_sb_sbfjb_sbbm on tb_sb_sbfjb (fds_sbbm)
