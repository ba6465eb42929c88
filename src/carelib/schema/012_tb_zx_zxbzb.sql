-- Permits and passes issued for a renovation application; the code is the business point code and
-- six digits, one sequence per business point. A permit is handed back once fdd_hsrq is after
-- 1900-01-01. No deletion flag.
create table tb_zx_zxbzb (
    fds_blbm char(9) not null primary key,
    fds_sqbm char(9),
    fds_zjmc char(20),
    fds_zjbh char(20),
    fds_cyrmc char(16),
    fdd_bzrq datetime,
    fdd_yxqsrq datetime,
    fdd_yxjssrq datetime,
    fds_jbr char(16),
    fdd_hsrq datetime,
    fds_hsjbr char(16),
    fds_bz char(30),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zx_zxbzb_application on tb_zx_zxbzb (fds_sqbm)
