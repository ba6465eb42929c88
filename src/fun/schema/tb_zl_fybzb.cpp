// Charge standards: a fixed amount (fdb_sffs 0) or a formula.
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 3, R"(
create table tb_zl_fybzb (
    fds_fybzbm varchar(20) not null primary key,
    fdb_sffs int default 0,
    fdn_qfje numeric(14,4),
    fds_qfgs varchar(1000)
))");
