#pragma once
// The payment-notice field catalogue tb_gy_jktzd (fds_zde the name, fds_zdc its caption, fdb_csbs
// 1 a field, 0 a function, fds_hssm a function's description), edited through d_cw_jktzd_zdxz.

#include <QString>

namespace vq::dw {
class DataStore;
}

namespace vq::cw {

// The designer's catalogue fill (its hidden cb_1 on dw_3): binds `catalogue` (a store showing
// d_cw_jktzd_zdxz) to sqlca and retrieves it, then appends, as field rows, the columns of the
// DataWindow object `source` that carry a header label ("<column>_t") with a caption and whose
// name no catalogue row holds yet, and saves them in one statement batch followed by a commit (a
// rollback when the save is refused).
// Rows already there, function rows included, are never changed. Without a registered `source`
// nothing is added. Shows nothing; the rows added, or -1 when the save failed (nothing stored).
int jktzd_fill(dw::DataStore &catalogue, const QString &source = QStringLiteral("d_1"));

} // namespace vq::cw
