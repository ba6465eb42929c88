#include "stocklib/common/unit_cost.h"

#include "runtime/db/Transaction.h"

#include <QStringList>
#include <QVariantList>

namespace vq {

QString costingMethod(Transaction &trans, const QString &fallback)
{
    QVariantList row;
    if (trans.selectInto(QStringLiteral("select fds_kchsfs from tb_gy_xtcsb"), {}, row) != 0)
        return fallback;
    return row.value(0).toString().trimmed();
}

std::optional<Decimal> unitCost(Transaction &trans, const QString &method, const QString &warehouse, const QString &part,
                                const std::optional<Decimal> &planPrice, const QStringList &averageMethods)
{
    QString sql;
    if (method == QLatin1String("0"))
        return planPrice;
    if (method == QLatin1String("1") || method == QLatin1String("2"))
        // The open lots the posting draws (approved receipts, transfers in and stock-taking gains), in
        // the order it draws them: as they were posted, then by code.
        sql = method == QLatin1String("1")
                  ? QStringLiteral("select fdn_dj from v_tb_kcgl_kcpc where fds_ckbm = ? and fds_wlbm = ? and fdn_sysl > 0 "
                                   "order by fdn_fhxh nulls first, fdd_fhrq nulls first, fds_pcbm")
                  : QStringLiteral("select fdn_dj from v_tb_kcgl_kcpc where fds_ckbm = ? and fds_wlbm = ? and fdn_sysl > 0 "
                                   "order by fdn_fhxh desc nulls last, fdd_fhrq desc nulls last, fds_pcbm desc");
    else if (averageMethods.contains(method))
        sql = QStringLiteral("select fdn_cbdj from tb_kcgl_kcb where fds_ckbm = ? and fds_wlbm = ?");
    else
        return Decimal(0);
    QVariantList row;
    if (trans.selectInto(sql, {warehouse, part}, row) != 0)
        return Decimal(0);
    return Decimal::fromVariant(row.value(0));
}

} // namespace vq
