// The move-out dialog's final readings: one row per metered fee item of the moving room that the
// customer's account pays, starting from the meter's previous reading, and the row's loss, billed
// usage and amount worked out again whenever its current reading or shared consumption is typed.
#include "reclib/movein/w_zl_khqc_lr.h"

#include "fun/amounts/uo_cwcal.h"
#include "fun/transactions/f_getsysdate.h"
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
    const QString zhbm = account(khbm);
    const QString project = t.selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
    const QString month = t.selectValue(QStringLiteral("select fds_yf from tb_cw_yjb where fds_xmbm = ?"), {project}).toString().trimmed();
    dw::DataStore *ds = dw_4->dataStore();
    ds->reset();
    if (!noMonth(month) && !zhbm.isEmpty()) {
        const QDateTime today = f_getsysdate();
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
            QVariantList initial;
            const int found = t.selectInto(QStringLiteral("select fdb_cbbs, fdn_csds from tb_zl_cbdsb where fds_fcbm = ? and fds_ejfybm = ? "
                                                          "and fdb_scbs = 0 order by fds_cbbm desc limit 1"),
                                           {room, m.item}, initial);
            QVariant previous;
            if (found == 0 && initial.value(0).toInt() != 1)
                previous = initial.value(1);   // the initial reading as stored, null staying null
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
            ds->setItem(r, QStringLiteral("fdd_ysrq"), iuo_cw->uf_getjkrq(m.standard));
        }
    }
    dw_1->setFocus();
}

int w_zl_khqc_lr::readingChanged(int row, const QString &column, const QString &data)
{
    if (row < 1 || !iuo_cw || (column != QLatin1String("fdn_byds") && column != QLatin1String("fdn_gtl")))
        return 0;
    dw::DataStore *ds = dw_4->dataStore();
    // The typed value stands in for the row's until the list takes it.
    QString typed = data.trimmed();
    typed.remove(QLatin1Char(','));
    const std::optional<Decimal> value = typed.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(typed);
    if (!value)
        return 1;
    const Decimal previous = numberOr0(*ds, row, QStringLiteral("fdn_syds"));
    const Decimal current = column == QLatin1String("fdn_byds") ? *value : numberOr0(*ds, row, QStringLiteral("fdn_byds"));
    const Decimal shared = column == QLatin1String("fdn_gtl") ? *value : numberOr0(*ds, row, QStringLiteral("fdn_gtl"));
    Decimal usage = current - previous;
    if (usage < Decimal(0)) {
        ui::messageBox(gs_ts, QStringLiteral("本月读数不能小于上月读数...!"));
        return 1;
    }
    const QString item = ds->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed();
    const QString zhbm = ds->getItemString(row, QStringLiteral("fds_zhbm")).trimmed();
    const QString room = ds->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    const QString standard = iuo_cw->uf_getbz(item, zhbm, room);
    const QVariant rateValue = sqlca().selectValue(QStringLiteral("select fdn_shl from tb_zl_fybzb where fds_fybzbm = ?"), {standard});
    const Decimal rate = rateValue.isNull() ? Decimal(0) : Decimal::fromVariant(rateValue).value_or(Decimal(0));
    const Decimal multiplier = multiplierOf(ds->getItem(row, QStringLiteral("fdn_bb")));
    ds->setItem(row, QStringLiteral("fdn_bb"), multiplier.toVariant());
    usage = usage * multiplier;
    usage = usage * (Decimal(1) + rate);
    ds->setItem(row, QStringLiteral("fdn_shl"), (usage - current + previous).toVariant());
    usage = usage + shared;
    ds->setItem(row, QStringLiteral("fdn_sjyl"), usage.toVariant());
    const QString expression = iuo_cw->wf_getgs(usage, item, zhbm, room);
    const Decimal amount = iuo_cw->wf_cal(expression, QString(), usage, room);
    ds->setItem(row, QStringLiteral("fdn_ysje"), amount.toVariant());
    return 0;
}

} // namespace vq
