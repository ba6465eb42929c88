#pragma once
// Rounding by the decimals of the system parameters and by a fee item's own rule, half away
// from zero. Every call reads its setting afresh, so a change takes effect at the next call.

#include "runtime/core/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace vq {

// To tb_gy_xtcsb.fdn_jejs decimals (money); whole units without a parameter row, null when the column is null.
std::optional<Decimal> f_round(const std::optional<Decimal> &an_je);
// To fdn_mjjs decimals (areas).
std::optional<Decimal> f_round_mj(const std::optional<Decimal> &an_mj);
// To fdn_zjjq decimals (rents).
std::optional<Decimal> f_round_zj(const std::optional<Decimal> &an_je);
// By the fee item's fdn_qz (0 yuan, 1 jiao, 2 fen; null counts as 2, a missing item as 0);
// an amount that rounds below one unit of the rule comes back unrounded.
std::optional<Decimal> f_qz(const QString &as_fybm, const std::optional<Decimal> &an_je);
// The decimals of f_qz's rule from a fee item's fdn_qz as read: 0 without the item's row, 2 when null.
int f_qz_places(bool found, const QVariant &fdn_qz);
// f_qz's rounding by a rule already read: to `q` decimals; for the rules 0, 1 and 2 an amount
// that rounds below one unit of the kept place comes back unrounded.
std::optional<Decimal> f_qz_rule(int q, const std::optional<Decimal> &an_je);

} // namespace vq
