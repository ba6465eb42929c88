#include "finlib/meters/w_cw_zbdy_rooms.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/conditions/str_room_range.h"
#include "main/kit/save_question.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/common/window_provided.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

const QStringList &w_cw_zbdy_rooms::linkColumns()
{
    static const QStringList c{QStringLiteral("fds_qtys1"), QStringLiteral("fds_qtys2"), QStringLiteral("fds_qtys3")};
    return c;
}

const QStringList &w_cw_zbdy_rooms::meterTypes()
{
    static const QStringList t{QStringLiteral("058002"), QStringLiteral("058003"), QStringLiteral("058004")};
    return t;
}

w_cw_zbdy_rooms::w_cw_zbdy_rooms(ui::wroot_sheet *sheet, ui::UserObject *tabpage_2)
    : QObject(tabpage_2), m_items(sheet)
{
    dw_3 = new ui::DwControl(tabpage_2);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->setPosition(1040, 20, 2250, 200);
    dw_3->setDataObject(QStringLiteral("d_zl_fjzblr_bm"));
    dw_3->setTransObject(&sqlca());
    dw_3->setReadOnly(true);
    cb_2 = new ui::CommandButton(tabpage_2, QStringLiteral("cb_2"), QStringLiteral("批量录入"));
    cb_2->setPosition(3330, 64, 380, 96);
    st_4 = new ui::StaticText(tabpage_2, QStringLiteral("st_4"), QStringLiteral("房间检索："));
    st_4->setPosition(20, 28, 400, 60);
    dw_fw = new ui::DwControl(tabpage_2);
    dw_fw->setObjectName(QStringLiteral("dw_fw"));
    dw_fw->setPosition(1040, 244, 2670, 2000);
    dw_fw->setDataObject(QStringLiteral("d_zl_fjzblr"));
    dw_fw->setTransObject(&sqlca());
    dw_fw->setReadOnly(true);
    tv_3 = new uo_tree_jz(tabpage_2, QStringLiteral("tv_3"));
    tv_3->setPosition(20, 100, 1000, 2144);

    for (const char *e : {"ue_action_query", "ue_action_del", "ue_action_new", "ue_action_openedit", "ue_ztjc",
                          "ue_action_save", "ue_action_closeedit"})
        dw_fw->declare(QString::fromLatin1(e));

    // Only a room re-reads the list and the form: a project or building opened on the way asks nothing.
    tv_3->on(QStringLiteral("selectionchanging"), [this](const QVariantList &a) {
        ui::TreeViewItem item;
        if (tv_3->getItem(long(a.value(1).toLongLong()), item) != 1 || treeItemKind(item.data) != u"房间")
            return 0;
        return leaveMeters() ? 0 : 1;
    });
    tv_3->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { treeChosen(long(a.value(1).toLongLong())); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (leaveMeters())
            rangeChosen();
    });
    dw_fw->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { listRetrieved(a.value(0).toInt()); });
    dw_3->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) { formRetrieved(a.value(0).toInt()); });
    for (const char *e : {"editchanged", "itemchanged"})
        dw_3->on(QString::fromLatin1(e), [this] {
            m_items.enable("m_operation_save", true);
            return 0;
        });
    dw_3->on(QStringLiteral("doubleclicked"), [this](const QVariantList &a) {
        return headerDoubleClicked(a.value(2).toInt(), a.value(3).toString());
    });
    // The list only chooses the row; the focus stays where it was.
    dw_fw->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        const int row = a.value(2).toInt();
        if (row < 1)
            return 0;
        dw_fw->setRow(row);
        return 1;
    });
    // A refused update is told once, by the save.
    dw_fw->on(QStringLiteral("dberror"), [] { return 1; });

    dw_fw->on(QStringLiteral("ue_action_query"), [this] {
        if (windowProvided(QStringLiteral("w_zl_tree_fjcx")))
            ui::openWindow(QStringLiteral("w_zl_tree_fjcx"), QVariant::fromValue<QObject *>(tv_3), m_items.sheet());
    });
    dw_fw->on(QStringLiteral("ue_action_del"), [this] { removeRoom(); });
    dw_fw->on(QStringLiteral("ue_action_openedit"), [this] {
        dw_fw->setReadOnly(true);
        dw_3->setReadOnly(false);
    });
    // Editing off leaves nothing to type in.
    dw_fw->on(QStringLiteral("ue_action_closeedit"), [this] { dw_3->setReadOnly(true); });
    dw_fw->on(QStringLiteral("ue_ztjc"), [this] { ue_ztjc(); });
    dw_fw->on(QStringLiteral("ue_action_save"), [this] { save(); });
}

bool w_cw_zbdy_rooms::leaveMeters()
{
    TypedWork work;
    work.forms = {dw_3};
    work.question = QStringLiteral("数据已更改，是否保存?");
    work.save = [this] { return save(); };
    // No: the listed room's links as stored, whether the command reads them again or not (批量录入's
    // range left unchosen reads nothing).
    work.drop = [this] { listRetrieved(dw_fw->rowCount()); };
    return typedWorkFirst(work);
}

void w_cw_zbdy_rooms::treeChosen(long handle)
{
    ui::TreeViewItem item;
    if (handle < 1 || tv_3->getItem(handle, item) != 1 || treeItemKind(item.data) != u"房间")
        return;
    const QString room = treeItemCode(item.data);
    // While an arrow key moves through the tree, the room is listed once the key is released.
    if (tv_3->arrowKeyHeld()) {
        tv_3->ib_select = true;
        return;
    }
    dw_fw->setRedraw(false);
    f_setwhere(dw_fw, QStringLiteral("fds_fcbm = ?"), {room});
    dw_fw->setRedraw(true);
    m_items.setEditing(false);
}

void w_cw_zbdy_rooms::rangeChosen()
{
    if (!windowProvided(QStringLiteral("w_zl_lrfw")))
        return;
    message().StringParm.clear();
    message().PowerObjectParm = QVariant();
    ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("确定房屋调整范围"), m_items.sheet());
    if (message().StringParm == u"gg" || !message().PowerObjectParm.canConvert<str_room_range>())
        return;
    const BoundCondition rooms = roomRangeCondition(message().PowerObjectParm.value<str_room_range>(), sqlca().dbms());
    dw_fw->setRedraw(false);
    const int n = f_setwhere(dw_fw, rooms.sql, rooms.values);
    dw_fw->setRedraw(true);
    if (n < 0)
        ui::tellDatabaseError(QStringLiteral("读取房间资料失败!"), sqlca().SQLErrText, QString(), gs_ts);
}

void w_cw_zbdy_rooms::listRetrieved(int rows)
{
    if (rows > 0)
        f_setwhere(dw_3, QStringLiteral("fds_fcbm = ?"), {dw_fw->getItemString(1, QStringLiteral("fds_fcbm")).trimmed()});
    else
        dw_3->reset();
}

void w_cw_zbdy_rooms::formRetrieved(int rows)
{
    dw_3->setReadOnly(true);
    if (rows < 1 || dw_3->rowCount() < 1) {
        m_items.enable("m_operation_modify", false);
        return;
    }
    const QString room = dw_3->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    const QString project =
        sqlca().selectValue(QStringLiteral("select fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {room}).toString().trimmed();
    for (int i = 0; i < linkColumns().size(); ++i) {
        dw::DataStore *meters = nullptr;
        if (dw_3->dataStore()->getChild(linkColumns()[i], meters) != 1 || !meters)
            continue;
        meters->setTransObject(&sqlca());
        if (gf_setwhere(meters, QStringLiteral("m.fds_xmbm = ? and m.fds_zblx = ?"), {project, meterTypes()[i]}) <= 0) {
            meters->reset();
            meters->insertRow(0);
        }
    }
    m_items.enable("m_operation_modify", true);
}

int w_cw_zbdy_rooms::headerDoubleClicked(int row, const QString &object)
{
    if (row != 0 || dw_3->rowCount() < 1 || !object.endsWith(u"_t"))
        return 0;
    const QString column = object.chopped(2);
    if (!linkColumns().contains(column))
        return 0;
    if (dw_3->getItemString(1, column).trimmed().isEmpty())
        return 0;
    if (ui::messageBox(gs_ts, QStringLiteral("真的要取消选择吗?"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return 0;
    dw_3->setItem(1, column, QString());
    m_items.enable("m_operation_save", true);
    return 0;
}

bool w_cw_zbdy_rooms::save()
{
    if (dw_3->getRow() < 1)
        return false;
    if (dw_3->acceptText() != 1)
        return false;
    QStringList links;
    for (const QString &c : linkColumns())
        links << dw_3->getItemString(1, c).trimmed();
    if (links.join(QString()).isEmpty() && dw_3->modifiedCount() == 0) {
        ui::messageBox(gs_ts, QStringLiteral("请选择上级表!"));
        dw_3->setFocus();
        dw_3->setColumn(linkColumns().first());
        return false;
    }
    // Every listed room takes all three, also where it held them already: another workstation may
    // have linked it elsewhere since the list was read.
    dw_fw->setRedraw(false);
    for (int row = 1; row <= dw_fw->rowCount(); ++row)
        for (int i = 0; i < linkColumns().size(); ++i) {
            dw_fw->setItem(row, linkColumns()[i], links[i]);
            dw_fw->setItemStatus(row, linkColumns()[i], dw::Buffer::Primary, dw::ItemStatus::DataModified);
        }
    dw_fw->setRedraw(true);
    Transaction &t = sqlca();
    if (saveRetrying(t, [&] { return dw_fw->update(true, false) == 1; }) != 0) {
        ui::messageBox(gs_ts, QStringLiteral("保存数据失败!"));
        return false;
    }
    ui::beep();
    dw_fw->dataStore()->resetUpdate();
    // The form's links are stored now: nothing in it is left for the close or the next visit to ask about.
    dw_3->dataStore()->resetUpdate();
    m_items.enable("m_operation_save", false);
    m_items.setEditing(false);
    dw_3->setReadOnly(true);
    return true;
}

void w_cw_zbdy_rooms::ue_ztjc()
{
    dw_3->acceptText();
    if (dw_fw->rowCount() < 1) {
        for (const char *i : {"m_operation_modify", "m_operation_del", "m_operation_save"})
            m_items.enable(i, false);
        return;
    }
    m_items.enable("m_operation_modify", true);
    if (dw_3->modifiedCount() > 0) {
        m_items.enable("m_operation_save", true);
        m_items.setEditing(true);
        return;
    }
    m_items.enable("m_operation_save", false);
    m_items.setEditing(false);
    dw_3->setReadOnly(true);
}

void w_cw_zbdy_rooms::removeRoom()
{
    // The room leaves the batch only: its row is discarded, never deleted from the table.
    const int row = dw_fw->getRow();
    if (row > 0)
        dw_fw->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary);
}

} // namespace vq
