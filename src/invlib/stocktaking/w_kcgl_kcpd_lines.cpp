// The lines grid of the stock-taking sheet: counted quantities, the totals under the grid, the
// header sort and the three line tools.
#include "invlib/stocktaking/w_kcgl_kcpd.h"

#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Format.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/pfc_sort.h"
#include "runtime/ui/str_result_column.h"
#include "stocklib/common/f_childretrieve.h"
#include "stocklib/common/f_export.h"

#include <QLineEdit>

namespace vq {

void w_kcgl_kcpd::constructLines()
{
    ipfc_sort = new ui::pfc_sort(this);
    dw_2->setTransObject(&sqlca());
    // The origin is shown by its dictionary name.
    f_childretrieve(QStringLiteral("fds_cdbm"), dw_2);

    dw_2->on(QStringLiteral("enter"), [this] { return dw_2->trigger(QStringLiteral("ue_enter")).toInt() == 1 ? 1 : 0; });
    dw_2->on(QStringLiteral("ue_enter"), [this] {
        dw_2->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_2->on(QStringLiteral("ue_sethj"), [this] { ue_sethj(); });
    dw_2->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) { return linesItemChanged(a.value(1).toString(), a.value(2).toString()); });
    dw_2->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_2->on(QStringLiteral("itemfocuschanged"), [this] {
        if (auto *edit = qobject_cast<QLineEdit *>(dw_2->editor()))
            edit->selectAll();
    });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        return linesClicked(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toString());
    });
    // Every retrieval shows all the sheet's lines.
    dw_2->on(QStringLiteral("retrievestart"), [this] {
        dw_2->setFilter(QString());
        return 0;
    });
    on(QStringLiteral("ue_export"), [this] {
        if (dw_2->getRow() > 0)
            f_export(dw_2);
    });
}

int w_kcgl_kcpd::linesItemChanged(const QString &column, const QString &data)
{
    ib_need_save = true;
    if (column != QLatin1String("fdn_scsl"))
        return 0;
    const std::optional<Decimal> typed = Decimal::parse(data.trimmed());
    if (typed && *typed < Decimal(0)) {
        ui::messageBox(gs_ts, QStringLiteral("实存数量不能小于零！"));
        return 1;
    }
    dw_2->post(QStringLiteral("ue_sethj"));
    return 0;
}

int w_kcgl_kcpd::linesClicked(int x, int y, int row, const QString &object)
{
    ipfc_sort->pfc_clicked_sort(dw_2, x, y, row, object);
    if (row < 1)
        return 0;
    dw_2->setRow(row);
    return dw_2->describe(object + QStringLiteral(".TabSequence")) == QLatin1String("0") ? 1 : 0;
}

void w_kcgl_kcpd::ue_sethj()
{
    // No lines, no totals.
    if (dw_2->rowCount() == 0) {
        st_2->setText(QString());
        st_3->setText(QString());
        return;
    }
    dw::DataStore *l = dw_2->dataStore();
    st_2->setText(QString::number(l->getItemNumber(1, QStringLiteral("hs")).toLongLong()));
    st_3->setText(dw::formatValue(l->getItem(1, QStringLiteral("fdn_ykhj")), QStringLiteral("###,###0.00")));
}

void w_kcgl_kcpd::clearZeroStock()
{
    // A reviewed sheet is final.
    if (dw_2->readOnly())
        return;
    dw::DataStore *l = dw_2->dataStore();
    auto zero = [&](int r, const char *column) {
        const std::optional<Decimal> v = Decimal::fromVariant(l->getItem(r, QString::fromLatin1(column)));
        return v && *v == Decimal(0);
    };
    dw_2->setRedraw(false);
    for (int r = l->rowCount(); r >= 1; --r) {
        if (zero(r, "fdn_zcsl") && zero(r, "fdn_scsl")) {
            l->deleteRow(r);
            ib_need_save = true;
        }
    }
    dw_2->setRedraw(true);
    ue_sethj();
}

void w_kcgl_kcpd::filterLines()
{
    ui::str_result_column parm;
    parm.adw_result = dw_2;
    parm.adw_column = dw_2;
    parm.ai_bz = ui::str_result_column::InPlace;
    // The lines on screen may hold counts not yet saved: they are narrowed where they stand.
    ui::openWindow(QStringLiteral("wroot_dw_query"), QVariant::fromValue(parm), this);
    ue_sethj();
}

} // namespace vq
