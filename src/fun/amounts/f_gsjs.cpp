#include "fun/amounts/f_gsjs.h"

#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/amounts/uo_cwcal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QScopeGuard>
#include <QSet>

namespace vq {

int f_gsjs_pending(const QString &as_tj, const QVariantList &values, FailedCharge failed)
{
    dw::DataStore ds(QStringLiteral("d_cw_bzjs_all"));
    ds.setTransObject(&sqlca());
    const int rows = gf_setwhere(&ds, as_tj, values);
    if (rows == 0)
        return 1;
    // A failed selection leaves the amounts stale: it is a failure, not "nothing to do".
    if (rows < 0)
        return -1;

    std::unique_ptr<uo_cwcal> cal = uo_cwcal::create();
    // One run: standards, fee items and formula variables are read once, the rooms' own values
    // for all the rows at once, inside the caller's transaction so that its changes count.
    QStringList rooms;
    QSet<QString> seen;
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString room = ds.getItemString(row, "fds_fcbm").trimmed();
        if (!seen.contains(room)) {
            seen.insert(room);
            rooms << room;
        }
    }
    cal->beginRun();
    const auto done = qScopeGuard([&cal] { cal->endRun(); });
    const BoundCondition inRooms = oneOf(sqlca().dbms(), QStringLiteral("fds_fcbm"), rooms);
    cal->runRooms(inRooms.sql, inRooms.values);
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString item = ds.getItemString(row, "fds_ejfybm");
        const QString room = ds.getItemString(row, "fds_fcbm");
        cal->is_fybm = item;
        const QString charge = cal->wf_getgs(Decimal(1), item, ds.getItemString(row, "fds_zhbm"), room);
        if (charge.contains(QStringLiteral("用量")) || charge.contains(QStringLiteral("金额")))
            continue;
        const Decimal amount = cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1"));
        if (cal->ib_failed && failed == FailedCharge::Refuse)
            return -1;
        ds.setItem(row, "fdn_je", amount);
    }
    // The store's update is all or nothing by itself.
    return ds.update() == 1 ? 1 : -1;
}

int f_gsjs(const QString &as_tj)
{
    if (f_gsjs_pending(as_tj, {}, FailedCharge::StoreZero) == 1) {
        sqlca().commit();
        return 1;
    }
    // What is pending on sqlca is not committed for a failure.
    sqlca().rollback();
    return -1;
}

} // namespace vq
