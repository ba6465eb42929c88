#include "carelib/common/care_checks.h"

#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

#include <QDateTime>

namespace vq::care {

bool noDate(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    return v.isNull() || !d.isValid() || d.date() <= QDate(1900, 1, 1);
}

std::optional<long long> countOf(const QString &sql, const QVariantList &params)
{
    const QVariant n = sqlca().selectValue(sql, params);
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

} // namespace vq::care
