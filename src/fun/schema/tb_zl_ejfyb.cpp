// Fee items: the code, the charge type and the item's own rounding rule.
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 2, R"(
create table tb_zl_ejfyb (
    fds_ejfybm varchar(20) not null primary key,
    fds_fylx varchar(10),
    fdn_qz int
))");
