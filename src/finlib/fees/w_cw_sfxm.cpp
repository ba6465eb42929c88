#include "finlib/fees/w_cw_sfxm.h"

#include "fun/transactions/begin_trans.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/ties.h"
#include "main/kit/f_getbackcolor.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "syslib/settings/gstru_cs.h"

#include <memory>

namespace vq {

namespace {

// A standard grid without live standards holds this one row, never saved.
const QString kPlaceholder = QStringLiteral("1");
const QString kItemCode = QStringLiteral("fds_ejfybm");
const QString kStandardCode = QStringLiteral("fds_fybzbm");

bool isInitial(ui::DwControl *dw, int row)
{
    return Decimal::fromVariant(dw->dataStore()->getItem(row, QStringLiteral("fdb_csbs"))) == Decimal(1);
}

// The editor's parameter: the fee item form (kind 99) on dw_1 or the standard form (88) on dw_2;
// `key` is the code to open, or "add" with the parent's code, whose column `parentColumn` names.
gstru_cs editorParm(bool standard, const QString &key, ui::DwControl *grid, const QString &parentColumn = QString())
{
    gstru_cs parm;
    parm.s[1] = key;
    parm.s[2] = standard ? QStringLiteral("d_cw_sfbz_free") : QStringLiteral("d_dw_sfxm_free");
    parm.s[3] = standard ? kStandardCode : kItemCode;
    if (!parentColumn.isEmpty())
        parm.s[5] = parentColumn;
    parm.s[6] = standard ? QStringLiteral("收费标准设置") : QStringLiteral("收费项目设置");
    parm.d[2] = standard ? 88 : 99;
    parm.dw[1] = grid;
    return parm;
}

bool confirm(const QString &question)
{
    return ui::messageBox(gs_ts, question, ui::Icon::Question, ui::Buttons::YesNo) == 1;
}

} // namespace

w_cw_sfxm::w_cw_sfxm() : ui::wroot_sheet(QStringLiteral("w_cw_sfxm"))
{
    setTitle(QStringLiteral("收费项目设置"));
    setSize(2950, 1640);
    setFont(QFont(QStringLiteral("宋体"), 9));
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(20, 20, 2900, 1580);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("收费项目设置"));
    tabpage_1->setPictureName(QStringLiteral("Custom048!"));
    tabpage_2 = new ui::UserObject(tab_1, QStringLiteral("tabpage_2"));
    tabpage_2->setText(QStringLiteral("收费标准设置"));
    tabpage_2->setPictureName(QStringLiteral("ComputePage5!"));

    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 2826, 1416);
    dw_1->setDataObject(QStringLiteral("d_cw_sfxm"));
    dw_3 = new uo_datawindow(tabpage_2, QStringLiteral("dw_3"));
    dw_3->setPosition(78, 44, 846, 920);
    dw_3->setDataObject(QStringLiteral("d_cw_sfxm_ll"));
    dw_3->setReadOnly(true);
    dw_2 = new uo_datawindow(tabpage_2, QStringLiteral("dw_2"));
    dw_2->setPosition(78, 980, 846, 444);
    dw_2->setDataObject(QStringLiteral("d_cw_sfbz"));
    dw_2->setReadOnly(true);
    dw_4 = new uo_datawindow(tabpage_2, QStringLiteral("dw_4"));
    dw_4->setPosition(978, 120, 1874, 1196);
    dw_4->setFrameShape(QFrame::NoFrame);
    dw_4->setDataObject(QStringLiteral("d_cw_sfbz_free"));
    dw_4->setReadOnly(true);
    dw_5 = new ui::DwControl(tabpage_2);
    dw_5->setObjectName(QStringLiteral("dw_5"));
    dw_5->setDataObject(QStringLiteral("d_cw_cbjk"));
    dw_5->setTransObject(&sqlca());
    dw_5->setVisible(false);
    cbx_1 = new ui::CheckBox(tabpage_2, QStringLiteral("cbx_1"), QStringLiteral("各标准实际用量"));
    // The box and its caption end before the button beside it.
    cbx_1->setPosition(1740, 1340, 560, 64);
    cb_1 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_1"), QStringLiteral("标准读取"));
    cb_1->setPosition(2322, 1328, 402, 84);
    tab_1->openTab(tabpage_1);
    tab_1->openTab(tabpage_2);

    itemHandlers();
    standardHandlers();
    cb_1->on(QStringLiteral("clicked"), [this] { importAmounts(); });
    tab_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { selectPage(a.value(1).toInt()); });
    for (const char *e : {"ue_action_new", "ue_action_openedit", "ue_action_del", "ue_action_refresh"})
        replace(QString::fromLatin1(e), [this, e] {
            if (idw_main)
                idw_main->trigger(QString::fromLatin1(e));
        });

    on(QStringLiteral("open"), [this] {
        dw_1->setTransObject(&sqlca());
        dw_2->setTransObject(&sqlca());
        dw_1->dataStore()->shareData(dw_3->dataStore());
        dw_2->dataStore()->shareData(dw_4->dataStore());
        readLists();
        // The grids' ground is the colour the marker hides in on the rows not current.
        for (ui::DwControl *grid : {static_cast<ui::DwControl *>(dw_1), static_cast<ui::DwControl *>(dw_2),
                                    static_cast<ui::DwControl *>(dw_3)})
            grid->modify(QStringLiteral("datawindow.color=%1").arg(f_getbackcolor()));
        if (im_work) {
            for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
                if (ui::MenuItem *i = item(n))
                    i->setToolbarItemVisible(false);
            for (const char *n : {"m_operation_addcopy", "m_operation_print", "m_operation_reselectrow",
                                  "m_operation_query", "m_operation_save"})
                if (ui::MenuItem *i = item(n)) {
                    i->setVisible(false);
                    i->setToolbarItemVisible(false);
                }
            for (const char *n : {"m_move", "m_rept"})
                if (ui::MenuItem *i = item(n))
                    i->setVisible(false);
            if (gs_czybm != SuperUserCode)
                f_power_set(im_work);
        }
        applyPageRights();
        post(QStringLiteral("ue_action_refresh"));
    });
}

ui::MenuItem *w_cw_sfxm::item(const char *name) const
{
    return im_work ? im_work->find(QString::fromLatin1(name)) : nullptr;
}

void w_cw_sfxm::enable(const char *name, bool on) const
{
    if (ui::MenuItem *i = item(name))
        i->setEnabled(on);
}

void w_cw_sfxm::applyPageRights()
{
    if (gs_czybm != SuperUserCode) {
        ib_item_right = f_power_cb(QStringLiteral("02_01_08"));
        ib_standard_right = f_power_cb(QStringLiteral("02_01_09"));
    }
    tab_1->setPageVisible(tabpage_1, ib_item_right);
    dw_1->setVisible(ib_item_right);
    tab_1->setPageVisible(tabpage_2, ib_standard_right);
    const int first = ib_item_right ? 1 : ib_standard_right ? 2 : 0;
    if (first > 0) {
        tab_1->selectTab(first);
        selectPage(first);
    }
}

void w_cw_sfxm::selectPage(int newIndex)
{
    // A page the operator holds no right to is never the one the menu works on, even when the
    // tab falls on it as the other page is hidden.
    if ((newIndex == 1 && !ib_item_right) || (newIndex != 1 && !ib_standard_right)) {
        idw_main = nullptr;
        ii_index = 0;
        return;
    }
    if (newIndex == 1) {
        idw_main = dw_1;
        enable("m_operation_add", true);
        if (dw_1->rowCount() > 0) {
            enable("m_operation_modify", true);
            enable("m_operation_del", true);
        }
    } else {
        idw_main = dw_2;
        if (dw_2->getRow() < 1) {
            enable("m_operation_modify", false);
            enable("m_operation_del", false);
        }
        if (dw_3->getRow() < 1)
            enable("m_operation_add", false);
    }
    ii_index = newIndex;
}

int w_cw_sfxm::openEditor(gstru_cs &parm)
{
    // The editor writes the saved row into parm.dw[1] itself and closes with 9.
    message().DoubleParm = 0;
    if (!ui::isWindowRegistered(QStringLiteral("w_cw_edit")))
        return 0;
    ui::openWindow(QStringLiteral("w_cw_edit"), QVariant::fromValue(parm), this);
    return int(message().DoubleParm);
}

// ---- the fee item page -------------------------------------------------------------------------

void w_cw_sfxm::itemHandlers()
{
    dw_1->declare(QStringLiteral("ue_open"));
    dw_1->on(QStringLiteral("ue_open"), [this](const QVariantList &a) { openItem(a.value(0).toInt()); });
    dw_1->on(QStringLiteral("ue_action_new"), [this] {
        gstru_cs parm = editorParm(false, QStringLiteral("add"), dw_1, QStringLiteral("fds_yjfybm"));
        openEditor(parm);
        // Categories may have been added from the editor, and the new item wants its name.
        readLists();
    });
    dw_1->on(QStringLiteral("ue_action_openedit"), [this] {
        const int row = dw_1->getRow();
        if (row < 1)
            return;
        dw_1->trigger(QStringLiteral("ue_open"), {row});
        // The menu's edit toggle goes back off: on this page it works as a plain button.
        if (ui::MenuItem *modify = item("m_operation_modify"); modify && !modify->checked())
            modify->click();
    });
    dw_1->on(QStringLiteral("ue_action_del"), [this] { deleteItem(); });
    dw_1->on(QStringLiteral("ue_action_refresh"), [this] { dw_1->retrieve(); });
    dw_1->on(QStringLiteral("retrieveend"), [this] {
        tab_1->setPageVisible(tabpage_2, ib_standard_right && dw_1->rowCount() > 0);
        dw_3->trigger(QStringLiteral("retrieveend"), {dw_3->rowCount()});
    });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 1;
    });
    dw_1->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        ui::MenuItem *modify = item("m_operation_modify");
        if (row > 0 && modify && modify->enabled() && modify->visible())
            dw_1->trigger(QStringLiteral("ue_open"), {row});
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row < 1)
            return;
        dw_1->setRow(row);
        dw_3->scrollToRow(row);
        dw_3->setRow(row);
        enable("m_operation_modify", true);
        enable("m_operation_del", !isInitial(dw_1, row));
    });
}

void w_cw_sfxm::readLists()
{
    // The standard form shares the standards grid's rows but never retrieves itself, so nothing
    // else fills the list of fee items it names a standard's item by.
    const std::pair<ui::DwControl *, const char *> lists[] = {{dw_1, "fds_yjfybm"}, {dw_4, "fds_ejfybm"}};
    for (const auto &[dw, column] : lists) {
        dw::DataStore *child = nullptr;
        if (dw->dataStore()->getChild(QString::fromLatin1(column), child) == 1 && child) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }
}

void w_cw_sfxm::openItem(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    gstru_cs parm = editorParm(false, dw_1->dataStore()->getItemString(row, kItemCode), dw_1);
    openEditor(parm);
}

void w_cw_sfxm::deleteItem()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (isInitial(dw_1, row)) {
        ui::messageBox(gs_ts, QStringLiteral("初始数据不能删除...!"));
        return;
    }
    const QString code = dw_1->dataStore()->getItemString(row, kItemCode);
    Transaction &t = sqlca();
    // Why the item cannot go, empty when it can. A count that cannot be read refuses the delete as a
    // count above 0 does.
    auto refusal = [&]() -> QString {
        auto used = [&](const char *table) {
            const QVariant n = t.selectValue(QStringLiteral("select count(*) from %1 where trim(fds_ejfybm) = trim(?)").arg(QLatin1String(table)),
                                             {code});
            return t.SQLCode != 0 || n.toLongLong() > 0;
        };
        if (used("tb_cw_skmx"))
            return t.SQLCode != 0 ? QStringLiteral("删除失败！") : QStringLiteral("该收费项目已经有收款存在，不能删除！");
        if (used("tb_cw_ysmxb"))
            return t.SQLCode != 0 ? QStringLiteral("删除失败！") : QStringLiteral("该收费项目已经有应收款存在，不能删除！");
        return QString();
    };
    // Refused and asked before the transaction begins: no box stands while it holds its locks.
    if (const QString why = refusal(); !why.isEmpty()) {
        ui::messageBox(gs_ts, why);
        return;
    }
    if (!confirm(QStringLiteral("真的要删除此收费项目码?")))
        return;
    // The counts again under the item's lock, and the writes, in one transaction: a receipt or a
    // receivable being written for the item meanwhile (each holds it) is counted or refused.
    QString why;
    const int done = saveRetrying(t, [&] {
        const auto fail = [&](const QString &text) {
            why = text;
            return false;
        };
        if (lockParent(t, ParentRow{QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_ejfybm = ?"), {code}}) == Parent::Failed)
            return fail(QStringLiteral("删除失败！"));
        if (why = refusal(); !why.isEmpty())
            return false;
        for (const QString &taken : takenWith(QStringLiteral("tb_zl_ejfyb")))
            if (t.execute(taken, {code}) != 0)
                return fail(QStringLiteral("删除失败！"));
        if (t.execute(QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where trim(fds_ejfybm) = trim(?)"), {code}) != 0
            || t.SQLNRows < 1)
            return fail(QStringLiteral("删除失败...!"));
        if (t.execute(QStringLiteral("delete from tb_zl_gszdb where fds_zde = ?"), {code}) != 0)
            return fail(QStringLiteral("删除失败...!1"));
        return true;
    });
    if (done != 0) {
        ui::messageBox(gs_ts, why.isEmpty() ? QStringLiteral("删除失败...!1") : why);
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("删除成功...!1"));
    dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
}

// ---- the charge standard page ------------------------------------------------------------------

void w_cw_sfxm::standardHandlers()
{
    dw_3->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_3->setRow(a.value(2).toInt());
        return 0;
    });
    dw_3->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row < 1)
            return;
        dw_3->setRow(row);
        f_setwhere(dw_2, QStringLiteral("fds_ejfybm = ?"), {dw_3->dataStore()->getItemString(row, kItemCode)});
        dw_3->post(QStringLiteral("retrieveend"), {dw_3->rowCount()});
    });
    dw_3->on(QStringLiteral("retrieveend"), [this] {
        const int n = dw_3->rowCount();
        enable("m_operation_add", n > 0);
        // The name fills the list whether or not the scroll bar shows.
        dw_3->modify(QStringLiteral("fds_ejfymc.width=%1").arg(n > 9 ? 652 : 722));
    });

    dw_2->declare(QStringLiteral("ue_open"));
    dw_2->declare(QStringLiteral("ue_follow"));
    dw_2->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { standardsFollow(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("ue_follow"), [this] { standardsFollow(dw_2->rowCount()); });
    dw_2->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (ib_new || row < 1)
            return;
        dw_2->setRow(row);
        dw_2->post(QStringLiteral("ue_follow"));
    });
    dw_2->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_2->setRow(a.value(2).toInt());
        return 0;
    });
    dw_2->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return;
        dw_2->setRow(row);
        if (dw_2->dataStore()->getItemString(row, kStandardCode) == kPlaceholder)
            return;
        ui::MenuItem *modify = item("m_operation_modify");
        if (modify && modify->enabled() && modify->visible())
            dw_2->trigger(QStringLiteral("ue_open"), {row});
    });
    dw_2->on(QStringLiteral("ue_open"), [this](const QVariantList &a) { openStandard(a.value(0).toInt()); });
    dw_2->on(QStringLiteral("ue_action_new"), [this] { newStandard(); });
    dw_2->on(QStringLiteral("ue_action_openedit"), [this] {
        const int row = dw_2->getRow();
        if (row < 1 || dw_2->dataStore()->getItemString(row, kStandardCode) == kPlaceholder)
            return;
        dw_2->trigger(QStringLiteral("ue_open"), {row});
        if (ui::MenuItem *modify = item("m_operation_modify"))
            modify->click();
    });
    dw_2->on(QStringLiteral("ue_action_refresh"), [this] { dw_1->retrieve(); });
    dw_2->on(QStringLiteral("ue_action_del"), [this] { deleteStandard(); });
}

void w_cw_sfxm::standardsFollow(int rowcount)
{
    if (rowcount == 0) {
        if (ii_index == 2) {
            enable("m_operation_modify", false);
            enable("m_operation_del", false);
        }
        const int row = dw_2->insertRow(0);
        dw_2->dataStore()->setItem(1, kStandardCode, kPlaceholder);
        if (row == 1)
            dw_2->setRow(1);
    } else if (ii_index == 2) {
        const int current = dw_2->getRow() > 0 ? dw_2->getRow() : 1;
        enable("m_operation_modify", dw_2->dataStore()->getItemString(current, kStandardCode) != kPlaceholder);
        enable("m_operation_del", true);
    }
    const int row = dw_2->getRow();
    if (row < 1 && rowcount > 0) {
        dw_2->setRow(1);
        dw_4->scrollToRow(1);
        dw_4->setRow(1);
    } else if (row > 0) {
        dw_4->scrollToRow(row);
        dw_4->setRow(row);
    }
    // Formulas are edited in the editor only.
    dw_4->modify(QStringLiteral("b_gs.visible=0"));
}

void w_cw_sfxm::newStandard()
{
    const int item = dw_3->getRow();
    if (item < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择收费项目...!"));
        return;
    }
    gstru_cs parm = editorParm(true, QStringLiteral("add") + dw_3->dataStore()->getItemString(item, kItemCode), dw_2, kItemCode);
    if (openEditor(parm) != 9 || dw_2->rowCount() < 2)
        return;
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        if (dw_2->dataStore()->getItemString(row, kStandardCode) != kPlaceholder)
            continue;
        ib_new = true;
        dw_2->deleteRow(row);
        dw_2->dataStore()->resetUpdate();
        ib_new = false;
        reshareForm();
        break;
    }
}

void w_cw_sfxm::openStandard(int row)
{
    if (row < 1 || row > dw_2->rowCount())
        return;
    gstru_cs parm = editorParm(true, dw_2->dataStore()->getItemString(row, kStandardCode), dw_2);
    openEditor(parm);
}

void w_cw_sfxm::deleteStandard()
{
    const int row = dw_2->getRow();
    if (row < 1)
        return;
    if (isInitial(dw_2, row)) {
        ui::messageBox(gs_ts, QStringLiteral("初始数据不能删除...!"));
        return;
    }
    if (!confirm(QStringLiteral("真的要删除此收费标准码?")))
        return;
    const QString code = dw_2->dataStore()->getItemString(row, kStandardCode);
    Transaction &t = sqlca();
    // The rooms' rows go only together with the standard's mark, under the standard's lock: a room
    // fee row being written under it meanwhile (each holds it) is taken with it, and one written
    // after the mark is refused by its tie.
    QString why;
    const int done = saveRetrying(t, [&] {
        bool taken = lockParent(t, ParentRow{QStringLiteral("tb_zl_fybzb"), QStringLiteral("fds_fybzbm = ?"), {code}}) != Parent::Failed;
        for (const QString &each : takenWith(QStringLiteral("tb_zl_fybzb")))
            taken = taken && t.execute(each, {code}) == 0;
        if (!taken) {
            why = QStringLiteral("删除失败！");
            return false;
        }
        return t.execute(QStringLiteral("update tb_zl_fybzb set fdb_scbs = 1 where fds_fybzbm = ?"), {code}) == 0 && t.SQLNRows >= 1;
    });
    if (done != 0) {
        ui::messageBox(gs_ts, why.isEmpty() ? QStringLiteral("删除失败...!") : why);
        return;
    }
    ui::messageBox(gs_ts, QStringLiteral("删除成功...!"));
    dw::DataStore *ds = dw_2->dataStore();
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    if (row <= ds->rowCount())
        dw_2->reselectRow(row);
    if (ds->rowCount() == 0) {
        standardsFollow(0);
        return;
    }
    reshareForm();
    dw_2->scrollToRow(1);
}

void w_cw_sfxm::reshareForm()
{
    dw_4->dataStore()->shareDataOff();
    dw_2->dataStore()->shareData(dw_4->dataStore());
}

// ---- the import of amounts ---------------------------------------------------------------------

int w_cw_sfxm::importAmounts()
{
    constexpr int kAmountPlaces = 4;   // tb_zl_fybzb.fdn_qfje
    ui::FileRequest request;
    request.title = QStringLiteral("选择文件");
    request.defaultExtension = QStringLiteral("DOC");
    request.filter = QStringLiteral("Text Files (*.TXT),*.TXT");
    if (ui::dialogs().fileOpen(request) != 1 || request.path.isEmpty())
        return -1;
    // Each run reads its own file only.
    dw::DataStore *lines = dw_5->dataStore();
    lines->reset();
    QString error;
    // A line holds up to the 30 cells of the layout; a tariff list's two or three columns are enough.
    if (dw::importFile(*lines, request.path, &error, dw::ImportFields::AtMost) < 0) {
        ui::messageBox(gs_ts, QStringLiteral("读取失败！\n") + error);
        return -1;
    }
    dw_5->acceptText();
    const int n = lines->rowCount();
    if (n < 1)
        return -1;
    const bool byUsage = cbx_1->isChecked();
    QString nameColumn, valueColumn;
    for (int k = 1; k <= 30 && (nameColumn.isEmpty() || valueColumn.isEmpty()); ++k) {
        const QString column = QStringLiteral("fds_zd%1").arg(k);
        const QString cell = lines->getItemString(1, column).trimmed();
        if (cell == QStringLiteral("标准名称"))
            nameColumn = column;
        else if (cell == (byUsage ? QStringLiteral("金额") : QStringLiteral("单价")))
            valueColumn = column;
    }
    if (nameColumn.isEmpty() || valueColumn.isEmpty())
        return -1;
    // The amounts go to the standards of the fee item chosen in the list only.
    const int itemRow = dw_3->getRow();
    if (itemRow < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请选择收费项目...!"));
        return -1;
    }
    const QString itemCode = dw_3->dataStore()->getItemString(itemRow, kItemCode);
    std::unique_ptr<dw::DataStore> usage;
    if (byUsage) {
        usage = std::make_unique<dw::DataStore>(QStringLiteral("d_cw_bzsjds"));
        usage->setTransObject(&sqlca());
        if (usage->retrieve() < 0) {
            ui::tellDatabaseError(QStringLiteral("读取失败！"), sqlca().SQLErrText, QString(), gs_ts);
            return -1;
        }
    }
    Transaction &t = sqlca();
    begin_trans();
    QStringList failed;
    QString refused;   // the database's text, for the log
    if (t.SQLCode != 0) {
        failed << QStringLiteral("开始事务失败");
        refused = t.SQLErrText;
    }
    for (int r = 2; failed.isEmpty() && r <= lines->rowCount(); ++r) {
        const QString name = lines->getItemString(r, nameColumn);
        const QString value = lines->getItemString(r, valueColumn);
        if (value.isEmpty())
            continue;
        const std::optional<Decimal> number = Decimal::parse(value);
        if (!number) {
            failed << QStringLiteral("第%1行: %2 '%3'").arg(r).arg(name, value);
            continue;
        }
        // A unit price is stored as read, to the column's four places on either backend.
        std::optional<Decimal> amount = number;
        if (byUsage) {
            amount.reset();
            for (int u = 1; u <= usage->rowCount(); ++u) {
                // By the item's code: two items may carry the same name.
                if (usage->getItemString(u, QStringLiteral("tb_zl_fybzb_fds_fybzmc")) != name
                    || usage->getItemString(u, kItemCode).trimmed() != itemCode)
                    continue;
                const std::optional<Decimal> used = Decimal::fromVariant(usage->getItem(u, QStringLiteral("fdn_sjyl")));
                if (used && *used > Decimal(0))
                    amount = number->divide(*used, 2);
                break;
            }
        }
        if (!amount || *amount <= Decimal(0))
            continue;
        if (t.execute(QStringLiteral("update tb_zl_fybzb set fdn_qfje = ? where fds_fybzmc = ? and trim(fds_ejfybm) = trim(?) "
                                     "and fdb_scbs = 0"),
                      {amount->toString(kAmountPlaces), name, itemCode})
            != 0) {
            failed << QStringLiteral("第%1行: %2 保存失败").arg(r).arg(name);
            refused = t.SQLErrText;
        }
    }
    if (failed.isEmpty()) {
        commit_trans();
        if (t.SQLCode == 0) {
            ui::messageBox(gs_ts, QStringLiteral("读取更新成功！"));
            return 0;
        }
        failed << QStringLiteral("提交失败");
        refused = t.SQLErrText;
    }
    rollback_trans();
    if (!refused.isEmpty())
        ui::logDatabaseError(QStringLiteral("读取失败！"), refused);
    ui::messageBox(gs_ts, QStringLiteral("读取失败！\n") + failed.join(QLatin1Char('\n')));
    return -1;
}

VQ_REGISTER_WINDOW(w_cw_sfxm);

} // namespace vq
