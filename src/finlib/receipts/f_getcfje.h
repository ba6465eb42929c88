#pragma once
// One digit cell of an amount printed one digit per cell, counted from the right (1 fen, 2 jiao,
// 3 yuan, 4 ten yuan, ...); the highest cell carries "￥" before its character, the minus sign of
// a negative amount being that character.

#include "runtime/core/Decimal.h"

#include <QString>
#include <optional>

namespace vq {

// Null for a null amount or position; the empty text for a cell left of the amount, or a position
// below 1.
QString f_getcfje(const std::optional<Decimal> &as_je, const std::optional<int> &as_ws);

} // namespace vq
