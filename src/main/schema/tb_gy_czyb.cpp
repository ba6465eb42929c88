// The operators table. The super user's row ("00000000") is made by the first-run set-up;
// the login accepts only rows whose flags fdb_gzz and fdb_scbs are 0, hence their defaults.
#include "runtime/db/Schema.h"

VQ_MIGRATION("main", 1, R"(
create table tb_gy_czyb (
    fds_czybm varchar(8) not null primary key,
    fds_czybh varchar(8),
    fds_czyxm varchar(16),
    fds_pass varchar(160),
    fds_bmbm varchar(10),
    fds_ywdbm varchar(3),
    fdb_gzz smallint default 0 not null,
    fdb_scbs smallint default 0 not null
)
)");
