// Captions of the three extra room attributes, by the key text of the attribute column.
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 6, R"(
create table tb_zl_ysdjb (
    fds_yszd varchar(40) not null primary key,
    fds_ysmc varchar(40)
))");
