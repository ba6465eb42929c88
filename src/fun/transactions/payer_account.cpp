#include "fun/transactions/payer_account.h"

#include "fun/globals.h"
#include "fun/transactions/record_codes.h"
#include "runtime/db/Transaction.h"

namespace vq {

QString payer_account(Transaction &trans, const QString &khbm, CodesUsedUp &usedUp)
{
    const QString customer = khbm.trimmed();
    if (customer.isEmpty())
        return QString();
    const QVariant live = trans.selectValue(
        QStringLiteral("select fds_zhbm from tb_zl_khzhb where fds_khbm = ? and fdb_scbs = 0 order by fds_zhbm"), {customer});
    if (trans.SQLCode == -1)
        return QString();
    if (trans.SQLCode == 0 && !live.toString().trimmed().isEmpty())
        return live.toString().trimmed();
    const QString code = next_zhbm(trans, usedUp);
    if (code.isNull())
        return QString();
    if (trans.execute(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values (?, ?, 0, 0)"),
                      {code, customer})
        != 0)
        return QString();
    return code;
}

} // namespace vq
