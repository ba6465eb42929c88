-- The posts of each department: a post is a dictionary entry of type "038". The key is the
-- department code and three digits; a deleted post leaves the table.
create table tb_gy_bmgwb (
    fds_bm char(11) not null primary key,
    fds_bmbm char(8),
    fds_gwbm char(6),
    fds_ywdbm char(3),
    fds_czybm char(8)
)
