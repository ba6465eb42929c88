#include "fun/f_gsjs.h"

#include "fun/f_setwhere.h"
#include "fun/uo_cwcal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

namespace vq {

int f_gsjs(const QString &as_tj)
{
    dw::DataStore ds(QStringLiteral("d_cw_bzjs_all"));
    ds.setTransObject(&sqlca());
    const int rows = gf_setwhere(&ds, as_tj);
    if (rows == 0)
        return 1;
    // A failed selection has nothing to save, and what is pending on sqlca is not committed for it.
    if (rows < 0)
        return -1;

    std::unique_ptr<uo_cwcal> cal = uo_cwcal::create();
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString item = ds.getItemString(row, "fds_ejfybm");
        const QString room = ds.getItemString(row, "fds_fcbm");
        cal->is_fybm = item;
        const QString charge = cal->wf_getgs(Decimal(1), item, ds.getItemString(row, "fds_zhbm"), room);
        if (charge.contains(QStringLiteral("用量")) || charge.contains(QStringLiteral("金额")))
            continue;
        ds.setItem(row, "fdn_je", cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1")));
    }

    // The store's update is all or nothing by itself, so a failure leaves every amount as it was.
    if (ds.update() == 1) {
        sqlca().commit();
        return 1;
    }
    sqlca().rollback();
    return -1;
}

} // namespace vq
