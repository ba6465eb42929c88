#include "main/f_getsklsh.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

constexpr int SequenceWidth = 4;

} // namespace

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
    const QString prefix = gs_ywdbm + now.toString(QStringLiteral("yyyyMMdd"));

    // The tails of one prefix all have four digits, so the greatest text is the greatest number.
    const QVariant highest = trans.selectValue(
        QStringLiteral("select max(substr(fds_sklsh, %1, %2)) from tb_cw_skzd where substr(fds_sklsh, 1, %3) = ?")
            .arg(prefix.size() + 1)
            .arg(SequenceWidth)
            .arg(prefix.size()),
        {prefix});
    if (trans.SQLCode != 0)
        return QString();
    qlonglong last = 0;
    if (!highest.isNull()) {
        bool ok = false;
        last = highest.toString().toLongLong(&ok);
        if (!ok)
            return QString();
    }
    const QString next = QString::number(last + 1).rightJustified(SequenceWidth, QLatin1Char('0'));
    if (next.size() > SequenceWidth) {
        ui::messageBox(gs_ts, QStringLiteral("当日收款流水号已满9999个，不能再生成新的流水号！"), ui::Icon::Exclamation);
        return QString();
    }
    return prefix + next;
}

} // namespace vq
