#include "reclib/draw_codes.h"

#include "fun/globals.h"
#include "rentlib/gf_getbm.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

QStringList draw_codes(const QString &as_table, const QString &as_col, const QString &as_where,
                       const QVariantList &as_args, const QString &as_left, int as_right, int count)
{
    if (count < 1)
        return {};
    const QString first = gf_getbm(as_table, as_col, as_where, as_args, as_left, as_right);
    if (first.isNull())
        return {};
    const qlonglong start = first.right(as_right).toLongLong();
    const QString last = QString::number(start + count - 1);
    if (last.size() > as_right) {
        ui::messageBox(gs_ts, QStringLiteral("编码序号已超过%1位，不能再生成新的编码！").arg(as_right), ui::Icon::Exclamation);
        return {};
    }
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << as_left + QString::number(start + i).rightJustified(as_right, QLatin1Char('0'));
    return codes;
}

} // namespace vq
