#include "finlib/meters/w_cw_zbdy.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/TreeView.h"
#include "runtime/ui/pfc_sort.h"
#include "syslib/operators/uo_xmxz.h"

#include <QTabBar>

namespace vq {

w_cw_zbdy::w_cw_zbdy() : ui::wroot_sheet(QStringLiteral("w_cw_zbdy"))
{
    setTitle(QStringLiteral("房间仪表录入"));
    // Opened from two other windows, never under a module of its own: its saves read no right.
    declareSaveRight(this, SaveRight::none("the meter register is opened by the fee set-up and the reading entry, which hold its rights"));
    setSize(3840, 2520);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(9, 8, 3794, 2408);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral(" 仪表登记 "));
    tabpage_1->setPictureName(QStringLiteral("Custom069!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("房间仪表录入"));
    tabpage_2->setPictureName(QStringLiteral("Project!"));
    tabpage_3 = new ui::UserObject(tab_1, QStringLiteral("tabpage_3"));
    tabpage_3->setText(QStringLiteral("总表读数录入"));
    tabpage_3->setPictureName(QStringLiteral("ShowWatch5!"));
    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);
    tab_1->openTab(tabpage_3);

    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("读虚拟总表"));
    cb_3->setPosition(3300, 8, 480, 84);
    cb_3->setVisible(false);

    buildRegisterPage();
    buildRoomMeterPage();
    buildReadingsPage();
    // The type lists are filled once every page stands: the readings page has one too.
    fillTypes();

    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectPage(a.value(1).toInt()); });

    // Each record operation goes on by name to the current page's DataWindow; one it does not
    // script does nothing there.
    const std::pair<const char *, const char *> routes[] = {
        {"ue_action_new", "ue_action_New"},          {"ue_action_save", "ue_action_save"},
        {"ue_action_del", "ue_action_del"},          {"ue_action_refresh", "ue_action_refresh"},
        {"ue_action_query", "ue_action_query"},
    };
    for (const auto &[event, target] : routes)
        on(QString::fromLatin1(event), [this, target] {
            if (idw_tab)
                idw_tab->trigger(QString::fromLatin1(target));
        });
    on(QStringLiteral("ue_action_openedit"), [this] {
        if (!idw_tab)
            return;
        idw_tab->setReadOnly(false);
        idw_tab->trigger(QStringLiteral("ue_action_Openedit"));
    });
    on(QStringLiteral("ue_action_closeedit"), [this] {
        if (!idw_tab)
            return;
        idw_tab->setReadOnly(true);
        idw_tab->trigger(QStringLiteral("ue_action_CloseEdit"));
    });
    replace(QStringLiteral("open"), [this] { opened(); });
}

w_cw_zbdy::~w_cw_zbdy() = default;

void w_cw_zbdy::buildRegisterPage()
{
    st_2 = new ui::StaticText(tabpage_1, QStringLiteral("st_2"), QStringLiteral("仪表："));
    st_2->setPosition(1000, 60, 180, 64);
    ddlb_2 = new ui::DropDownListBox(tabpage_1, QStringLiteral("ddlb_2"));
    ddlb_2->setPosition(1180, 44, 760, 84);
    ddlb_2->setSorted(true);
    ddlb_2->declare(QStringLiteral("ue_select"));
    cb_1 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_1"), QStringLiteral("…"));
    cb_1->setPosition(1950, 44, 100, 84);
    cb_1->declare(QStringLiteral("ue_clicked"));

    tv_1 = new ui::TreeView(tabpage_1, QStringLiteral("tv_1"));
    tv_1->setPosition(20, 180, 1100, 2100);
    tv_1->setRootIsDecorated(true);
    for (const char *p : {"ComputePage!", "CheckDiff!", "Cascade!", "Custom067!", "Custom024!", "Custom035!"})
        tv_1->addPicture(QString::fromLatin1(p));

    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(1140, 180, 2620, 1060);
    dw_1->setDataObject(QStringLiteral("d_cw_zbdy"));
    dw_1->setTransObject(&sqlca());
    dw_4 = new ui::DwControl(tabpage_1);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->setPosition(1140, 1260, 2620, 1020);
    dw_4->setDataObject(QStringLiteral("d_cw_zbdy_free"));
    dw_4->setTransObject(&sqlca());
    for (const char *column : {"fds_zblx", "fds_sjbm"})
        f_dddwretrieve(dw_4, QString::fromLatin1(column));
    dw_4->setReadOnly(true);
    dw_4->insertRow(0);

    ddlb_2->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { typeChosen(a.value(0).toInt()); });
    ddlb_2->on(QStringLiteral("ue_select"), [this] { rebuildTree(); });
    cb_1->on(QStringLiteral("ue_clicked"), [this] { fillTypes(); });
    cb_1->on(QStringLiteral("clicked"), [this] { openTypes(); });
    tv_1->on(QStringLiteral("selectionchanging"), [this] { return leaveItem(); });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { arriveAt(a.value(1).toLongLong()); });
    tv_1->declare(QStringLiteral("ue_rebuildpending"));
    tv_1->on(QStringLiteral("ue_rebuildpending"), [this] { rebuildPending(); });
    tv_1->on(QStringLiteral("rightclicked"), [this](const QVariantList &a) { treeMenu(a.value(0).toLongLong()); });
    gridHandlers();

    // The picker picks its first project as it is made: the grid and the list stand by then.
    uo_1 = new uo_xmxz(tabpage_1, [this](const QString &code) { projectChosen(code); });
    uo_1->setPosition(20, 16, 946, 152);
}

void w_cw_zbdy::opened()
{
    ib_readings = message().StringParm == QLatin1String("2");
    if (ib_readings) {
        tab_1->setPageVisible(tabpage_1, false);
        tab_1->setPageVisible(tabpage_2, false);
        tab_1->setPageVisible(tabpage_3, true);
        tab_1->tabBar()->moveTab(tab_1->indexOf(tabpage_3), 0);
        tab_1->setCurrentWidget(tabpage_3);
        idw_tab = dw_2;
        enableItem("m_operation_add", false);
        setTitle(QStringLiteral("总表数据录入"));
        // "读虚拟总表" stands with the readings page, the one page of this mode.
        cb_3->setVisible(true);
    } else {
        tab_1->setPageVisible(tabpage_3, false);
        tab_1->setCurrentWidget(tabpage_1);
        enableItem("m_operation_add", true);
        idw_tab = dw_1;
        setTitle(QStringLiteral("房间仪表录入"));
    }
    if (idw_tab)
        idw_tab->setReadOnly(true);
    enableItem("m_operation_save", false);
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        if (ui::MenuItem *i = item(n)) {
            i->setVisible(false);
            i->setToolbarItemVisible(false);
        }
    ib_open = true;
    ipfc_sort = std::make_unique<ui::pfc_sort>();
    if (m_refusedAtOpen && !ib_readings)
        ui::messageBox(gs_ts, QStringLiteral("有下级项目"));
}

ui::MenuItem *w_cw_zbdy::item(const char *name) const
{
    return im_work ? im_work->find(QString::fromLatin1(name)) : nullptr;
}

void w_cw_zbdy::enableItem(const char *name, bool on)
{
    if (ui::MenuItem *i = item(name))
        i->setEnabled(on);
}

void w_cw_zbdy::selectPage(int position)
{
    if (!ib_open)
        return;
    // In the readings mode the readings page stands at position 1.
    if (position == 1) {
        idw_tab = ib_readings ? dw_2 : static_cast<ui::DwControl *>(dw_1);
        cb_3->setVisible(ib_readings);
        enableItem("m_operation_add", true);
        enableItem("m_operation_del", true);
        if (idw_tab)
            idw_tab->trigger(QStringLiteral("ue_ztjc"));
    } else if (position == 2) {
        enableItem("m_operation_add", false);
        enableItem("m_operation_del", false);
        idw_tab = dw_fw;
        cb_3->setVisible(false);
        if (idw_tab)
            idw_tab->trigger(QStringLiteral("ue_ztjc"));
    } else if (position == 3) {
        enableItem("m_operation_add", false);
        idw_tab = dw_2;
        cb_3->setVisible(true);
    }
}

QString w_cw_zbdy::wf_getsy(const QString &as_rq)
{
    int year = as_rq.left(4).toInt();
    int month = as_rq.right(2).toInt();
    if (month == 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

VQ_REGISTER_WINDOW(w_cw_zbdy);

} // namespace vq
