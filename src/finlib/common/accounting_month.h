#pragma once
// The project's current accounting month (tb_cw_yjb.fds_yf, "yyyymm") as a save that stamps new
// rows with it must read it: on the save's own connection, inside its transaction (saveRetrying),
// so that a save and a month-end closing are ordered. On PostgreSQL the row is read with a share
// lock: a closing under way makes the save wait and then read the new month (or be refused and run
// again), and a closing waits for the saves holding the month. On SQLite the writing transaction
// (BEGIN IMMEDIATE) already keeps them apart.
//
// Every writer that stamps a row with the accounting month reads it here, never at the window's
// opening: a receipt opened before a closing and saved after takes the new month.

#include <QString>

namespace vq {

class Transaction;

// False when the read failed (the status left in `trans`); otherwise `month` holds the project's
// month, trimmed, or the empty string when the project has had no initial closing.
bool accountingMonthInTransaction(Transaction &trans, const QString &project, QString &month);

} // namespace vq
