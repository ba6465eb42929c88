// Fee items assigned to rooms, with the standing amount that the formula recalculation keeps.
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 4, R"(
create table tb_zl_fcfyb (
    fds_dybm varchar(30) not null primary key,
    fds_fcbm varchar(30),
    fds_ejfybm varchar(20),
    fds_fybzbm varchar(20),
    fdn_je numeric(14,2),
    fds_zhbm varchar(30)
))");
