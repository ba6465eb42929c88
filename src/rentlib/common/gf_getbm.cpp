#include "rentlib/common/gf_getbm.h"

#include "runtime/db/Transaction.h"

namespace vq {

QString gf_getbm(const QString &as_table, const QString &as_col, const QString &as_where, const QVariantList &as_args,
                 const QString &as_left, int as_right, CodesUsedUp &usedUp)
{
    return gf_getbm(sqlca(), as_table, as_col, as_where, as_args, as_left, as_right, usedUp);
}

QString gf_getbm(Transaction &trans, const QString &as_table, const QString &as_col, const QString &as_where,
                 const QVariantList &as_args, const QString &as_left, int as_right, CodesUsedUp &usedUp)
{
    return nextCode(trans,
                    {as_table, as_col, as_where, as_args, as_left, as_right,
                     QStringLiteral("编码序号已超过%1位，不能再生成新的编码！").arg(as_right)},
                    usedUp);
}

} // namespace vq
