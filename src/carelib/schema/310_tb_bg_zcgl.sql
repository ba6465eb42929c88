-- Expense records. The code is the business point, the server's date "yyyymmdd" and a two-digit
-- serial per business point and day; fds_zbbm and fds_mxbm tie an expense to the record and the
-- line it was booked for (an overhaul: the asset code and the overhaul code).
create table tb_bg_zcgl (
    fds_zcbm char(13) not null primary key,
    fdd_zcrq datetime,
    fds_zclx char(30),
    fds_ejfybm char(9),
    fdn_zcje numeric(18,2),
    fds_bmbm char(8),
    fds_sy char(50),
    fds_zbbm char(16),
    fds_mxbm char(16),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index tb_bg_zcgl_zbbm on tb_bg_zcgl (fds_zbbm, fds_mxbm)
