#include "finlib/common/receivable_codes.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

const int kWidth = 5;

QStringList dayCodes(Transaction &trans, const QString &table, const QString &column, const QString &fullMessage, int count,
                     CodesUsedUp &usedUp, const QDate &day)
{
    if (count < 1)
        return {};
    // Without the server's date the codes would carry no day and repeat the first of none.
    const QDate today = day.isValid() ? day : trans.serverNow().date();
    if (!today.isValid())
        return {};
    const QString prefix = gs_ywdbm + today.toString(QStringLiteral("yyyyMMdd"));
    const QString first = nextCode(trans, prefixedSequence(table, column, prefix, kWidth, fullMessage), usedUp);
    if (first.isNull())
        return {};
    const int base = first.right(kWidth).toInt();
    if (QString::number(base + count - 1).size() > kWidth) {
        usedUp.message = fullMessage;
        return {};
    }
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << prefix + zeroPadded(QString::number(base + i), kWidth);
    return codes;
}

} // namespace

QStringList receivableCodes(Transaction &trans, int count, CodesUsedUp &usedUp, const QDate &day)
{
    return dayCodes(trans, QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_ysbm"),
                    QStringLiteral("当日应收编码已用完，不能再生成新的编码！"), count, usedUp, day);
}

QStringList readingCodes(Transaction &trans, int count, CodesUsedUp &usedUp, const QDate &day)
{
    return dayCodes(trans, QStringLiteral("tb_cw_cbjlb"), QStringLiteral("fds_cbbm"),
                    QStringLiteral("当日抄表编码已用完，不能再生成新的编码！"), count, usedUp, day);
}

} // namespace vq
