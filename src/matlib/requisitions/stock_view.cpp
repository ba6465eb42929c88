#include "matlib/requisitions/stock_view.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"

namespace vq {

namespace {

std::optional<Decimal> sumOf(const char *expression, const QString &material)
{
    const QVariant v = sqlca().selectValue(
        QStringLiteral("select sum(%1) from v_wl_kcb where clbm = ?").arg(QLatin1String(expression)), {material});
    if (sqlca().SQLCode != 0)
        return std::nullopt;
    return Decimal::fromVariant(v);
}

} // namespace

std::optional<Decimal> stockOnHand(const QString &material)
{
    return sumOf("rksl - cksl + tlsl - llsl + pysl", material);
}

std::optional<Decimal> stockWithoutAdjustments(const QString &material)
{
    return sumOf("rksl - cksl + tlsl - llsl", material);
}

Decimal averageReceiptPrice(const QString &material)
{
    const Decimal quantity = sumOf("rksl", material).value_or(Decimal(0));
    if (quantity <= Decimal(0))
        return Decimal(0);
    return sumOf("rkje", material).value_or(Decimal(0)).divide(quantity, 2).value_or(Decimal(0));
}

} // namespace vq
