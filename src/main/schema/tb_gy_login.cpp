// The login log: one row per login and exit of an operator, written by the login windows and the frame.
#include "runtime/db/Schema.h"

VQ_MIGRATION("main", 2, R"(
create table tb_gy_login (
    fdsczybh varchar(8),
    fdsczyxm varchar(8),
    fdshostname varchar(20),
    fdswin_no varchar(2),
    fdsapp_name varchar(56),
    fddenter datetime,
    fdddepart datetime,
    fdsusesys varchar(7),
    fdscheck varchar(1),
    fdnsno int,
    fdsmemo varchar(30)
)
)");
