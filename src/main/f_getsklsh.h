#pragma once
// The next collection serial of receipts and refunds (tb_cw_skzd.fds_sklsh, 15 characters): the
// business point code gs_ywdbm, the server's date "yyyymmdd" and the day's sequence in four
// digits, the highest stored under that prefix plus one.
//
// Take it inside the transaction that stores the receipt header (after begin_trans): the column
// is unique, so of two workstations saving at once one stores the serial and the other's insert
// (or on SQLite its begin) fails; it rolls back and may take a new serial.

#include <QString>

namespace vq {

class Transaction;

// Null when no serial can be handed out: no business point, a failed read, or a day whose
// 9999 serials are used up (told to the operator).
QString f_getsklsh();
// The same on another connection.
QString f_getsklsh(Transaction &trans);

} // namespace vq
