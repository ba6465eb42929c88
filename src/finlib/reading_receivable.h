#pragma once
// The receivable of an effective meter reading (tb_cw_ysmxb.fds_cbbm = the reading's code) owes
// the reading's amount: whoever stores a changed amount carries it over in the same transaction.

#include <QString>

namespace vq {

class Transaction;

// Sets the receivable's fdn_ysje to the reading's stored fdn_ysje, when the reading is effective;
// false when the statement failed (a reading without a receivable changes nothing).
bool readingAmountIntoReceivable(Transaction &trans, const QString &readingCode);

} // namespace vq
