#pragma once
// One figure of an amount per print box, for layouts that set an amount out in a row of boxes.

#include "runtime/core/Decimal.h"

#include <QString>
#include <optional>

namespace vq {

// Box `ai_wz` (1 to 11, from 亿 on the left down to 分) of the amount: the digit when `ai_bz`
// is 1, else its capital; boxes in front of the amount give "" (digits) or "/" (capitals).
QString f_midje(const std::optional<Decimal> &ad_je, int ai_wz, int ai_bz);
// Box `as_ws` counted from the right (1 = fen) of the amount's figures, "" beyond them.
QString f_getje_print(const std::optional<Decimal> &as_je, int as_ws);

} // namespace vq
