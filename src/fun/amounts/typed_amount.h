#pragma once
// A number typed into a cell, taken at its column's scale before anything is computed from it, so
// that what is worked out from it and what is stored add up.

#include "runtime/core/Decimal.h"

#include <QString>

#include <optional>

namespace vq {

namespace dw {
class DataStore;
}

// The typed text (thousands separators allowed) as `column` of `ds` would store it; nullopt when it is
// empty or no number. A column the layout does not know takes the number as typed.
std::optional<Decimal> typedAtColumn(const dw::DataStore *ds, const QString &column, const QString &typed);

} // namespace vq
