#include "reclib/movein/w_zl_rzgl.h"

#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/control_right.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/customers/uo_khlx_all.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_dw.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace {

const QString kRoomCondition = QStringLiteral("tb_zl_rzdjb.fds_fcbm = ? and tb_zl_rzdjb.fdb_scbs = 0");
// The room's residents, as the room viewer lists them: live customers who are final occupants.
const QString kResidents =
    QStringLiteral("tb_zl_khdab.fdb_scbs = 0 and tb_zl_rzdjb.fds_fcbm = ? and tb_zl_rzdjb.fdb_zhbs = 1");

// The function rights of the console's buttons.
struct ButtonRight {
    ui::CommandButton *w_zl_rzgl::*button;
    const char *right;
};
const ButtonRight kButtonRights[] = {{&w_zl_rzgl::cb_8, "01_03_17"},   {&w_zl_rzgl::cb_7, "01_03_18"},
                                     {&w_zl_rzgl::cb_xzyj, "01_03_19"}, {&w_zl_rzgl::cb_xgyj, "01_03_20"},
                                     {&w_zl_rzgl::cb_scyj, "01_03_21"}};

} // namespace

w_zl_rzgl::w_zl_rzgl() : ui::wroot_sheet(QStringLiteral("w_zl_rzgl"))
{
    setTitle(QStringLiteral("客户资料"));
    setSize(3662, 2120);
    setFont(QFont(QStringLiteral("宋体"), 9));

    tv_1 = new uo_tree_jz(this, QStringLiteral("tv_1"));
    tv_1->setPosition(18, 16, 850, 2000);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(882, 16, 2752, 2000);
    createPages();

    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeChosen(long(a.value(1).toLongLong())); });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { pageChosen(a.value(1).toInt()); });
    // The sheet menu's record commands go to the current page's list.
    for (const char *e : {"ue_action_New", "ue_Action_OpenEdit", "ue_action_del", "ue_Action_Save", "ue_Action_CloseEdit"})
        replace(QString::fromLatin1(e), [this, e] {
            if (idw_main)
                idw_main->trigger(QString::fromLatin1(e));
        });
    replace(QStringLiteral("ue_action_query"), [this] { findRoom(); });
    on(QStringLiteral("open"), [this] { opened(); });
}

void w_zl_rzgl::createPages()
{
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("入住登记"));
    tabpage_1->setPictureName(QStringLiteral("Custom076!"));
    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    // As wide as the form's fields; the registration kind and head flag the form keeps beyond them,
    // at 2633, stay unseen rather than cut by the page's edge.
    dw_1->setPosition(20, 20, 2600, 1680);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->setDataObject(QStringLiteral("d_zl_rzdj"));
    dw_1->setReadOnly(true);
    // The form leaves room below its first line for the registration's customer.
    uo_rz = new uo_khlx_all(tabpage_1);
    uo_rz->setObjectName(QStringLiteral("uo_rz"));
    uo_rz->setPosition(139, 120, 2213, 660);
    uo_rz->raise();
    for (ui::DwControl *form : {uo_rz->idw_kh, static_cast<ui::DwControl *>(uo_rz->dw_jt), static_cast<ui::DwControl *>(uo_rz->dw_gs)})
        form->setReadOnly(true);
    cb_3 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_3"), QStringLiteral("入住抄表"));
    cb_3->setPosition(2300, 1740, 402, 84);
    cb_rzsf = new ui::CommandButton(tabpage_1, QStringLiteral("cb_rzsf"), QStringLiteral("入住收费"));
    cb_rzsf->setPosition(1440, 1740, 402, 84);
    cb_yzys = new ui::CommandButton(tabpage_1, QStringLiteral("cb_yzys"), QStringLiteral("业主验收"));
    cb_yzys->setPosition(1870, 1740, 402, 84);

    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("客户档案"));
    tabpage_2->setPictureName(QStringLiteral("Custom039!"));
    dw_4 = new uo_datawindow(tabpage_2, QStringLiteral("dw_4"));
    dw_4->setPosition(20, 20, 2690, 1680);
    dw_4->setDataObject(QStringLiteral("d_zl_yzcx_zh_jt"));
    dw_4->setReadOnly(true);
    cb_6 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_6"), QStringLiteral("更改户主(&G)"));
    cb_6->setPosition(2300, 1740, 402, 84);

    tabpage_3 = new ui::UserObject(tab_1, QStringLiteral("tabpage_3"));
    tabpage_3->setText(QStringLiteral("租赁管理  "));
    tabpage_3->setPictureName(QStringLiteral("CheckOut!"));
    createLeasePage();
    createMoveOutPages();

    for (ui::UserObject *page : {tabpage_1, tabpage_2, tabpage_3, tabpage_5, tabpage_4})
        tab_1->openTab(page);

    for (ui::DwControl *list : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_4)})
        list->on(QStringLiteral("clicked"), [list](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                list->setRow(a.value(2).toInt());
            return 1;
        });
    dw_1->on(QStringLiteral("retrieveend"), [this] { registrationCustomer(); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this] { registrationCustomer(); });
    dw_1->on(QStringLiteral("ue_action_new"), [this] { newRegistration(); });
    dw_1->on(QStringLiteral("ue_action_openedit"), [this] { openRegistration(); });
    cb_3->on(QStringLiteral("clicked"), [this] { meterRowsOfRegistration(); });
    cb_rzsf->on(QStringLiteral("clicked"), [this] { moveInCharges(); });
    cb_yzys->on(QStringLiteral("clicked"), [this] { moveInInspection(); });
    cb_6->on(QStringLiteral("clicked"), [this] { changeHead(); });
}

QString w_zl_rzgl::chosenRegistration() const
{
    const int row = dw_1->getRow();
    return row < 1 ? QString() : dw_1->getItemString(row, QStringLiteral("fds_djbh")).trimmed();
}

void w_zl_rzgl::moveInCharges()
{
    const QString djbh = chosenRegistration();
    if (djbh.isEmpty())
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("09");
    parm.s[2] = djbh;
    parm.s[3] = QStringLiteral("入住收费");
    openByName(QStringLiteral("w_zl_rzsf"), parm);
}

void w_zl_rzgl::moveInInspection()
{
    const QString djbh = chosenRegistration();
    if (!djbh.isEmpty())
        openByName(QStringLiteral("w_rz_yf"), QVariant(djbh));
}

void w_zl_rzgl::opened()
{
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_4),
                              static_cast<ui::DwControl *>(dw_2), static_cast<ui::DwControl *>(dw_yj),
                              static_cast<ui::DwControl *>(dw_5)})
        dw->setTransObject(&sqlca());
    hideDelete();
    for (const ButtonRight &b : kButtonRights)
        m_allowed.insert(this->*b.button, true);
    if (gs_czybm != SuperUserCode) {
        f_power_set(im_work);
        wf_power_set();
    }
    pageChosen(tab_1->selectedTab());
}

bool w_zl_rzgl::held(const QString &right) const
{
    return gs_czybm == SuperUserCode || f_power_cb(right);
}

void w_zl_rzgl::wf_power_set()
{
    tab_1->setPageVisible(tabpage_3, held(QStringLiteral("01_03_16")));
    for (const ButtonRight &b : kButtonRights) {
        ui::CommandButton *cb = this->*b.button;
        // The right only takes the button away; the record shown decides the rest.
        const bool was = cb->isEnabled();
        m_allowed.insert(cb, bindRight(cb, QString::fromLatin1(b.right), RightFace::Enabled));
        enable(cb, was);
    }
    tab_1->setPageVisible(tabpage_4, held(QStringLiteral("01_03_22")));
    tab_1->setPageVisible(tabpage_5, held(QStringLiteral("01_03_23")));
}

void w_zl_rzgl::enable(ui::CommandButton *cb, bool on)
{
    cb->setEnabled(on && m_allowed.value(cb, true));
}

ui::MenuItem *w_zl_rzgl::menuItem(const char *name) const
{
    return im_work ? im_work->find(QString::fromLatin1(name)) : nullptr;
}

void w_zl_rzgl::setMenu(const char *name, bool enabled) const
{
    // The item's right is kept apart from this state (f_power_set), so enabling never grants it.
    if (ui::MenuItem *i = menuItem(name))
        i->setEnabled(enabled);
}

void w_zl_rzgl::hideDelete() const
{
    if (ui::MenuItem *i = menuItem("m_operation_del")) {
        i->setVisible(false);
        i->setToolbarItemVisible(false);
    }
}

bool w_zl_rzgl::openByName(const QString &window, const QVariant &parm)
{
    if (!windowProvided(window))
        return false;
    message().StringParm.clear();
    ui::openWindow(window, parm, this);
    return true;
}

bool w_zl_rzgl::openByName(const QString &window, const gstru_cs &parm)
{
    return openByName(window, QVariant::fromValue(parm));
}

void w_zl_rzgl::treeChosen(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || tv_1->getItem(handle, item) != 1)
        return;
    const QString kind = treeItemKind(item.data);
    const QString code = treeItemCode(item.data);
    if (kind == u"房间") {
        is_fcbm = code;
        is_dlbm = code.left(9);
        is_xmbm = code.left(6);
        setMenu("m_operation_add", true);
    } else if (kind == u"大楼") {
        is_dlbm = code;
        is_xmbm = code.left(6);
        is_fcbm.clear();
        setMenu("m_operation_add", false);
    } else if (kind == u"项目") {
        is_xmbm = code;
        is_dlbm.clear();
        is_fcbm.clear();
        setMenu("m_operation_add", false);
    } else {
        return;
    }
    // Running through the tree with an arrow key reads the page once, when the key is released.
    if (tv_1->arrowKeyHeld()) {
        tv_1->ib_select = true;
        return;
    }
    pageChosen(tab_1->selectedTab());
}

void w_zl_rzgl::pageChosen(int index)
{
    ui::UserObject *page = tab_1->page(index);
    if (page == tabpage_1 || page == tabpage_2) {
        idw_main = page == tabpage_1 ? static_cast<ui::DwControl *>(dw_1) : dw_4;
        hideDelete();
        // Back from a page that switched adding off, a chosen room may take a registration again.
        setMenu("m_operation_add", !is_fcbm.isEmpty());
        if (page == tabpage_1)
            f_setwhere(dw_1, QStringLiteral("fds_fcbm = ? and fdb_scbs = 0"), {is_fcbm});
        else
            f_setwhere(dw_4, kResidents, {is_fcbm});
    } else if (page == tabpage_3) {
        idw_main = dw_2;
        f_setwhere(dw_2, QStringLiteral("fds_fcbm = ? and fdb_scbs = 0"), {is_fcbm});
    } else if (page == tabpage_5) {
        idw_main = dw_qc;
        dw_qc->setRedraw(false);
        f_setwhere(dw_qc, kRoomCondition, {is_fcbm});
        dw_qc->setRedraw(true);
    } else if (page == tabpage_4) {
        idw_main = dw_5;
        setMenu("m_operation_add", false);
        hideDelete();
        historyFor();
    }
}

void w_zl_rzgl::findRoom()
{
    openByName(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_1));
}

// ---- registrations and customers of the room ----------------------------------------------------

void w_zl_rzgl::newRegistration()
{
    if (is_fcbm.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请选择房间...!"));
        return;
    }
    const QVariant area = sqlca().selectValue(QStringLiteral("select fdn_jzmj from tb_zl_fczlb where trim(fds_fcbm) = trim(?)"), {is_fcbm});
    if (Decimal::fromVariant(area).value_or(Decimal(0)).isZero()) {
        ui::messageBox(gs_ts, QStringLiteral("该房间尚未输入建筑面积,请先输入...!"));
        return;
    }
    const qlonglong tenants = Decimal::fromVariant(sqlca().selectValue(
                                                       QStringLiteral("select count(*) from tb_zl_rzdjb where trim(fds_fcbm) = trim(?) "
                                                                      "and fdb_scbs = 0 and fds_rzlx <> '0'"),
                                                       {is_fcbm}))
                                  .value_or(Decimal(0))
                                  .toLongLong();
    if (tenants > 0) {
        ui::messageBox(gs_ts, QStringLiteral("该房间有租户尚未迁出,不能入住..."));
        return;
    }
    gstru_cs parm;
    parm.s[1] = QStringLiteral("rz");
    parm.s[2] = QStringLiteral("add") + is_fcbm;
    parm.dw[1] = dw_1;
    openByName(QStringLiteral("w_zl_rzgl_dj"), parm);
}

void w_zl_rzgl::openRegistration()
{
    const int row = dw_1->getRow();
    const QString djbh = row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_djbh")).trimmed() : QString();
    if (djbh.isEmpty())
        return;
    gstru_cs parm;
    parm.s[1] = QStringLiteral("rz");
    parm.s[2] = djbh;
    parm.dw[1] = dw_1;
    openByName(QStringLiteral("w_zl_rzgl_dj"), parm);
}

void w_zl_rzgl::meterRowsOfRegistration()
{
    const int row = dw_1->getRow();
    gstru_cs parm;
    parm.s[1] = is_fcbm;
    parm.s[2] = row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_khbm")).trimmed() : QString();
    openByName(QStringLiteral("w_zl_rzgl_cb"), parm);
}

void w_zl_rzgl::registrationCustomer()
{
    const int row = dw_1->getRow();
    uo_rz->ue_retrieve(row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_khbm")).trimmed() : QString());
}

void w_zl_rzgl::changeHead()
{
    const int row = dw_4->getRow();
    if (row < 1 || is_fcbm.isEmpty())
        return;
    const QString khbm = dw_4->getItemString(row, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed();
    if (khbm.isEmpty())
        return;
    Transaction &t = sqlca();
    // Only this room's registrations change: the customer may head another household elsewhere.
    const int saved = saveRetrying(t, [&] {
        return t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_hzbs = 0 where trim(fds_fcbm) = trim(?) and fdb_scbs = 0"), {is_fcbm}) == 0
               && t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_hzbs = 1 where trim(fds_fcbm) = trim(?) and fdb_scbs = 0 and fds_khbm = ?"),
                            {is_fcbm, khbm}) == 0
               && t.execute(QStringLiteral("update tb_zl_khdab set fds_yhzgx = ? where fds_khbm = ?"), {QStringLiteral("户主"), khbm}) == 0;
    });
    if (saved != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败...!"));
        return;
    }
    f_setwhere(dw_4, kResidents, {is_fcbm});
}

VQ_REGISTER_WINDOW(w_zl_rzgl);

} // namespace vq
