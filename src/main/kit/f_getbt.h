#pragma once
// The title printed at the head of reports and documents: the site's print heading
// (tb_gy_xtcsb.fds_dybt) followed directly by the report's name (tb_gy_bbmc.fds_bbmc).

#include <QString>

namespace vq {

// An empty code gives the heading alone; a code not in the catalogue (or a null one) the heading
// alone too. A null heading or a null report name gives a null title. A read that finds nothing
// or fails counts as an empty part. Reads both tables at every call, through sqlca.
QString f_getbt(const QString &as_bbbm);

} // namespace vq
