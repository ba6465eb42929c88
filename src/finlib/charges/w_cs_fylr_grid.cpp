// The reading grid of the fee-entry sheet's first page: its events (Enter moving on as Tab, the
// row and column following a click, the checks and recalculation as a value is typed, the reading
// date of every row from the date dialog, the month column's width) and its save, which numbers
// the new rows and stores every change in one transaction.
#include "finlib/charges/w_cs_fylr.h"

#include "finlib/charges/reading_receivable.h"
#include "finlib/common/receivable_codes.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/save_right.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QScopeGuard>

namespace vq {

namespace {

std::optional<Decimal> readingNumber(const dw::DataStore *ds, int row, const QString &column)
{
    return ds->isItemNull(row, column) ? std::nullopt : std::optional<Decimal>(ds->getItemNumber(row, column));
}

bool isNew(dw::ItemStatus s)
{
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace

void w_cs_fylr::scriptReadingGrid()
{
    dw_1->declare(QStringLiteral("ue_enter"));
    dw_1->declare(QStringLiteral("ue_retrieve"));
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_enter")); });
    dw_1->on(QStringLiteral("ue_enter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("ue_retrieve"), [this] { ue_retrieve(); });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // A refused write is told once the save has given up.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    dw_1->on(QStringLiteral("editchanged"), [this] { cb_5->setEnabled(true); });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return readingChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) { return readingClicked(a.value(2).toInt(), a.value(3).toString()); });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) { readingDates(a.value(2).toInt(), a.value(3).toString()); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row != 0)
            dw_1->setRow(row);
    });
    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() <= 0) {
            cb_4->setEnabled(false);
        } else {
            const bool pending = dw_1->find(QStringLiteral("fdb_sxbs = 0"), 1, dw_1->rowCount()) > 0;
            cb_4->setEnabled(pending);
            cb_9->setEnabled(pending);
        }
        dw_1->trigger(QStringLiteral("ue_retrieve"));
    });
}

int w_cs_fylr::readingChanged(int row, const QString &column, const QString &data)
{
    cb_5->setEnabled(true);
    if (row <= 0)
        return 0;
    if (column == QLatin1String("fdd_cbrq")) {
        // Compared as the dates' texts; an emptied date passes.
        const std::optional<QDateTime> typed = parseDateTime(data.trimmed());
        if (!typed)
            return 0;
        const QString day = typed->date().toString(QStringLiteral("yyyy-MM-dd"));
        if (day <= QLatin1String("1900-01-01")) {
            ui::messageBox(gs_ts, QStringLiteral("抄表日期不能小于等于1900-01-01"));
            return 1;
        }
        if (day > f_getsysdate().toString(QStringLiteral("yyyy-MM-dd"))) {
            ui::messageBox(gs_ts, QStringLiteral("抄表日期不能大于今天"));
            return 1;
        }
        return 0;
    }
    dw::DataStore *ds = dw_1->dataStore();
    // Read as the control reads it: the masks group thousands ("1,200.00").
    const std::optional<Decimal> typed = typedNumber(*ds, column, data);
    std::optional<Decimal> syds = readingNumber(ds, row, QStringLiteral("fdn_syds"));
    std::optional<Decimal> byds = readingNumber(ds, row, QStringLiteral("fdn_byds"));
    std::optional<Decimal> gtl = readingNumber(ds, row, QStringLiteral("fdn_gtl"));
    QString told = QStringLiteral("本月读数不能小于上月读数...!");
    if (column == QLatin1String("fdn_syds")) {
        syds = typed;
        told = QStringLiteral("上月读数不能大于本月读数...!");
    } else if (column == QLatin1String("fdn_byds")) {
        byds = typed;
    } else if (column == QLatin1String("fdn_gtl")) {
        if (typed && typed->isNegative()) {
            ui::messageBox(gs_ts, QStringLiteral("公摊量不能小于零...!"));
            return 1;
        }
        gtl = typed;
    } else if (column == QLatin1String("fdn_ysje")) {
        // An effective reading's receivable paid in part may not come to owe less than was paid.
        const std::optional<Decimal> settled = finlib::readingSettled(ds->getItemString(row, QStringLiteral("fds_cbbm")));
        if (settled && typed.value_or(Decimal(0)) < *settled) {
            finlib::tellBelowSettled(*settled);
            return 1;
        }
        return 0;
    } else {
        return 0;
    }
    const int rc = finlib::recomputeReading(*ds, row, syds, byds, gtl, readingCharge(row), *iuo_cw,
                                            finlib::readingSettled(ds->getItemString(row, QStringLiteral("fds_cbbm"))));
    if (rc == -1)
        ui::messageBox(gs_ts, told);
    return rc == 0 ? 0 : 1;
}

int w_cs_fylr::readingClicked(int row, const QString &object)
{
    if (row == 0)
        return 0;
    dw_1->setRow(row);
    // An object that cannot take the focus (a text, a column out of the tab order) leaves the
    // current column as it is.
    if (!object.isEmpty() && dw_1->describe(object + QStringLiteral(".width")).toInt() > 0
        && dw_1->describe(object + QStringLiteral(".tabsequence")).toInt() > 0)
        dw_1->setColumn(object);
    dw_1->setFocus();
    return 1;
}

void w_cs_fylr::readingDates(int row, const QString &object)
{
    if (row <= 0 || object != QLatin1String("fdd_cbrq"))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_cw_cbrqlr"), QVariant(), this);
    const QString chosen = message().StringParm.trimmed();
    message().StringParm.clear();
    if (chosen.isEmpty())
        return;
    const QDate day = QDate::fromString(chosen, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return;
    // Every row takes it, effective and paid rows as well; the save button is left as it is.
    dw::DataStore *ds = dw_1->dataStore();
    const QDateTime at(day, QTime(0, 0));
    for (int r = 1; r <= ds->rowCount(); ++r)
        ds->setItem(r, QStringLiteral("fdd_cbrq"), at);
}

void w_cs_fylr::ue_retrieve()
{
    // Narrower once the vertical scroll bar shows.
    const int width = dw_1->rowCount() > 17 ? 158 : 238;
    const int was = dw_1->describe(QStringLiteral("fds_yf.width")).toInt();
    dw_1->modify(QStringLiteral("fds_yf.width = %1").arg(width));
    if (was == width || was <= 0)
        return;
    // The grid's columns stand side by side: its header and those to its right follow the edge.
    const int edge = dw_1->describe(QStringLiteral("fds_yf.x")).toInt();
    QStringList moves{QStringLiteral("fds_yf_t.width = %1").arg(width)};
    for (const dw::DwObject &o : dw_1->dataStore()->layout().objects) {
        const int x = o.props.number(u"x", 0);
        if (x > edge)
            moves << QStringLiteral("%1.x = %2").arg(o.name()).arg(x + width - was);
    }
    dw_1->modify(moves.join(QLatin1Char(' ')));
}

int w_cs_fylr::saveReadings()
{
    if (dw_1->acceptText() < 0)
        return -1;
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->rowCount() == 0)
        return 1;
    if (!rightHeldAtWrite(QString::fromLatin1(kReadingsSaveRight)))
        return -1;
    for (int r = 1; r <= ds->rowCount(); ++r)
        if (!ds->isItemNull(r, QStringLiteral("fdn_byyl")) && ds->getItemNumber(r, QStringLiteral("fdn_byyl")).isNegative()) {
            ui::messageBox(gs_ts, QStringLiteral("本月读数不能小于上月读数!"));
            dw_1->setFocus();
            dw_1->scrollToRow(r);
            dw_1->setRow(r);
            dw_1->setColumn(QStringLiteral("fdn_byds"));
            return -1;
        }
    m_busy = true;
    auto done = qScopeGuard([this] { m_busy = false; });
    QString refusal;
    CodesUsedUp usedUp;
    if (storeReadings(*ds, sqlca(), refusal, usedUp) != 0) {
        if (!usedUp.tell())
            ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存数据失败...!") : refusal);
        return -1;
    }
    ds->resetUpdate();
    ui::beep();
    cb_4->setEnabled(true);
    cb_9->setEnabled(true);
    return 1;
}

int w_cs_fylr::storeReadings(dw::DataStore &ds, Transaction &t, QString &refusal, CodesUsedUp &usedUp)
{
    return saveRetrying(t, [&] {
        refusal.clear();
        // A row inserted but never given a value is neither numbered nor stored.
        QList<int> fresh;
        for (int r = 1; r <= ds.rowCount(); ++r)
            if (ds.getItemStatus(r, 0) == dw::ItemStatus::NewModified)
                fresh << r;
        for (int r : std::as_const(fresh)) {
            // The month is stored once per account, room and fee item, whoever stored it.
            const QString room = ds.getItemString(r, QStringLiteral("fds_fcbm")).trimmed();
            const QString item = ds.getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
            QVariantList hit;
            if (t.selectInto(QStringLiteral("select count(*) from tb_cw_cbjlb where trim(fds_fcbm) = trim(?) and trim(fds_ejfybm) = trim(?) and fds_yf = ? "
                                            "and fds_zhbm = ?"),
                             {room, item, ds.getItemString(r, QStringLiteral("fds_yf")).trimmed(),
                              ds.getItemString(r, QStringLiteral("fds_zhbm")).trimmed()},
                             hit)
                < 0)
                return false;
            if (hit.value(0).toInt() > 0) {
                const QString fjh =
                    t.selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {room}).toString().trimmed();
                const QString meter =
                    t.selectValue(QStringLiteral("select fds_cbmc from tb_zl_ejfyb where trim(fds_ejfybm) = trim(?)"), {item}).toString().trimmed();
                refusal = QStringLiteral("房间‘") + fjh + QStringLiteral("’的‘") + meter + QStringLiteral("’本月抄表数据已存在，请重新查询！");
                return false;
            }
        }
        if (!fresh.isEmpty()) {
            // The day's codes drawn in this transaction, in grid order.
            const QStringList codes = readingCodes(t, int(fresh.size()), usedUp);
            if (codes.isEmpty())
                return false;
            const QDateTime now = t.serverNow();
            for (int i = 0; i < fresh.size(); ++i) {
                ds.setItem(fresh[i], QStringLiteral("fds_cbbm"), codes.at(i));
                ds.setItem(fresh[i], QStringLiteral("fds_czybm"), gs_czybm);
                ds.setItem(fresh[i], QStringLiteral("fds_ywdbm"), gs_ywdbm);
                ds.setItem(fresh[i], QStringLiteral("fdd_srsj"), now);
            }
        }
        // Stored readings whose amount changed: an effective one's receivable owes the new amount.
        QStringList changed;
        for (int r = 1; r <= ds.rowCount(); ++r)
            if (!isNew(ds.getItemStatus(r, 0)) && ds.getItemStatus(r, QStringLiteral("fdn_ysje")) == dw::ItemStatus::DataModified)
                changed << ds.getItemString(r, QStringLiteral("fds_cbbm"), dw::Buffer::Primary, true).trimmed();
        if (ds.update(true, false) != 1)
            return false;
        QString refused;
        if (!readingAmountsIntoReceivables(t, changed, &refusal, &refused)) {
            // Of many rows saved at once the operator is told which one was paid meanwhile.
            if (!refusal.isEmpty()) {
                QVariantList where;
                t.selectInto(QStringLiteral("select f.fds_fjh, e.fds_cbmc from tb_cw_cbjlb c join tb_zl_fczlb f on trim(f.fds_fcbm) = trim(c.fds_fcbm) "
                                            "join tb_zl_ejfyb e on trim(e.fds_ejfybm) = trim(c.fds_ejfybm) where c.fds_cbbm = ?"),
                             {refused}, where);
                if (where.size() == 2)
                    refusal = QStringLiteral("房间‘") + where.at(0).toString().trimmed() + QStringLiteral("’的‘")
                              + where.at(1).toString().trimmed() + QStringLiteral("’") + refusal;
            }
            return false;
        }
        return true;
    });
}

} // namespace vq
