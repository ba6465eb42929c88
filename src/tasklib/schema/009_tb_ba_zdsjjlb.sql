-- Major events; the code is the business point and three digits.
create table tb_ba_zdsjjlb (
    fds_djbm char(6) not null primary key,
    fds_djbh char(10),
    fdd_djsj datetime,
    fds_djr char(16),
    fdd_fssj datetime,
    fds_fsdd char(70),
    fds_sjms char(100),
    fds_clqk char(100),
    fds_bz char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
)
