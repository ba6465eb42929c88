#pragma once
// What a room's fee row charges from its standard, as the fee-item editor prices the rooms of an
// item after a save, and the same pricing for the rooms of standards changed elsewhere (a download
// from the central office).

#include "runtime/core/Decimal.h"

#include <QStringList>
#include <optional>

namespace vq {

class Transaction;
class uo_cwcal;

// A standard charged by formula (fdb_sffs 1) computes the room's amount, the rent item takes the
// payer's lease, any other the standard's fixed amount (0 for a standard that is gone); then the
// item's rounding, when it has one. `calc` has is_fybm set to the item.
Decimal roomFeePrice(Transaction &t, uo_cwcal &calc, const QString &item, const QString &standard, const QString &room,
                     const QString &account, std::optional<int> rounding);

// In `t`, re-prices every room fee row whose standard is one of `standards`; the rows of metered
// items, charged by their readings, stay as they are. False on a failed read or write.
bool repriceRoomsOf(Transaction &t, const QStringList &standards);

} // namespace vq
