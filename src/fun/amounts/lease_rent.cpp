#include "fun/amounts/lease_rent.h"

#include "runtime/db/Transaction.h"

namespace vq {

std::optional<long long> rent_basis()
{
    const QVariant basis = sqlca().selectValue(QStringLiteral("select fdn_zd3 from tb_gy_xtcsb"));
    if (sqlca().SQLCode != 0)
        return 0;
    const std::optional<Decimal> d = Decimal::fromVariant(basis);
    if (!d)
        return std::nullopt;
    return d->round(0) == *d ? d->toLongLong() : -1;
}

Decimal rent_area(long long basis, const Decimal &gross, const Decimal &inner, const Decimal &usable)
{
    if (basis == 0 || basis == 1)
        return gross;
    if (basis == 2)
        return inner;
    if (basis == 3)
        return usable;
    return Decimal();
}

Decimal rent_from_price(const Decimal &price, const Decimal &area)
{
    return price * area;
}

std::optional<Decimal> price_from_rent(const Decimal &rent, const Decimal &area)
{
    if (area <= Decimal())
        return std::nullopt;
    return (rent / area).round(2);
}

Decimal contract_total(const Decimal &rent, const Decimal &months)
{
    return (months.round(0) * rent).round(2);
}

std::optional<Decimal> rent_from_total(const Decimal &total, const Decimal &months)
{
    if (months <= Decimal())
        return std::nullopt;
    return (total / months).round(2);
}

Decimal price_from_total(const Decimal &total, const Decimal &months, const Decimal &area)
{
    if (months <= Decimal() || area <= Decimal())
        return Decimal();
    return (total / months / area).round(2);
}

} // namespace vq
