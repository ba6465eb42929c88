#pragma once
// Several codes at once for the new rows of one save: the first through gf_getbm, the rest
// following it. Call it inside the save's transaction, as gf_getbm asks.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vq {

// `count` successive codes `as_left` + a number of `as_right` digits; empty when none can be
// handed out (gf_getbm's cases, or the last number no longer fits, told to the operator).
QStringList draw_codes(const QString &as_table, const QString &as_col, const QString &as_where,
                       const QVariantList &as_args, const QString &as_left, int as_right, int count);

} // namespace vq
