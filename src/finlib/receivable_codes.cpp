#include "finlib/receivable_codes.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

const int kWidth = 5;
const QString kUsedUp = QStringLiteral("当日应收编码已用完，不能再生成新的编码！");

} // namespace

QStringList receivableCodes(Transaction &trans, int count, CodesUsedUp &usedUp)
{
    if (count < 1)
        return {};
    // Without the server's date the codes would carry no day and repeat the first of none.
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return {};
    const QString prefix = gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd"));
    const QString first = nextCode(trans, prefixedSequence(QStringLiteral("tb_cw_ysmxb"), QStringLiteral("fds_ysbm"), prefix,
                                                           kWidth, kUsedUp),
                                   usedUp);
    if (first.isNull())
        return {};
    const int base = first.right(kWidth).toInt();
    if (QString::number(base + count - 1).size() > kWidth) {
        usedUp.message = kUsedUp;
        return {};
    }
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << prefix + zeroPadded(QString::number(base + i), kWidth);
    return codes;
}

} // namespace vq
