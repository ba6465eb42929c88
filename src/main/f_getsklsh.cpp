#include "main/f_getsklsh.h"

#include "fun/globals.h"
#include "fun/numbering.h"
#include "runtime/db/Transaction.h"

namespace vq {

QString f_getsklsh()
{
    return f_getsklsh(sqlca());
}

QString f_getsklsh(Transaction &trans)
{
    if (gs_ywdbm.isEmpty())
        return QString();
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return QString();
    CodeSequence seq;
    seq.prefix = gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd"));
    seq.table = QStringLiteral("tb_cw_skzd");
    seq.column = QStringLiteral("fds_sklsh");
    // The serials of one prefix all have the same length, so the greatest text is the greatest number.
    seq.where = QStringLiteral("substr(fds_sklsh, 1, %1) = ?").arg(seq.prefix.size());
    seq.args = {seq.prefix};
    seq.width = 4;
    seq.fullMessage = QStringLiteral("当日收款流水号已满9999个，不能再生成新的流水号！");
    // A serial that is no number would only give 0001 again.
    seq.otherTailCountsAsZero = false;
    return nextCode(trans, seq);
}

} // namespace vq
