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
    // The columns by number, looked up once for all the rows.
    const int roomCol = ds.columnNumber(QStringLiteral("fds_fcbm")), itemCol = ds.columnNumber(QStringLiteral("fds_ejfybm")),
              standardCol = ds.columnNumber(QStringLiteral("fds_fybzbm")), accountCol = ds.columnNumber(QStringLiteral("fds_zhbm")),
              amountCol = ds.columnNumber(QStringLiteral("fdn_je"));
    cal->beginRun();
    const auto done = qScopeGuard([&cal] { cal->endRun(); });
    // The rooms' values are read at once by the rows' own condition on the room code; one that
    // the room table cannot take goes by the list of the rooms the rows name. A room not read then
    // is read when its charge asks.
    if (!cal->runRooms(as_tj, values)) {
        QStringList rooms;
        QSet<QString> seen;
        for (int row = 1; row <= ds.rowCount(); ++row) {
            const QString room = ds.getItemString(row, roomCol).trimmed();
            if (!seen.contains(room)) {
                seen.insert(room);
                rooms << room;
            }
        }
        const BoundCondition inRooms = oneOf(sqlca().dbms(), QStringLiteral("fds_fcbm"), rooms);
        cal->runRooms(inRooms.sql, inRooms.values);
    }
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const QString item = ds.getItemString(row, itemCol);
        const QString room = ds.getItemString(row, roomCol);
        cal->is_fybm = item;
        // The row names its own standard: the charge text comes from it, not from a lookup of the
        // room's standard for the item again. A row without one charges the fixed 0.
        const QVariant standard = ds.getItem(row, standardCol);
        const QString charge = standard.isNull() && item.trimmed() != QLatin1String(uo_cwcal::kRentItem)
                                   ? QStringLiteral("0")
                                   : cal->wf_getgs(standard.toString().trimmed(), item, ds.getItemString(row, accountCol), room);
        if (charge.contains(QStringLiteral("用量")) || charge.contains(QStringLiteral("金额")))
            continue;
        const Decimal amount = cal->wf_cal(charge, QString(), Decimal(1), room + QLatin1String("&&1"));
        if (cal->ib_failed && failed == FailedCharge::Refuse)
            return -1;
        ds.setItem(row, amountCol, QVariant::fromValue(amount));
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
