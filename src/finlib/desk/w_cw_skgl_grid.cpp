// The desk's receivables grid (dw_1): the switches and the meter records of the current row, the
// double click that pays a row in full or clears it, the header sort, clicks and field focus, and
// a changed amount receivable of an unmetered row stored at once.
#include "finlib/desk/w_cw_skgl.h"

#include "finlib/common/money_right.h"
#include "finlib/charges/reading_receivable.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/pfc_dwsrv.h"
#include "runtime/ui/pfc_sort.h"

#include <QChildEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace vq {

namespace {

// The editor may stand open on the current cell while the focus is elsewhere: a click straight
// into it selects its text as entering the field does, so that "50" typed there is not put
// in front of the "0.00" shown.
class SelectOnClickIn : public QObject {
public:
    explicit SelectOnClickIn(QWidget *viewport) : QObject(viewport) { viewport->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, line, [line] { line->setSelection(0, 100); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void w_cw_skgl::setUpGrid()
{
    ipfc_sort = std::make_unique<ui::pfc_sort>();
    if (!inv_dw)
        inv_dw = new ui::pfc_dwsrv(dw_1);
    inv_dw->of_setpreview(true);
    dw_1->setTransObject(&sqlca());

    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        listedLateFees.clear();
        lateFeesListedOn = sqlca().serverNow().date();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            if (!dw_1->isItemNull(r, QStringLiteral("fdn_zlj")))
                listedLateFees.insert(dw_1->getItemString(r, QStringLiteral("fds_ysbm")).trimmed(),
                                      dw_1->getItemNumber(r, QStringLiteral("fdn_zlj")));
        // The first row becomes current just after: its row change reads the meter records.
        if (a.value(0).toInt() > 0 && dw_1->getRow() < 1)
            switchesOn();
        else
            gridRowChanged();
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this] { gridRowChanged(); });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1 || row > dw_1->rowCount())
            return 0;
        const QString paid = QStringLiteral("bcfkje");
        dw_1->setItem(row, paid, dw_1->getItemNumber(row, paid).isZero() ? dw_1->getItemNumber(row, QStringLiteral("fdn_sqje")) : Decimal(0));
        return 0;
    });
    // The editor opens after the focus event: its text is selected once it stands, so typing replaces it.
    dw_1->declare(QStringLiteral("ue_selecttext"));
    dw_1->on(QStringLiteral("ue_selecttext"), [this] {
        if (auto *line = qobject_cast<QLineEdit *>(dw_1->editor()))
            line->setSelection(0, 100);
    });
    dw_1->on(QStringLiteral("itemfocuschanged"), [this] {
        dw_1->post(QStringLiteral("ue_selecttext"));
        return 0;
    });
    new SelectOnClickIn(dw_1->viewport());
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        const QString object = a.value(3).toString();
        if (row <= 0) {
            // Another receivable may stand on the current row now.
            if (ipfc_sort->pfc_clicked_sort(dw_1, a.value(0).toInt(), a.value(1).toInt(), row, object) == 1 && dw_1->getRow() > 0)
                loadReading();
        } else {
            dw_1->setRow(row);
        }
        // A read-only field of the row does not take the focus.
        return dw_1->describe(object + QStringLiteral(".TabSequence")) == QLatin1String("0") ? 1 : 0;
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return amountChanged(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });

    cbx_1->on(QStringLiteral("clicked"), [this] {
        dw_1->setObjectProperty(QStringLiteral("zlj"), QStringLiteral("text"),
                                cbx_1->isChecked() && dw_1->rowCount() > 0
                                    ? dw_1->getItemNumber(1, QStringLiteral("zljjs")).toString(2)
                                    : QString());
    });
    cbx_2->on(QStringLiteral("clicked"), [this] {
        const bool all = cbx_2->isChecked();
        for (int r = 1; r <= dw_1->rowCount(); ++r)
            dw_1->setItem(r, QStringLiteral("bcfkje"), all ? dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")) : Decimal(0));
    });
}

void w_cw_skgl::gridRowChanged()
{
    if (dw_1->getRow() < 1) {
        for (ui::CheckBox *b : {cbx_1, cbx_2}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
        return;
    }
    switchesOn();
    loadReading();
}

void w_cw_skgl::switchesOn()
{
    cbx_1->setEnabled(true);
    cbx_2->setChecked(false);
    cbx_2->setEnabled(true);
}

void w_cw_skgl::loadReading()
{
    const int row = dw_1->getRow();
    const QString code = row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_cbbm")).trimmed() : QString();
    dw_4->setRedraw(false);
    // A row without a reading behind it has nothing to ask for.
    if (code.isEmpty())
        dw_4->reset();
    else
        f_setwhere(dw_4, QStringLiteral("fds_cbbm = ?"), {code});
    if (dw_4->rowCount() == 0)
        dw_4->insertRow(0);
    dw_4->setRedraw(true);
}

int w_cw_skgl::amountChanged(int row, const QString &column, const QString &data)
{
    if (column != QLatin1String("fdn_ysje") || row < 1 || !dw_1->getItemString(row, QStringLiteral("fds_cbbm")).trimmed().isEmpty())
        return 0;
    // Stored at once: it takes the edit right of the desk.
    if (!moneyRight(QStringLiteral("02_07_01")))
        return 1;
    // Read as the control reads it: "1,200" counts as its number.
    const std::optional<Decimal> typed = typedNumber(*dw_1->dataStore(), column, data);
    if (!typed)
        return 1;
    // Stored as the column keeps it, and shown so.
    const Decimal amount = typed->round(2);
    const QString code = dw_1->getItemString(row, QStringLiteral("fds_ysbm")).trimmed();
    Transaction &t = sqlca();
    // A receivable another workstation removed meanwhile takes nothing: that is no success either.
    const int rc = saveRetrying(t, [&] {
        return t.execute(QStringLiteral("update tb_cw_ysmxb set fdn_ysje = ? where fds_ysbm = ?"), {QVariant::fromValue(amount), code}) == 0
               && t.SQLNRows == 1;
    });
    if (rc != 0) {
        ui::messageBox(gs_ts, QStringLiteral("修改失败！"), ui::Icon::Exclamation);
        return 1;
    }
    dw_1->setItem(row, QStringLiteral("fdn_sqje"), amount - dw_1->getItemNumber(row, QStringLiteral("fdn_yfje")));
    return 0;
}

} // namespace vq
