#include "main/kit/f_getsklsh.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

QString f_getsklsh(CodesUsedUp &usedUp)
{
    return f_getsklsh(sqlca(), usedUp);
}

QString f_getsklsh(Transaction &trans, CodesUsedUp &usedUp)
{
    if (gs_ywdbm.isEmpty())
        return QString();
    return f_getsklsh(trans, trans.serverNow(), usedUp);
}

QString f_getsklsh(Transaction &trans, const QDateTime &now, CodesUsedUp &usedUp)
{
    if (gs_ywdbm.isEmpty() || !now.isValid())
        return QString();
    // The serials of one prefix all have the same length, so the greatest text is the greatest number.
    CodeSequence seq = prefixedSequence(QStringLiteral("tb_cw_skzd"), QStringLiteral("fds_sklsh"),
                                        gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd")), 4,
                                        QStringLiteral("当日收款流水号已满9999个，不能再生成新的流水号！"));
    // A serial that is no number would only give 0001 again.
    seq.otherTailCountsAsZero = false;
    return nextCode(trans, seq, usedUp);
}

} // namespace vq
