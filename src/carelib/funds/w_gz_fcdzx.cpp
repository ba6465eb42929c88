#include "carelib/funds/w_gz_fcdzx.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/m_work.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

#include <algorithm>

namespace vq {

w_gz_fcdzx::w_gz_fcdzx() : ui::wroot_sheet(QStringLiteral("w_gz_fcdzx"))
{
    setTitle(QStringLiteral("房产大中修"));
    setSize(3433, 2120);

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(41, 136, 3328, 1748);
    openTabPages(tab_1, {{&tabpage_1, "tabpage_1", "公共维修资金", ""}, {&tabpage_2, "tabpage_2", "本体维修资金", ""}});
    buildPage(tabpage_1, true);
    buildPage(tabpage_2, false);
    tab_1->selectTab(1);
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectPage(a.value(1).toInt()); });

    // The expenditure buttons serve whichever page is selected.
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&N)"));
    cb_1->setPosition(2482, 936, 402, 84);
    cb_1->raise();
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_2->setPosition(2889, 936, 402, 84);
    cb_2->raise();
    cb_1->declare(QStringLiteral("ue_save"));
    expenditureHandlers();

    listHandlers(dw_3, false);
    listHandlers(dw_4, true);
    gridHandlers(dw_dj);
    gridHandlers(dw_5);
    formHandlers(dw_2);
    formHandlers(dw_1);

    forwardRecordCommands(this, &idw);
    // A plan with changes is saved alone; otherwise the save is the expenditures'.
    replace(QStringLiteral("ue_action_save"), [this] {
        if (!idw)
            return;
        idw->acceptText();
        if (idw->modifiedCount() != 0)
            idw->trigger(QStringLiteral("ue_action_save"));
        else
            cb_1->trigger(QStringLiteral("ue_save"));
    });
    replace(QStringLiteral("ue_move_first"), [this] { move(1); });
    replace(QStringLiteral("ue_move_prior"), [this] { move(-1); });
    replace(QStringLiteral("ue_move_next"), [this] { move(-2); });
    replace(QStringLiteral("ue_move_last"), [this] { move(0); });

    on(QStringLiteral("open"), [this] {
        m_module = gs_mk_id;
        // The rights first: they would show again an item without a right of its own.
        if (gs_czybm != QLatin1String("00000000"))
            f_power_set(im_work, m_module);
        for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
            if (ui::MenuItem *i = item(n)) {
                i->setVisible(false);
                i->setToolbarItemVisible(false);
            }
        }
        selectPage(1);
        // Page 1's list is filled once the sheet stands, as its refresh fills it.
        post(QStringLiteral("ue_action_refresh"));
    });
}

void w_gz_fcdzx::buildPage(ui::UserObject *tab, bool publicFund)
{
    auto place = [tab](const char *name, const char *object, int x, int y, int w, int h) {
        auto *dw = new uo_datawindow(tab, QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(x, y, w, h));
        return dw;
    };
    auto *caption = new ui::StaticText(tab, QString::fromLatin1(publicFund ? "st_1" : "st_2"), QStringLiteral("支出登记："));
    caption->setPosition(64, 724, 402, 48);
    if (publicFund) {
        st_1 = caption;
        dw_3 = new ui::DwControl(tab);
        dw_3->setObjectName(QStringLiteral("dw_3"));
        dw_3->setDataObject(QStringLiteral("d_zx_fcdzx_jh_ll"));
        dw_3->setGeometry(ui::units::toPixels(55, 44, 974, 648));
        dw_dj = place("dw_dj", "d_zx_zcjl", 55, 780, 3182, 804);
        dw_2 = place("dw_2", "d_dx_dxjh", 1051, 48, 2217, 628);
    } else {
        st_2 = caption;
        dw_5 = place("dw_5", "d_zx_zcjl", 55, 780, 3182, 804);
        dw_1 = place("dw_1", "d_dx_dxjh", 1051, 48, 2194, 640);
        dw_4 = place("dw_4", "d_zx_fcdzx_jh1", 55, 44, 974, 648);
    }
}

w_gz_fcdzx::FundPage w_gz_fcdzx::page(const ui::DwControl *form) const
{
    if (form == dw_1)
        return {dw_1, dw_4, dw_5, QStringLiteral("0"), QStringLiteral("009009008"), QStringLiteral("fds_dlbm")};
    return {dw_2, dw_3, dw_dj, QStringLiteral("1"), QStringLiteral("009009009"), QStringLiteral("fds_xmbm")};
}

w_gz_fcdzx::FundPage w_gz_fcdzx::selectedPage() const
{
    return page(tab_1->selectedTab() == 2 ? dw_1 : dw_2);
}

ui::MenuItem *w_gz_fcdzx::item(const char *name) const
{
    return sheetMenuItem(im_work, name);
}

void w_gz_fcdzx::enable(const char *name, bool on)
{
    enableWithinRights(item(name), on, m_module);
}

void w_gz_fcdzx::setModify(bool checked)
{
    setModifyChecked(im_work, checked);
}

void w_gz_fcdzx::selectPage(int newindex)
{
    if (newindex == 1)
        idw = dw_2;
    else if (newindex == 2)
        idw = dw_1;
    if (idw)
        idw->trigger(QStringLiteral("ue_ztjc"));
}

void w_gz_fcdzx::move(int to)
{
    const int selected = tab_1->selectedTab();
    if (selected != 1 && selected != 2)
        return;
    ui::DwControl *list = selected == 1 ? dw_3 : dw_4;
    // 1 first, -1 prior, -2 next, 0 last.
    const int row = to == 1 ? 1 : to == -1 ? list->getRow() - 1 : to == -2 ? list->getRow() + 1 : list->rowCount();
    if (row >= 1 && row <= list->rowCount())
        list->scrollToRow(row), list->setRow(row);
}

// ---- the plan lists ------------------------------------------------------------------------------

void w_gz_fcdzx::listHandlers(ui::DwControl *list, bool remembersRow)
{
    list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row == 0)
            return 0;
        list->setRow(row);
        return 1;
    });
    // The plan shown and its expenditures are asked about before another plan is read over them.
    list->on(QStringLiteral("rowfocuschanging"), [this, list] { return m_refreshing ? 0 : leavePlan(page(list == dw_4 ? dw_1 : dw_2)); });
    list->on(QStringLiteral("rowfocuschanged"), [this, list](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row != 0)
            showPlan(page(list == dw_4 ? dw_1 : dw_2), row);
    });
    // The row current when a retrieval starts, as text ("0" for none), kept in the list's tag.
    list->on(QStringLiteral("retrievestart"), [list] {
        list->setProperty("tag", QString::number(list->getRow()));
        return 0;
    });
    if (remembersRow)
        list->on(QStringLiteral("retrieveend"), [list] { list->setProperty("tag", QString()); });
}

void w_gz_fcdzx::showPlan(const FundPage &p, int r)
{
    if (r < 1 || r > p.list->rowCount())
        return;
    if (p.list->getRow() != r) {
        // The change of row shows the plan through the list's own handler.
        p.list->setRow(r);
        if (p.list->getRow() == r)
            return;
    }
    const QString code = p.list->getItemString(r, QStringLiteral("fds_jhbm"));
    if (code.trimmed().isEmpty())
        return;
    f_setwhere(p.form, QStringLiteral("fds_jhbm = ?"), {code});
    f_setwhere(p.grid, QStringLiteral("fds_jhbm = ?"), {code});
}

void w_gz_fcdzx::showNoPlan(const FundPage &p)
{
    p.form->reset();
    p.grid->reset();
    p.form->insertRow(0);
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        enable(n, false);
    p.form->setReadOnly(true);
    p.grid->setReadOnly(true);
}

void w_gz_fcdzx::showCurrent(const FundPage &p)
{
    const int rows = p.list->rowCount();
    if (rows == 0)
        return showNoPlan(p);
    showPlan(p, std::clamp(p.list->getRow(), 1, rows));
}

// ---- the expenditure grids -----------------------------------------------------------------------

void w_gz_fcdzx::gridHandlers(uo_datawindow *grid)
{
    for (const char *e : {"editchanged", "itemchanged"})
        grid->on(QString::fromLatin1(e), [this] {
            enable("m_operation_save", true);
            return 0;
        });
    grid->replace(QStringLiteral("itemerror"), [] { return 1; });
}

VQ_REGISTER_WINDOW(w_gz_fcdzx);

} // namespace vq
