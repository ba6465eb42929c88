// Function rights: one row per operator code and right id ("05_06_08").
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 5, R"(
create table user_power (
    user_id varchar(8) not null,
    gn_mk_id varchar(20) not null,
    mk_id varchar(10),
    primary key (user_id, gn_mk_id)
))");
