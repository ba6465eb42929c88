-- The project grants: one row per operator and project he may work in. fds_bm is the operator code
-- followed by the project code; fds_ywdbm the business point that wrote the row. Rows are deleted
-- outright, never flagged.
create table tb_gy_xmsqb (
    fds_czybm char(8) not null,
    fds_xmbm varchar(20) not null,
    fds_bm varchar(30),
    fds_ywdbm char(3),
    unique (fds_czybm, fds_xmbm)
)
