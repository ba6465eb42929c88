// The system error log, written by the system error window; nothing generates a key for it.
#include "runtime/db/Schema.h"

VQ_MIGRATION("main", 3, R"(
create table tb_gy_errmsg (
    err_time datetime,
    err_cname varchar(10),
    err_num varchar(6),
    err_message varchar(255),
    err_where varchar(255),
    err_object varchar(50),
    err_event varchar(50),
    err_line varchar(5),
    err_cnt int
)
)");
