#include "fun/transactions/f_getrownum.h"

#include "fun/conditions/conditions.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"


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

std::optional<long long> usageCount(Transaction &t, const QString &sql, const QVariantList &args)
{
    const QVariant n = t.selectValue(sql, args);
    if (t.SQLCode == -1) {
        ui::logDatabaseError(QStringLiteral("使用检查读取失败"), t.SQLErrText, sql);
        return std::nullopt;
    }
    return Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong();
}

int f_getrownum(const QString &as_table, const QString &as_fybm)
{
    if (!isPlainName(as_table)) {
        ui::logDatabaseError(QStringLiteral("使用检查读取失败"), QStringLiteral("not a table name"), as_table);
        return -1;
    }
    const std::optional<long long> n =
        usageCount(sqlca(), QStringLiteral("select count(*) from %1 where fds_ejfybm = ?").arg(as_table), {as_fybm});
    return n ? int(*n) : -1;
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
