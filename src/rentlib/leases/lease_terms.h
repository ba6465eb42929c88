#pragma once
// The contract number a new lease is offered and the end date its term gives.

#include <QDateTime>
#include <QString>

namespace vq {

class Transaction;

// The server's year "yyyy" and five digits, one past the highest number of that year whose last
// five characters are digits (a number typed with another tail does not stop the count); deleted
// leases count. Null when the server's clock cannot be read; it reserves nothing.
QString wf_gethth(Transaction &trans);

// The day before the same day `ai_zq` months after `adt_rq`, at 00:00:00. A day the target month
// lacks ends on that month's last day (31 Jan, one month: 28 Feb). Null for a null start.
QDateTime wf_getjzrq(const QDateTime &adt_rq, int ai_zq);

} // namespace vq
