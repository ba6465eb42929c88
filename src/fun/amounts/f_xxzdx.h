#pragma once
// Amounts written in Chinese capitals, as receipts and vouchers print them beside the figures.

#include "runtime/core/Decimal.h"

#include <QString>
#include <optional>

namespace vq {

// The converter in use: rounds to whole fen, drops a zero jiao or fen, "零" for 0, the empty
// text for a null amount or one below half a fen; a negative amount gives its absolute value.
QString f_xxzdx(const std::optional<Decimal> &xxje);
// The second converter: the amount times 10^f3_ndw, rounded to fen; writes both jiao and fen
// whenever either is not 0, and reaches 万亿.
QString f_mtrans(const std::optional<Decimal> &f3_ndigit, int f3_ndw);

} // namespace vq
