// The move-out dialog's final readings: one row per metered fee item of the moving room that the
// customer's account pays, starting from the meter's previous reading, and the row's loss, billed
// usage and amount worked out again, by the reading entry's rule, whenever its current reading or
// shared consumption is typed.
#include "reclib/movein/w_zl_khqc_lr.h"

#include "fun/amounts/uo_cwcal.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

bool noMonth(const QString &m)
{
    return m.isEmpty() || m == QLatin1String("000000") || m == QLatin1String("0000-00");
}

Decimal multiplierOf(const QVariant &v)
{
    const std::optional<Decimal> d = v.isNull() ? std::nullopt : Decimal::fromVariant(v);
    return d && *d > Decimal(0) ? *d : Decimal(1);
}

Decimal numberOr0(const dw::DataStore &ds, int row, const QString &column)
{
    return ds.isItemNull(row, column) ? Decimal(0) : ds.getItemNumber(row, column);
}

} // namespace

void w_zl_khqc_lr::buildReadings(int rows)
{
    if (rows < 1) {
        dw_1->insertRow(0);
        cb_1->setEnabled(false);
        return;
    }
    iuo_cw = uo_cwcal::create();
    Transaction &t = sqlca();
    const QString khbm = dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    const QString room = dw_1->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    // The form shows the opener's customer: his account was read as the dialog opened.
    const QString zhbm = khbm == is_cs.s.value(1) ? m_account : account(khbm);
    const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
    const QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project}).toString().trimmed();
    dw::DataStore *ds = dw_4->dataStore();
    ds->reset();
    if (!noMonth(month) && !zhbm.isEmpty()) {
        const QDateTime &today = m_today;
        // The moving room's own charge rows: another room the account pays keeps its meters.
        struct Meter {
            QString standard, item;
        };
        QList<Meter> meters;
        auto c = t.open(QStringLiteral("select a.fds_fybzbm, a.fds_ejfybm from tb_zl_fcfyb a where a.fds_zhbm = ? and a.fds_fcbm = ? "
                                       "and a.fds_ejfybm in (select e.fds_ejfybm from tb_zl_ejfyb e where e.fds_fylx = '走表类') "
                                       "order by a.fds_ejfybm"),
                        {zhbm, room});
        while (c->fetch() == 0)
            meters << Meter{c->value(0).toString().trimmed(), c->value(1).toString().trimmed()};
        c.reset();
        for (const Meter &m : std::as_const(meters)) {
            const Decimal multiplier =
                multiplierOf(t.selectValue(QStringLiteral("select fdn_dbbl from tb_zl_fybzb where fds_fybzbm = ?"), {m.standard}));
            // The current reading of the meter's latest month; of several there, the latest stored.
            const auto latestReading = [&]() -> QVariant {
                const QVariant v = t.selectValue(
                    QStringLiteral("select r.fdn_byds from tb_cw_cbjlb r where r.fds_fcbm = ? and r.fds_ejfybm = ? and r.fds_yf = "
                                   "(select max(x.fds_yf) from tb_cw_cbjlb x where x.fds_fcbm = ? and x.fds_ejfybm = ?) "
                                   "order by r.fdd_srsj desc, r.fds_cbbm desc limit 1"),
                    {room, m.item, room, m.item});
                return v.isNull() ? QVariant(Decimal(0).toVariant()) : v;
            };
            // The room's latest effective reading, whoever's: the meter as the last occupant left it.
            const auto latestEffective = [&]() -> QVariant {
                const QVariant v = t.selectValue(
                    QStringLiteral("select r.fdn_byds from tb_cw_cbjlb r where r.fds_fcbm = ? and r.fds_ejfybm = ? and r.fdb_sxbs = 1 "
                                   "and r.fds_yf = (select max(x.fds_yf) from tb_cw_cbjlb x where x.fds_fcbm = ? and x.fds_ejfybm = ? "
                                   "and x.fdb_sxbs = 1) and r.fdn_byds is not null order by r.fdd_srsj desc, r.fds_cbbm desc limit 1"),
                    {room, m.item, room, m.item});
                return v.isNull() ? QVariant(Decimal(0).toVariant()) : v;
            };
            QVariantList initial;
            const int found = t.selectInto(QStringLiteral("select fdb_cbbs, fdn_csds from tb_zl_cbdsb where fds_fcbm = ? and fds_ejfybm = ? "
                                                          "and fdb_scbs = 0 order by fds_cbbm desc limit 1"),
                                           {room, m.item}, initial);
            QVariant previous;
            if (found == 0 && initial.value(0).toInt() != 1 && !initial.value(1).isNull())
                previous = initial.value(1);
            else if (found == 0 && initial.value(0).toInt() != 1)
                previous = latestEffective();   // a move-in's start row without a reading
            else
                previous = latestReading();
            const int r = ds->insertRow(0);
            ds->setItem(r, QStringLiteral("fdn_bb"), multiplier.toVariant());
            ds->setItem(r, QStringLiteral("fds_fcbm"), room);
            ds->setItem(r, QStringLiteral("fds_zhbm"), zhbm);
            ds->setItem(r, QStringLiteral("fds_ejfybm"), m.item);
            ds->setItem(r, QStringLiteral("fds_yf"), month);
            ds->setItem(r, QStringLiteral("fdn_syds"), previous);
            ds->setItem(r, QStringLiteral("fdn_byds"), previous);
            ds->setItem(r, QStringLiteral("fdd_cbrq"), today);
            // A standard without a due day gives no date: stored empty, not as an unreadable one.
            const QDateTime due = today.isValid() ? iuo_cw->uf_getjkrq(m.standard, today.date().year(), today.date().month()) : QDateTime();
            ds->setItem(r, QStringLiteral("fdd_ysrq"), due.isValid() ? QVariant(due) : QVariant());
        }
    }
    dw_1->setFocus();
}

int w_zl_khqc_lr::readingChanged(int row, const QString &column, const QString &data)
{
    if (row < 1 || !iuo_cw || (column != QLatin1String("fdn_byds") && column != QLatin1String("fdn_gtl")))
        return 0;
    dw::DataStore *ds = dw_4->dataStore();
    // The typed value stands in for the row's until the list takes it, at the column's scale.
    QString typed = data.trimmed();
    typed.remove(QLatin1Char(','));
    std::optional<Decimal> value = typed.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(typed);
    if (!value)
        return 1;
    const dw::ColumnType type = ds->columnType(ds->columnNumber(column));
    if (type.type == dw::ColType::Decimal)
        value = value->round(type.size);
    const std::optional<Decimal> previous = numberOr0(*ds, row, QStringLiteral("fdn_syds"));
    const std::optional<Decimal> current = column == QLatin1String("fdn_byds") ? *value : numberOr0(*ds, row, QStringLiteral("fdn_byds"));
    const std::optional<Decimal> shared = column == QLatin1String("fdn_gtl") ? *value : numberOr0(*ds, row, QStringLiteral("fdn_gtl"));
    // Priced by the one rule of the reading entry, which the fee calculation library lends by its form.
    const int rc = iuo_cw->uf_reading(*ds, row, previous, current, shared);
    if (rc == -1)
        ui::messageBox(gs_ts, QStringLiteral("本月读数不能小于上月读数...!"));
    return rc == 0 ? 0 : 1;
}

bool w_zl_khqc_lr::priceUntouched()
{
    // A row never typed is billed for its usage too (0 where the reading equals the last), so its
    // receivable owes an amount.
    dw::DataStore *ds = dw_4->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (!ds->isItemNull(r, QStringLiteral("fdn_ysje")))
            continue;
        if (!iuo_cw)
            return false;
        if (iuo_cw->uf_reading(*ds, r, numberOr0(*ds, r, QStringLiteral("fdn_syds")), numberOr0(*ds, r, QStringLiteral("fdn_byds")),
                               numberOr0(*ds, r, QStringLiteral("fdn_gtl")))
            != 0) {
            dw_4->setFocus();
            dw_4->setRow(r);
            dw_4->scrollToRow(r);
            return false;
        }
    }
    return true;
}

} // namespace vq
