#pragma once
// A collected amount rounded to the collection precision (tb_gy_xtcsb.fdn_skjs: 2 fen, 1 jiao,
// 0 yuan), halves away from zero, read afresh on every call.

#include "runtime/core/Decimal.h"

#include <QVariant>
#include <optional>

namespace vq {

// Null for a null amount. No parameter row rounds to whole yuan; a null precision, or one the
// parameter window does not offer (outside 0 to 2), keeps two places.
std::optional<Decimal> f_round_sk(const std::optional<Decimal> &an_je);
// The places f_round_sk keeps for a precision as read (`found` false: no parameter row).
int f_round_sk_places(bool found, const QVariant &fdn_skjs);

} // namespace vq
