#include "fun/text/f_getmonthdays.h"

#include "fun/transactions/f_getsysdate.h"

namespace vq {

int f_getmonthdays(const QDateTime &adt_rq)
{
    if (!adt_rq.isValid())
        return 0;
    const QDate d = adt_rq.date();
    if (d.toString(QStringLiteral("yyyy-MM-dd")) <= QLatin1String("1900-01-01"))
        return 0;
    const QDate first(d.year(), d.month(), 1);
    return int(first.daysTo(first.addMonths(1)));
}

std::optional<int> f_age(const QDate &ad_csrq)
{
    if (!ad_csrq.isValid())
        return std::nullopt;
    const QDate today = f_getsysdate().date();
    const int years = today.year() - ad_csrq.year();
    if (years <= 0)
        return 0;
    if (today.month() < ad_csrq.month() || (today.month() == ad_csrq.month() && today.day() < ad_csrq.day()))
        return years - 1;
    return years;
}

} // namespace vq
