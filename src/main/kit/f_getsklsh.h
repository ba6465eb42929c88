#pragma once
// The next collection serial of receipts and refunds (tb_cw_skzd.fds_sklsh, 15 characters): the
// business point code gs_ywdbm, the server's date "yyyymmdd" and the day's sequence in four
// digits, the highest stored under that prefix plus one.
//
// Take it inside the save that stores the receipt header, run through saveRetrying
// (fun/transactions/numbering.h): the column is unique, so of two workstations saving at once one stores the
// serial and the other's save is refused and runs again with the next one.

#include "fun/transactions/numbering.h"

#include <QDateTime>
#include <QString>

namespace vq {

// Null when no serial can be handed out: no business point, the server's date unread, a failed
// read, or a day whose 9999 serials are used up (in `usedUp`, said after the save's rollback).
QString f_getsklsh(CodesUsedUp &usedUp);
// The same on another connection.
QString f_getsklsh(Transaction &trans, CodesUsedUp &usedUp);
// The same for the server time `now` the save has already read, so one save reads it once.
QString f_getsklsh(Transaction &trans, const QDateTime &now, CodesUsedUp &usedUp);

} // namespace vq
