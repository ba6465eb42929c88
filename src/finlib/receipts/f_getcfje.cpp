#include "finlib/receipts/f_getcfje.h"

namespace vq {

QString f_getcfje(const std::optional<Decimal> &as_je, const std::optional<int> &as_ws)
{
    if (!as_je || !as_ws)
        return QString();
    // "##########0.00" without its point.
    const QString text = as_je->round(2).toString(2);
    const QString digits = text.left(text.size() - 3) + text.right(2);
    const int length = int(digits.size());
    const int ws = *as_ws;
    if (ws < 1 || ws > length)
        return QStringLiteral("");
    const QString cell = digits.mid(length - ws, 1);
    return ws == length ? QStringLiteral("￥") + cell : cell;
}

} // namespace vq
