#pragma once
// The four related area figures of a room: filling one derives the others from row 1's values, by
// the first rule whose figure is above 0. Exact decimals; a rule that would divide by zero derives
// nothing.

#include "runtime/core/Decimal.h"

#include <QString>
#include <optional>

namespace vq {

struct RoomAreas {
    std::optional<Decimal> gross, inner, shared, coefficient;   // unset: null
};

// The figures after `filled` (fdn_jzmj, fdn_tnmj, fdn_gtmj or fdn_gtxs) was given its value.
RoomAreas deriveAreas(RoomAreas a, const QString &filled);

// No room has a negative area: "建筑面积不能小于零！" and the like when `text`, typed or filled into
// fdn_jzmj, fdn_tnmj, fdn_gtmj or fdn_symj, is a number below 0; empty otherwise.
QString negativeAreaRefusal(const QString &column, const QString &text);

} // namespace vq
