#pragma once
// Recalculation of the standing amounts of periodic room fees from their charge standards.

#include <QString>
#include <QVariantList>

namespace vq {

// What a charge that cannot be computed does to the recalculation.
enum class FailedCharge {
    StoreZero,  // its amount becomes 0 (the calculator has told the operator)
    Refuse      // nothing is stored and the recalculation answers -1
};

// For the fee rows of d_cw_bzjs_all that `as_tj` selects (a condition without "where", its "?"
// bound to `values`): each amount from its standard, rounded by the fee item's rule; rows whose
// charge text depends on a usage (用量) or another amount (金额) keep theirs. Written on sqlca
// inside the caller's transaction, neither committed nor rolled back: 1 when nothing had to be
// written or everything was; -1 when the selection or the write failed, or a charge failed under
// FailedCharge::Refuse.
int f_gsjs_pending(const QString &as_tj, const QVariantList &values, FailedCharge failed);

// The same as one unit of work: the rows are saved and sqlca committed: 1; a failed save is rolled
// back: -1, and so is a failed selection. A charge that cannot be computed stores 0.
int f_gsjs(const QString &as_tj);

} // namespace vq
