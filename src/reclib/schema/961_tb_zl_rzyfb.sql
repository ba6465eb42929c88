-- The inspection of a room at move-in, one row per item inspected. fds_fcbm holds the registration
-- number (tb_zl_rzdjb.fds_djbh); the code is that number and a three-digit sequence of it.
-- Deleted records leave the table.
create table tb_zl_rzyfb (
    fds_ysbm char(18) not null primary key,
    fds_fcbm char(15),
    fdd_ysrq datetime,
    fds_ysxm char(30),
    fds_ysjg char(255),
    fds_mycd char(20),
    fds_yfr char(16),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_rzyfb_registration on tb_zl_rzyfb (fds_fcbm)
