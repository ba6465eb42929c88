// The one-row system parameters: business point and the decimals that rounding reads.
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 1, R"(
create table tb_gy_xtcsb (
    fds_ywdbm varchar(3),
    fds_ywdmc varchar(60),
    fdn_jejs int,
    fdn_mjjs int,
    fdn_zjjq int
))");
