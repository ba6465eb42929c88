#pragma once
// The next code of a table column: the highest code under a condition, its last `as_right`
// characters plus one, zero-padded to `as_right` behind the prefix `as_left`
// (gf_getbm("tb_zx_zcjl", "fds_bm", "left(fds_bm, 3) = ?", {gs_ywdbm}, gs_ywdbm, 5) -> "00100042").
//
// The table and column are names of the program's own; the condition is the program's text, with
// its values bound through `as_args`. Take the code inside the save that stores it, run through
// saveRetrying (fun/transactions/numbering.h): the column is unique, so of two workstations one stores the code
// and the other's save runs again and takes the next.

#include "fun/transactions/numbering.h"

#include <QString>
#include <QVariantList>

namespace vq {

// Null when no code can be handed out: a table or column that is not a plain name, an empty
// condition, a failed read, or a number that no longer fits the width (in `usedUp`, for the
// caller to say once its transaction has ended). A tail that is not a whole number counts as 0.
QString gf_getbm(const QString &as_table, const QString &as_col, const QString &as_where, const QVariantList &as_args,
                 const QString &as_left, int as_right, CodesUsedUp &usedUp);
// The same on another connection.
QString gf_getbm(Transaction &trans, const QString &as_table, const QString &as_col, const QString &as_where,
                 const QVariantList &as_args, const QString &as_left, int as_right, CodesUsedUp &usedUp);

} // namespace vq
