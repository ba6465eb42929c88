-- The system error log, written by the system error window; nothing generates a key for it.
create table tb_gy_errmsg (
    err_time datetime,
    err_cname char(10),
    err_num char(6),
    err_message char(255),
    err_where char(255),
    err_object char(50),
    err_event char(50),
    err_line char(5),
    err_cnt int
)
