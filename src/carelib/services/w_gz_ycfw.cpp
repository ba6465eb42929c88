#include "carelib/services/w_gz_ycfw.h"

#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/rights/f_power_set.h"
#include "main/kit/control_right.h"
#include "main/kit/m_work.h"
#include "main/kit/save_question.h"
#include "main/kit/sheet_menu.h"
#include "main/kit/sheet_tabs.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"

namespace vq {

using namespace service;

w_gz_ycfw::w_gz_ycfw() : ui::wroot_sheet(QStringLiteral("w_gz_ycfw"))
{
    setTitle(QStringLiteral("有偿服务"));
    setTag(QStringLiteral("有偿服务"));
    setSize(3461, 2172);
    buildControls();
    listHandlers();
    formHandlers();
    itemHandlers();
    dispatchHandlers();
    materialHandlers();
    settlementHandlers();
    laterPageHandlers();
    routeSheetEvents();
    on(QStringLiteral("open"), [this] { opened(); });
    // The closing question has been asked: the lists emptied on the way out ask nothing more.
    on(QStringLiteral("close"), [this] { m_choosing = true; });
}

void w_gz_ycfw::buildControls()
{
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("服务项目："));
    st_2->setPosition(1097, 1240, 402, 56);
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_fw_fwxm"));
    dw_2->setGeometry(ui::units::toPixels(1097, 1304, 2286, 620));
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"));
    st_1->setPosition(46, 148, 1006, 1780);
    st_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_fw_sq_ll"));
    dw_1->setGeometry(ui::units::toPixels(64, 164, 969, 1744));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("新增费用"));
    cb_3->setPosition(2962, 40, 402, 84);
    cb_3->hide();
    buildPages();
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("服务项目维护"));
    cb_5->setPosition(2103, 1232, 402, 68);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&N)"));
    cb_1->setPosition(2537, 1232, 402, 68);
    cb_1->setEnabled(false);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_2->setPosition(2971, 1232, 402, 68);
    cb_2->setEnabled(false);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("选择领料单"));
    cb_4->setPosition(2962, 40, 402, 84);
    cb_4->hide();
    cb_4->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{st_2, dw_2, cb_3, cb_5, cb_1, cb_2, cb_4})
        w->raise();
    cb_5->on(QStringLiteral("clicked"), [this] { pickFromCatalogue(); });
    cb_1->on(QStringLiteral("clicked"), [this] { addItem(); });
    cb_2->on(QStringLiteral("clicked"), [this] { deleteItem(); });
    cb_3->on(QStringLiteral("clicked"), [this] { otherFees(); });
}

void w_gz_ycfw::buildPages()
{
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(1079, 128, 2313, 1088);
    openTabPages(tab_1, {{&tabpage_1, "tabpage_1", "申请", "BringToFront!"},
                         {&tabpage_2, "tabpage_2", "派工", "Run!"},
                         {&tabpage_3, "tabpage_3", "领料", "Custom026!"},
                         {&tabpage_4, "tabpage_4", "完工验收", "Custom038!"},
                         {&tabpage_5, "tabpage_5", "金额结算", "Compute!"},
                         {&tabpage_6, "tabpage_6", "回访记录", "Custom076!"}});
    auto place = [](ui::UserObject *page, const char *name, const char *object, int x, int y, int w, int h) {
        auto *dw = new uo_datawindow(page, QString::fromLatin1(name));
        dw->setDataObject(QString::fromLatin1(object));
        dw->setGeometry(ui::units::toPixels(x, y, w, h));
        return dw;
    };
    dw_sq = place(tabpage_1, "dw_sq", "d_fw_fwsq", 9, 16, 2277, 940);
    sle_1 = new ui::SingleLineEdit(tabpage_2, QStringLiteral("sle_1"));
    sle_1->setPosition(293, 24, 600, 72);
    sle_1->setLimit(16);
    st_3 = new ui::StaticText(tabpage_2, QStringLiteral("st_3"), QStringLiteral("派工人："));
    st_3->setPosition(37, 36, 247, 56);
    dw_pg = place(tabpage_2, "dw_pg", "d_fw_fwpg", 9, 116, 2277, 840);
    dw_ll = place(tabpage_3, "dw_ll", "d_fw_fwll", 9, 16, 2277, 940);
    dw_wg = place(tabpage_4, "dw_wg", "d_fw_fwxm_wgys", 9, 16, 2277, 940);
    dw_js = place(tabpage_5, "dw_js", "d_fw_fyjs", 9, 16, 2277, 940);
    dw_hf = place(tabpage_6, "dw_hf", "d_fw_hfjl", 9, 16, 2277, 940);
    tab_1->selectTab(1);
    tab_1->on(QStringLiteral("selectionchanging"), [this](const QVariantList &a) { return leavingPage(a.value(0).toInt()); });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { enteringPage(a.value(1).toInt()); });
}

void w_gz_ycfw::routeSheetEvents()
{
    forwardRecordCommands(this, &idw_tab);
    replace(QStringLiteral("ue_move_first"), [this] {
        if (dw_1->rowCount() > 0)
            dw_1->setRow(1);
    });
    replace(QStringLiteral("ue_move_prior"), [this] {
        if (dw_1->getRow() > 1)
            dw_1->setRow(dw_1->getRow() - 1);
    });
    replace(QStringLiteral("ue_move_next"), [this] {
        if (dw_1->getRow() < dw_1->rowCount())
            dw_1->setRow(dw_1->getRow() + 1);
    });
    replace(QStringLiteral("ue_move_last"), [this] {
        if (dw_1->rowCount() > 0)
            dw_1->setRow(dw_1->rowCount());
    });
}

void w_gz_ycfw::opened()
{
    ii_mk = int(message().DoubleParm);
    if (ii_mk == 1) {
        tab_1->setPageVisible(tabpage_5, false);
        setTitle(sappname + QStringLiteral("-报修管理   操作员：") + gs_czyxm);
        setTag(QStringLiteral("报修管理"));
    }
    // The rights first: they would show again an item without a right of its own. An operator
    // holding the add-copy or print right gets the item back in the menu, not on the toolbar.
    const bool super = gs_czybm == QLatin1String("00000000");
    if (!super)
        f_power_set(im_work);
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
        if (ui::MenuItem *i = item(n)) {
            const bool held = !super && !i->tag().isEmpty() && i->visible();
            i->setVisible(held);
            i->setEnabled(held);
            i->setToolbarItemVisible(false);
        }
    }
    // The tab control selected page 1 before the sheet stood: its state check binds the lists.
    enteringPage(1);
    // The list is filled once the sheet stands, as the refresh command fills it.
    post(QStringLiteral("ue_action_refresh"));
}

int w_gz_ycfw::leavingPage(int oldindex)
{
    if (!idw_tab)
        return 0;
    if (oldindex == 4 || oldindex == 6)
        return leaveLaterPage(oldindex == 4 ? dw_wg : dw_hf) ? 0 : 1;
    if (oldindex != 1)
        return 0;
    if (dw_sq->trigger(QStringLiteral("ue_xg")).toInt() != 3)
        return 0;
    // What No gives up is the drop's below, not the kit's put-back.
    TypedWork work;
    work.saver = this;
    work.pending = [] { return true; };
    work.question = QStringLiteral("数据已更改,是否存盘?");
    work.save = [this] {
        setSaveResult(0);
        dw_sq->trigger(QStringLiteral("ue_action_save"));
        return !saveFailed();
    };
    // No: the request row is read again; the work items typed stay shown in their list, read-only,
    // given up as typing so that nothing later asks over them or stores them.
    work.drop = [this] {
        const int row = dw_sq->getRow();
        if (row > 0 && !isNewRow(dw_sq->dataStore(), row)) {
            dw_sq->reselectRow(row);
            dw_sq->dataStore()->resetUpdate();
            dw_2->dataStore()->resetUpdate();
            dw_2->setReadOnly(true);
        }
    };
    return typedWorkFirst(work) ? 0 : 1;
}

void w_gz_ycfw::enteringPage(int newindex)
{
    if (idw_tab)
        idw_tab->acceptText();
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4})
        b->hide();
    dw_2->setReadOnly(true);
    switch (newindex) {
    case 1:
        idw_tab = dw_sq;
        cb_1->show();
        cb_2->show();
        dw_2->setReadOnly(false);
        break;
    case 2: idw_tab = dw_pg; break;
    case 3:
        idw_tab = dw_ll;
        cb_4->show();
        break;
    case 4: idw_tab = dw_wg; break;
    case 5:
        idw_tab = dw_js;
        cb_3->show();
        bindRight(cb_3, QStringLiteral("06_08_10"), RightFace::Enabled);
        break;
    case 6: idw_tab = dw_hf; break;
    default: break;
    }
    ii_index = newindex;
    if (idw_tab)
        idw_tab->trigger(QStringLiteral("ue_ztjc"));
}

void w_gz_ycfw::ue_enabled(bool ab_zt)
{
    for (ui::UserObject *p : {tabpage_2, tabpage_3, tabpage_4, tabpage_5, tabpage_6}) {
        const int at = tab_1->indexOf(p);
        // Every choice of a request or item comes here: a page as it stands is left alone.
        if (p->testAttribute(Qt::WA_ForceDisabled) != ab_zt && (at < 0 || tab_1->isTabEnabled(at) == ab_zt))
            continue;
        p->setEnabled(ab_zt);
        if (at >= 0)
            tab_1->setTabEnabled(at, ab_zt);
    }
}

ui::MenuItem *w_gz_ycfw::item(const char *name) const
{
    // Each choice of a request sets a dozen items: the menu is not searched for them every time.
    return m_items.find(im_work, name);
}

void w_gz_ycfw::enable(const char *name, bool on)
{
    // The rights of the module the sheet was opened for.
    enableWithinRights(item(name), on, ii_mk == 1 ? QStringLiteral("06_15") : QStringLiteral("06_08"));
}

void w_gz_ycfw::setModify(bool checked)
{
    setModifyChecked(item("m_operation_modify"), checked);
}

QString w_gz_ycfw::chosenRequest() const
{
    const int row = dw_1->getRow();
    return row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_sqbm")) : QString();
}

QString w_gz_ycfw::chosenItem() const
{
    const int row = dw_2->getRow();
    return row > 0 ? dw_2->getItemString(row, QStringLiteral("fds_xmbm")).trimmed() : QString();
}

bool w_gz_ycfw::savePendingFirst(const QString &question, bool withRequest)
{
    // The text still in a field first: a refused one stops the command, with no question over it.
    if (!acceptTyping({dw_sq, dw_2, dw_pg, dw_ll, dw_js}))
        return false;
    const bool request = withRequest && (dw_sq->modifiedCount() > 0 || dw_2->modifiedCount() > 0 || dw_2->deletedCount() > 0);
    const bool dispatch = dispatchPending();
    const bool materials = rowsPending(materialsPage());
    const bool settlement = rowsPending(settlementPage());
    // One question over all of it, the kit's: the sheet's save right is read before any of it is
    // stored.
    TypedWork work;
    work.saver = this;
    work.pending = [=] { return request || dispatch || materials || settlement; };
    work.question = question;
    work.save = [=, this] {
        const auto stored = [](const std::function<void()> &save) {
            setSaveResult(0);
            save();
            return !saveFailed();
        };
        return (!dispatch || stored([this] { saveDispatch(); })) && (!materials || stored([this] { saveMaterials(); }))
               && (!settlement || stored([this] { saveSettlement(); }))
               && (!request || stored([this] { dw_sq->trigger(QStringLiteral("ue_action_save")); }));
    };
    // No: the lines typed for this request go; the request and the dispatch are read again by the
    // choice that follows.
    work.drop = [=, this] {
        if (materials)
            dw_ll->reset();
        if (settlement)
            dw_js->reset();
    };
    return typedWorkFirst(work);
}

// ---- the list ------------------------------------------------------------------------------------

void w_gz_ycfw::listHandlers()
{
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row > 0)
            dw_1->setRow(row);
        return 0;
    });
    dw_1->on(QStringLiteral("rowfocuschanging"), [this] { return leaveRequest(); });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { chooseRequest(a.value(0).toInt()); });
}

int w_gz_ycfw::leaveRequest()
{
    if (m_choosing)
        return 0;
    return savePendingFirst(QStringLiteral("数据已更改,是否存盘?"), true) ? 0 : 1;
}

void w_gz_ycfw::chooseRequest(int row)
{
    if (row == 0)
        return;
    const QString code = dw_1->getItemString(row, QStringLiteral("fds_sqbm"));
    if (code.trimmed().isEmpty())
        return;
    setModify(false);
    // The request's rows and the name lists are read for one choice.
    const Transaction::ReadChain chain(sqlca());
    f_setwhere(dw_sq, QStringLiteral("fds_sqbm = ?"), {code});
    if (tab_1->selectedTab() != 1)
        tab_1->selectTab(1);
    else
        formCheck();
    for (const char *c : {"fds_fcbm", "fds_khbm"}) {
        if (dw::DataStore *child = childOf(dw_sq, c))
            child->retrieve();
    }
}

void w_gz_ycfw::otherFees()
{
    if (!idw_tab)
        return;
    const QString table = idw_tab->describe(QStringLiteral("DataWindow.Table.UpdateTable"));
    ui::openWindow(QStringLiteral("w_cw_qtsfxm"), QStringLiteral("04") + table, this);
    if (idw_tab == dw_js)
        reloadFees(true);
}

VQ_REGISTER_WINDOW(w_gz_ycfw);

} // namespace vq
