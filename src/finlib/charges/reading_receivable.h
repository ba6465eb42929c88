#pragma once
// The receivable of an effective meter reading (tb_cw_ysmxb.fds_cbbm = the reading's code) owes
// the reading's amount: whoever stores a changed amount carries it over in the same transaction.

#include "runtime/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vq {

class Transaction;
namespace dw {
class DataStore;
}

// Sets the receivable's fdn_ysje to the reading's stored fdn_ysje, when the reading is effective;
// false when the statement failed (a reading without a receivable changes nothing), or when the
// stored amount is below what the receivable has been paid, read again here (`refusal` says so:
// the caller rolls back and tells it).
bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode, QString *refusal = nullptr);
// The same for the readings of one save: what their receivables have been paid read in one
// statement, then the receivables in one; `refused` names the first of `readingCodes` refused.
bool readingAmountsIntoReceivables(Transaction &trans, const QStringList &readingCodes, QString *refusal = nullptr,
                                   QString *refused = nullptr);

// A number typed into a grid column, read as the control reads it (its mask or format;
// thousands grouped, "1,200", count): none when empty or unreadable.
std::optional<Decimal> typedNumber(const dw::DataStore &ds, const QString &column, const QString &data);

} // namespace vq
