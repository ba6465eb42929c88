#include "finlib/charges/lease_event_link.h"

#include "fun/amounts/uo_cwcal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QDateTime>

namespace vq {

bool linkLeaseEvents(Transaction &t, dw::DataStore *ds, const QList<int> &rows)
{
    const QString rent = QString::fromLatin1(uo_cwcal::kRentItem);
    for (int r : rows) {
        if (ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed() != rent)
            continue;
        const QDate first = QDate::fromString(ds->getItemString(r, QStringLiteral("fds_yf")).trimmed() + QStringLiteral("01"),
                                              QStringLiteral("yyyyMMdd"));
        if (!first.isValid())
            continue;
        // The event's months hold the month: it starts before the next month and ends in it or later.
        const QVariant event = t.selectValue(
            QStringLiteral("select min(e.fds_zlmxbm) from tb_cz_fksjb e join tb_zl_zljlb l on trim(l.fds_zlbm) = trim(e.fds_zlbm) "
                           "join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm "
                           "where l.fds_fcbm = ? and z.fds_zhbm = ? and l.fdb_scbs = 0 and e.fdb_scbs = 0 "
                           "and e.fdd_ksyf < ? and e.fdd_jsyf >= ?"),
            {ds->getItemString(r, QStringLiteral("fds_fcbm")).trimmed(), ds->getItemString(r, QStringLiteral("fds_zhbm")).trimmed(),
             QDateTime(first.addMonths(1), QTime(0, 0)), QDateTime(first, QTime(0, 0))});
        if (t.SQLCode == -1)
            return false;
        if (event.isNull() || event.toString().trimmed().isEmpty())
            continue;
        if (t.execute(QStringLiteral("update tb_cw_ysmxb set fds_zlmxbm = ? where fds_ysbm = ?"),
                      {event.toString().trimmed(), ds->getItemString(r, QStringLiteral("fds_ysbm")).trimmed()})
            != 0)
            return false;
    }
    return true;
}

} // namespace vq
