#pragma once
// Recalculation of the standing amounts of periodic room fees from their charge standards.

#include <QString>

namespace vq {

// For the fee rows of d_cw_bzjs_all that `as_tj` selects (a condition without "where"):
// each amount from its standard, rounded by the fee item's rule; rows whose charge text
// depends on a usage (用量) or another amount (金额) keep theirs. The rows are saved and sqlca
// committed: 1; a failed save is rolled back: -1; a failed selection: -1, nothing committed.
int f_gsjs(const QString &as_tj);

} // namespace vq
