#include "finlib/common/accounting_month.h"

#include "runtime/db/Transaction.h"

namespace vq {

bool accountingMonthInTransaction(Transaction &trans, const QString &project, QString &month)
{
    month.clear();
    const QString sql = trans.dbms() == Dbms::PostgreSQL
        ? QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ? for share")
        : QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?");
    const QVariant v = trans.selectValue(sql, {project.trimmed()});
    if (trans.SQLCode == -1)
        return false;
    month = v.toString().trimmed();
    return true;
}

} // namespace vq
