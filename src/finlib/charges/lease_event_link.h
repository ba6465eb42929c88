#pragma once
// The rent receivable of a leased room and the payment event of its lease that it is billed under.

#include <QList>

namespace vq {

class Transaction;
namespace dw {
class DataStore;
}

// Inside the caller's transaction, after the rows are stored: each rent receivable among `rows` of
// `receivables` (d_cw_ysmxb's columns) is linked to the live event of its payer's live lease on the
// room whose months hold the receivable's month; none holds it, no link. False on a failed write.
bool linkLeaseEvents(Transaction &t, dw::DataStore *receivables, const QList<int> &rows);

} // namespace vq
