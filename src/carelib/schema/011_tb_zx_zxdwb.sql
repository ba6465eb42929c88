-- Renovation contractors; the code is the business point code and three digits. No deletion flag.
create table tb_zx_zxdwb (
    fds_dwbm char(6) not null primary key,
    fds_dwmc char(50),
    fds_zzhm char(20),
    fds_gm char(20),
    fds_bz char(30),
    fds_czybm char(8),
    fds_ywdbm char(3)
)
