#pragma once
// Small lookups on sqlca.

#include <QString>

namespace vq {

// Rows of table `as_table` whose fds_ejfybm is `as_fybm`; 0 when none or on failure.
// `as_table` is a table name fixed in the caller's code; anything but a plain name gives 0.
int f_getrownum(const QString &as_table, const QString &as_fybm);
// Caption of extra room attribute 1, 2 or 3 (any other number means 3), from tb_zl_ysdjb.
QString f_getqtysmc(int ai_num);
// The business point's name from the system parameters; empty without a parameter row.
QString f_getywdmc();

} // namespace vq
