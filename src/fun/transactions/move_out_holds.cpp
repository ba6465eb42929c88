#include "fun/transactions/move_out_holds.h"

#include "fun/conditions/receipt_undone.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

#include <optional>

namespace vq {

namespace {

std::optional<long long> countOrFail(const QString &sql, const QVariantList &args)
{
    const QVariant v = sqlca().selectValue(sql, args);
    if (sqlca().SQLCode < 0)
        return std::nullopt;
    return Decimal::fromVariant(v).value_or(Decimal(0)).toLongLong();
}

} // namespace

QString move_out_hold(const QString &khbm, const QString &fcbm, QString *liveAccount)
{
    const QVariant a = sqlca().selectValue(QStringLiteral("select fds_zhbm from tb_zl_khzhb where fds_khbm = ? and fdb_scbs = 0"), {khbm});
    const QString account = a.isNull() ? QString() : a.toString().trimmed();
    if (liveAccount)
        *liveAccount = account;
    const std::optional<long long> prepaid = countOrFail(
        QStringLiteral("select count(*) from v_cw_yjhzb where fds_zhbm = ? and fdn_ysje <> 0 and trim(fds_fcbm) = trim(?)"), {account, fcbm});
    if (!prepaid || *prepaid > 0)
        return QStringLiteral("该客户有预交款未退,不能迁出!");
    const std::optional<long long> deposits = countOrFail(
        QStringLiteral("select count(fds_sklsh) from v_cw_skjl where substr(fds_ejfybm, 1, 6) = '001003' and trim(fds_fcbm) = trim(?) "
                       "and fds_zhbm = ? and not ")
            + receiptUndoneBySerial(QStringLiteral("v_cw_skjl.fds_sklsh"), QStringLiteral("= '1'")),
        {fcbm, account});
    if (!deposits || *deposits > 0)
        return QStringLiteral("该客户有押金未退,不能迁出!");
    return QString();
}

} // namespace vq
