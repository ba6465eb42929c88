-- The report catalogue: one row per report, by its six-digit code; report titles and the list
-- print read the name from here.
create table tb_gy_bbmc (
    fds_bbbm char(6) not null primary key,
    fds_bbmc varchar(60)
)
