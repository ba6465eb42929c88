#include "rentlib/leases/lease_terms.h"

#include "runtime/db/Transaction.h"

namespace vq {

namespace {

const int kContractDigits = 5;

bool allDigits(const QString &s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString wf_gethth(Transaction &trans)
{
    const QDateTime now = trans.serverNow();
    if (!now.isValid())
        return QString();
    const QString year = now.toString(QStringLiteral("yyyy"));
    // The tail is read in code: a typed number ending in letters would fail a cast in the statement.
    auto cursor = trans.open(QStringLiteral("select fds_zlhth from tb_zl_zljlb where fds_zlhth like ?"), {year + QLatin1Char('%')});
    qlonglong highest = 0;
    // A read that fails gives no number: the year's first one, as for a year without contracts.
    while (cursor && cursor->fetch() == 0) {
        const QString tail = cursor->value(0).toString().trimmed().right(kContractDigits);
        if (allDigits(tail))
            highest = qMax(highest, tail.toLongLong());
    }
    return year + QStringLiteral("%1").arg(highest + 1, kContractDigits, 10, QLatin1Char('0'));
}

QDateTime wf_getjzrq(const QDateTime &adt_rq, int ai_zq)
{
    if (adt_rq.isNull() || !adt_rq.isValid())
        return QDateTime();
    const QDate start = adt_rq.date();
    const QDate first(start.year(), start.month(), 1);
    const QDate month = first.addMonths(ai_zq);
    const QDate end = start.day() <= month.daysInMonth() ? QDate(month.year(), month.month(), start.day()).addDays(-1)
                                                         : QDate(month.year(), month.month(), month.daysInMonth());
    return QDateTime(end, QTime(0, 0));
}

} // namespace vq
