#include "finlib/receipts/f_round_sk.h"

#include "runtime/db/Transaction.h"

namespace vq {

int f_round_sk_places(bool found, const QVariant &fdn_skjs)
{
    if (!found)
        return 0;
    const std::optional<Decimal> d = Decimal::fromVariant(fdn_skjs);
    if (!d || *d < Decimal(0) || *d > Decimal(2) || d->round(0) != *d)
        return 2;
    return int(d->toLongLong());
}

std::optional<Decimal> f_round_sk(const std::optional<Decimal> &an_je)
{
    if (!an_je)
        return std::nullopt;
    QVariantList row;
    const bool found = sqlca().selectInto(QStringLiteral("select fdn_skjs from tb_gy_xtcsb"), {}, row) == 0 && !row.isEmpty();
    return an_je->round(f_round_sk_places(found, found ? row.first() : QVariant()));
}

} // namespace vq
