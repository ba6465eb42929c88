#pragma once
// The receivable code fds_ysbm (and the reading code fds_cbbm): the business point, the server's date "yyyymmdd" and five digits,
// the day's highest under that prefix plus one. Every save that stores receivables draws its codes
// here, on its own connection inside its transaction (saveRetrying), so that two workstations
// never store one code.

#include "fun/transactions/numbering.h"

#include <QDate>
#include <QStringList>

namespace vq {

class Transaction;

// `count` consecutive codes for one save. Empty when none can be handed out: the server's date
// unread, a failed read, or the day's codes used up (also when fewer than `count` are left), the
// latter said in `usedUp` for the window to tell after the rollback. `day`, when valid, is the
// server's date the save has read already: it is not read again.
QStringList receivableCodes(Transaction &trans, int count, CodesUsedUp &usedUp, const QDate &day = QDate());

// The same for the meter readings' codes fds_cbbm of tb_cw_cbjlb, under the same prefix.
QStringList readingCodes(Transaction &trans, int count, CodesUsedUp &usedUp, const QDate &day = QDate());

} // namespace vq
