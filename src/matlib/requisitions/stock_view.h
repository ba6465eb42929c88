#pragma once
// What the pages read of the stock view v_wl_kcb for one material (its catalogue key).

#include "runtime/core/Decimal.h"

#include <optional>

class QString;

namespace vq {

// Stock on hand: received, less returned to suppliers and requisitioned, plus returned from use
// and adjusted. Empty for a material the view does not know, or when the read fails.
std::optional<Decimal> stockOnHand(const QString &material);
// The same without the adjustments: what a return to supplier is tested against.
std::optional<Decimal> stockWithoutAdjustments(const QString &material);
// The amount received over the quantity received at two places; 0 when nothing was received.
Decimal averageReceiptPrice(const QString &material);

} // namespace vq
