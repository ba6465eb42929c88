#pragma once
// The codes of the occupancy records, each the highest stored under its prefix plus one, deleted,
// moved-out and ended rows included:
//   customer code tb_zl_khdab.fds_khbm     "KH" + business point + 5 digits      (KH00100001)
//   payer account tb_zl_khzhb.fds_zhbm     business point + 5 digits             (00100001)
//   registration number tb_zl_rzdjb.fds_djbh, lease code tb_zl_zljlb.fds_zlbm and start-reading
//   code tb_zl_cbdsb.fds_cbbm               business point + server date "yyyymmdd" + 4 digits
//
// Draw them inside the save that stores them, run through saveRetrying (fun/transactions/numbering.h): the
// columns are unique, so of two workstations saving at once one stores the code and the other's
// save is refused and runs again with the next one.

#include "fun/transactions/numbering.h"

#include <QStringList>

namespace vq {

// Each answers null when no code can be handed out: no business point, the server's date unread,
// a failed read, or a sequence used up (in `usedUp`, for the window to say after the rollback).
QString next_khbm(Transaction &trans, CodesUsedUp &usedUp);
QString next_zhbm(Transaction &trans, CodesUsedUp &usedUp);
QString next_djbh(Transaction &trans, CodesUsedUp &usedUp);
QString next_zlbm(Transaction &trans, CodesUsedUp &usedUp);
QString next_cbbm(Transaction &trans, CodesUsedUp &usedUp);

// `count` consecutive codes of the sequence, the first the next one; empty when not all can be
// handed out (in `usedUp` when used up). `firstNumber` numbers the first code of a prefix that
// has none yet.
QStringList next_codes(Transaction &trans, const CodeSequence &seq, int count, CodesUsedUp &usedUp, int firstNumber = 1);

// The sequences behind the codes above.
CodeSequence khbm_sequence();
CodeSequence dated_sequence(Transaction &trans, const QString &table, const QString &column);

// The business point and the server date "yyyymmdd", the prefix of the dated codes; null when the
// server's clock cannot be read.
QString dated_prefix(Transaction &trans);

} // namespace vq
