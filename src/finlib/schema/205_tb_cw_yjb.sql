-- The current accounting month ("yyyymm") of each project, moved on by month-end closing; a project
-- without a row has had no initial closing.
create table tb_cw_yjb (
    fds_xmbm varchar(6) not null primary key,
    fds_yf char(6),
    fdd_yjrq datetime,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
)
