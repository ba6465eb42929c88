#include "fun/transactions/f_getrownum.h"

#include "fun/conditions/conditions.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"


namespace vq {

namespace {

QString textOrEmpty(const QString &sql, const QVariantList &params)
{
    QVariantList row;
    if (sqlca().selectInto(sql, params, row) != 0 || row.isEmpty())
        return QString(QLatin1String(""));
    return row.first().isNull() ? QString() : row.first().toString();
}

} // namespace

int f_getrownum(const QString &as_table, const QString &as_fybm)
{
    if (!isPlainName(as_table))
        return 0;
    auto cursor = sqlca().open(QStringLiteral("select count(*) from %1 where fds_ejfybm = ?").arg(as_table), {as_fybm});
    if (cursor->fetch() != 0)
        return 0;
    const std::optional<Decimal> n = Decimal::fromVariant(cursor->value(0));
    return n ? int(n->toLongLong()) : 0;
}

QString f_getqtysmc(int ai_num)
{
    const int n = ai_num == 1 || ai_num == 2 ? ai_num : 3;
    return textOrEmpty(QStringLiteral("select fds_ysmc from tb_zl_ysdjb where fds_yszd = ?"),
                       {QStringLiteral("v_tb_zl_fczlpxb.fds_qtys%1").arg(n)});
}

QString f_getywdmc()
{
    return textOrEmpty(QStringLiteral("select fds_ywdmc from tb_gy_xtcsb"), {});
}

} // namespace vq
