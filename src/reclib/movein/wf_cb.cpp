#include "reclib/movein/wf_cb.h"

#include "fun/globals.h"
#include "fun/transactions/record_codes.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

int wf_cb(Transaction &trans, const QString &as_fcbm, const QString &as_khbm, dw::DataStore &ads_1, CodesUsedUp &usedUp)
{
    ads_1.setDataObject(QStringLiteral("d_zl_rzgl_cb"));
    ads_1.setTransObject(&trans);

    // Ended fee items bill nothing, so they get no start reading.
    QStringList items;
    auto c = trans.open(QStringLiteral("select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ? and fdb_scbs = 0 "
                                       "order by fds_ejfybm"),
                        {QStringLiteral("走表类")});
    int rc;
    while ((rc = c->fetch()) == 0)
        items << c->value(0).toString().trimmed();
    if (rc == -1)
        return -1;
    if (items.isEmpty())
        return 0;

    const QStringList codes = next_codes(trans, dated_sequence(trans, QStringLiteral("tb_zl_cbdsb"), QStringLiteral("fds_cbbm")),
                                         items.size(), usedUp);
    if (codes.isEmpty())
        return -1;
    for (int i = 0; i < items.size(); ++i) {
        const int row = ads_1.insertRow(0);
        ads_1.setItem(row, QStringLiteral("fds_cbbm"), codes[i]);
        ads_1.setItem(row, QStringLiteral("fds_fcbm"), as_fcbm);
        ads_1.setItem(row, QStringLiteral("fds_khbm"), as_khbm);
        ads_1.setItem(row, QStringLiteral("fds_ejfybm"), items[i]);
        ads_1.setItem(row, QStringLiteral("fdb_cbbs"), 0);
        ads_1.setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        ads_1.setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    }
    return items.size();
}

int wf_cb(const QString &as_fcbm, const QString &as_khbm, dw::DataStore &ads_1, CodesUsedUp &usedUp)
{
    return wf_cb(sqlca(), as_fcbm, as_khbm, ads_1, usedUp);
}

long wf_cb_end_room(Transaction &trans, const QString &as_fcbm)
{
    trans.execute(QStringLiteral("update tb_zl_cbdsb set fdb_scbs = 1 where fds_fcbm = ? and fdb_scbs = 0"), {as_fcbm});
    return trans.SQLCode;
}

} // namespace vq
