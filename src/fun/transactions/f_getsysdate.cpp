#include "fun/transactions/f_getsysdate.h"

#include "runtime/core/DateTime.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

// The operators table always has rows (the super user), so it serves as the FROM of the query.
QDateTime serverClock()
{
    const QVariant v = sqlca().selectValue(QStringLiteral("select getdate() from tb_gy_czyb limit 1"));
    return sqlca().SQLCode == 0 ? dateTimeOf(v) : QDateTime();
}

QDateTime midnight(const QDateTime &t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(0, 0)) : QDateTime();
}

} // namespace

QDateTime get_datetime()
{
    return serverClock();
}

QDateTime f_getsysdate()
{
    return midnight(serverClock());
}

QDateTime getsysdate()
{
    const QVector<QVariantList> rows = sqlca().callProcedure(QStringLiteral("usp_getsysdate"));
    if (rows.isEmpty() || rows.first().isEmpty())
        return {};
    return midnight(dateTimeOf(rows.first().first()));
}

} // namespace vq
