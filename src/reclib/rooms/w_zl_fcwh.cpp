#include "reclib/rooms/w_zl_fcwh.h"

#include "fun/conditions/conditions.h"
#include "fun/rights/f_power_set.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_check_required.h"
#include "fun/amounts/f_gsjs.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "runtime/core/Message.h"
#include "main/kit/control_right.h"
#include "main/kit/superuser.h"
#include "reclib/common/leave_changed.h"
#include "reclib/pickers/locate_scope.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "reclib/rooms/room_areas.h"
#include "reclib/rooms/room_delete.h"
#include "reclib/common/window_provided.h"
#include "syslib/settings/gstru_cs.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/uo_cmd.h"
#include "runtime/ui/wroot_single.h"

#include <QHash>
#include <QLineEdit>

namespace vq {

namespace {

// The dictionary categories of the form's drop-downs that store an entry's name.
const QVector<QPair<const char *, const char *>> kDictionaries = {
    {"fds_fcjg", "002"}, {"fds_txmc", "001"}, {"fds_fjjg", "022"}, {"fds_fjcx", "005"}, {"fds_qslx", "023"}};

const int kNumberWidth = 15;
const QString kTaken = QStringLiteral("系统自动生成的房间号已经存在！\n请重新输入条件或指定房间号！");
const QString kNumberTooLong = QStringLiteral("房间号不能超过15个字符！");

struct NamedWidth {
    const char *column;
    int width;
    const char *text;
};
const NamedWidth kNamedWidths[] = {{"fds_qslx", 16, "权属类型名称超过16个字符，不能保存！"},
                                   {"fds_fcjg", 20, "房间结构名称超过20个字符，不能保存！"}};

const QString kChooseRoom = QStringLiteral("请先选择要查看的房间!");
// Types are kept in a window of their own; a fresh database has none.
const QString kNoTypes = QStringLiteral("还没有物业类型，请先在“基础数据管理 → 物业类型维护”中增加物业类型，再录入房间！");
const QString kDeleteFailed = QStringLiteral("删除数据失败!");

// Tells why the room is kept; true when nothing keeps it.
bool tellHeld(RoomHeld held)
{
    switch (held) {
    case RoomHeld::Free:
        return true;
    case RoomHeld::Resident:
        ui::messageBox(gs_ts, QStringLiteral("业主已经入住，不能删除...!"));
        break;
    case RoomHeld::Owed:
        ui::messageBox(gs_ts, QStringLiteral("该房间还有欠费存在，不能删除...!"));
        break;
    case RoomHeld::Failed:
        ui::messageBox(gs_ts, kDeleteFailed);
        break;
    }
    return false;
}

// The areas whose change makes a save work the room's fee amounts out again.
const char *const kFeeAreas[] = {"fdn_jzmj", "fdn_tnmj", "fdn_symj"};

void stop(const QString &text)
{
    ui::beep();
    ui::messageBox(gs_ts, text, ui::Icon::StopSign);
}

} // namespace

w_zl_fcwh::w_zl_fcwh() : ui::wroot_mdi(QStringLiteral("w_zl_fcwh"))
{
    QWidget *area = client();
    dw_master = new ui::uo_dw(area, QStringLiteral("dw_master"));
    ui::wroot_single::passOnToMaster(this, dw_master);
    setTitle(QStringLiteral("房产维护"));
    setTag(QStringLiteral("房产资料"));
    setSize(3534, 2184);
    // The tree, the tab page and the buttons below it.
    setClientSize(3480, 1990);

    st_2 = new ui::StaticText(area, QStringLiteral("st_2"), QStringLiteral("房产搜索："));
    st_2->setPosition(105, 180, 288, 48);
    st_2->setFont(QFont(QStringLiteral("宋体"), 9));
    st_1 = new ui::StaticText(area, QStringLiteral("st_1"), QString());
    st_1->setPosition(50, 136, 1010, 1812);
    st_1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    tv_1 = new uo_tree_jz(area, QStringLiteral("tv_1"));
    tv_1->setPosition(91, 244, 923, 1664);
    st_2->raise();

    tab_1 = new ui::Tab(area, QStringLiteral("tab_1"));
    tab_1->setPosition(1097, 144, 2354, 1804);
    tab_1->setFont(QFont(QStringLiteral("宋体"), 9));
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("房产资料"));
    tabpage_1->setPictureName(QStringLiteral("StyleLibraryList5!"));
    tab_1->openTab(tabpage_1);
    cb_4 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_4"), QStringLiteral("图纸"));
    cb_4->setPosition(521, 1528, 402, 84);
    cb_3 = new ui::uo_cmd(tabpage_1, QStringLiteral("cb_3"), QStringLiteral(" 附属设施..."));
    cb_3->setTag(QStringLiteral("01_02_10"));
    cb_3->setPosition(1742, 1528, 402, 84);
    cb_5 = new ui::CommandButton(tabpage_1, QStringLiteral("cb_5"), QStringLiteral("定价查询..."));
    cb_5->setPosition(60, 1528, 402, 84);

    // cb_99 and cb_8 are the disabled look-alikes under cb_2 and cb_1; a missing right hides both.
    cb_99 = new ui::CommandButton(area, QStringLiteral("cb_99"), QStringLiteral("批量录入..."));
    cb_99->setPosition(2450, 1784, 402, 84);
    cb_99->setEnabled(false);
    cb_2 = new ui::uo_cmd(area, QStringLiteral("cb_2"), QStringLiteral("批量录入..."));
    cb_2->setTag(QStringLiteral("01_02_09"));
    cb_2->setPosition(2450, 1784, 402, 84);
    cb_8 = new ui::CommandButton(area, QStringLiteral("cb_8"), QStringLiteral("房号生成..."));
    cb_8->setPosition(2043, 1784, 402, 84);
    cb_8->setEnabled(false);
    cb_1 = new ui::uo_cmd(area, QStringLiteral("cb_1"), QStringLiteral("房号生成..."));
    cb_1->setTag(QStringLiteral("01_02_08"));
    cb_1->setPosition(2043, 1784, 402, 84);
    for (QWidget *b : {static_cast<QWidget *>(cb_99), static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_8),
                       static_cast<QWidget *>(cb_1)})
        b->raise();

    dw_master->setPosition(1216, 256, 2167, 1528);
    dw_master->setFrameShape(QFrame::NoFrame);
    dw_master->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_master->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_master->setDataObject(QStringLiteral("d_zl_fcwh"));
    dw_master->setTransObject(&sqlca());
    dw_master->raise();

    tv_1->declare(QStringLiteral("ue_zt"));
    tv_1->on(QStringLiteral("ue_zt"), [this](const QVariantList &a) { ue_zt(a.value(0).toBool()); });
    tv_1->on(QStringLiteral("selectionchanging"), [this](const QVariantList &a) {
        return leaveItem(long(a.value(0).toLongLong()), long(a.value(1).toLongLong()));
    });
    tv_1->on(QStringLiteral("selectionchanged"), [this](const QVariantList &a) { itemChosen(long(a.value(1).toLongLong())); });
    tv_1->on(QStringLiteral("doubleclicked"), [] {});

    on(QStringLiteral("open"), [this] { opened(); });
    on(QStringLiteral("key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() == Qt::Key_Escape)
            close();
    });
    // A failed update is told by its caller; a value the form refuses is refused without a word.
    dw_master->on(QStringLiteral("dberror"), [] { return 1; });
    dw_master->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_master->on(QStringLiteral("retrieveend"), [this] {
        if (dw_master->rowCount() == 0) {
            dw_master->setRow(dw_master->insertRow(0));
            return;
        }
        if (dw_master->getRow() < 1)
            dw_master->setRow(1);
        lock({QStringLiteral("fds_fchm"), QStringLiteral("fds_dyhm"), QStringLiteral("fds_fclc"), QStringLiteral("fds_wylx")}, true);
        // A stored room shown may be edited and deleted again after a blank form switched them off.
        enableByRight(QStringLiteral("m_operation_modify"));
        enableByRight(QStringLiteral("m_operation_del"));
    });
    replace(QStringLiteral("ue_action_new"), [this] { dw_master->trigger(QStringLiteral("ue_action_new")); });
    // Grants change while the window is open: the scope is read again for each query.
    replace(QStringLiteral("ue_action_query"), [this] {
        scopeQuery();
        return dw_master->trigger(QStringLiteral("ue_action_query"));
    });
    dw_master->replace(QStringLiteral("ue_action_new"), [this] { addRoom(); });
    // True when no live registration is in the room; a count that cannot be read counts as none,
    // and the delete's own check then refuses.
    dw_master->declare(QStringLiteral("ue_isdel"));
    dw_master->on(QStringLiteral("ue_isdel"), [](const QVariantList &a) {
        return QVariant(liveRegistrations(sqlca(), a.value(0).toString()).value_or(0) == 0);
    });
    dw_master->on(QStringLiteral("ue_action_openedit"), [this] {
        const int row = dw_master->getRow();
        if (row < 1) {
            dw_master->setEditMode(false);
            showEditButton();
            return;
        }
        dw_master->ib_allow_edit = true;
        enableByRight(QStringLiteral("m_operation_save"));
        // The parts a room number is built from stay as retrieved; only a new room's type is open.
        lock({QStringLiteral("fds_fchm"), QStringLiteral("fds_dyhm"), QStringLiteral("fds_fclc")}, !isNew(row));
        lock({QStringLiteral("fds_wylx")}, !isNew(row));
        showEditButton();
    });
    dw_master->on(QStringLiteral("ue_action_closeedit"), [this] { showEditButton(); });
    // Types added meanwhile in their own window are offered as soon as the field is entered.
    dw_master->on(QStringLiteral("itemfocuschanged"), [this](const QVariantList &a) {
        if (a.value(1).toString() == u"fds_wylx")
            reloadPropertyTypes();
        return 0;
    });
    dw_master->replace(QStringLiteral("ue_action_save"), [this] { save(); });
    dw_master->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        return typed(a.value(0).toInt(), a.value(1).toString(), a.value(2).toString());
    });
    dw_master->replace(QStringLiteral("ue_action_refresh"), [this] { tv_1->trigger(QStringLiteral("ue_post_constructor")); });
    dw_master->replace(QStringLiteral("rbuttondown"), [] { return 0; });
    dw_master->replace(QStringLiteral("ue_action_del"), [this] { deleteRoom(); });
    dw_master->on(QStringLiteral("buttonclicked"), [this](const QVariantList &a) {
        if (a.value(0).toInt() < 1 || !dw_master->ib_allow_edit || a.value(2).toString() != u"djys")
            return 0;
        ui::openWindow(QStringLiteral("w_zl_yszc"), QString(QLatin1String("")), this);
        wf_getysmc(dw_master);
        return 0;
    });

    cb_4->on(QStringLiteral("clicked"), [this] { drawings(); });
    cb_3->on(QStringLiteral("clicked"), [this] { facilities(); });
    cb_5->on(QStringLiteral("clicked"), [this] { prices(); });
    cb_2->on(QStringLiteral("clicked"), [this] {
        if (windowProvided(QStringLiteral("w_zl_lrfw")))
            ui::openWindow(QStringLiteral("w_zl_lrfw"), QStringLiteral("批量录入"), this);
    });
    cb_1->replace(QStringLiteral("clicked"), [this] { numbers(); });
    cb_8->on(QStringLiteral("clicked"), [] {});
    // Esc in the form closes once: the key goes no further up to the window's own Esc.
    dw_master->replace(QStringLiteral("ue_key"), [this](const QVariantList &a) {
        if (a.value(0).toInt() != Qt::Key_Escape)
            return 0;
        close();
        return 1;
    });
}

bool w_zl_fcwh::isNew(int row) const
{
    const dw::ItemStatus st = dw_master->dataStore()->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

void w_zl_fcwh::lock(const QStringList &columns, bool locked)
{
    QStringList statements;
    for (const QString &c : columns)
        statements << QStringLiteral("%1.Protect='%2'").arg(c, locked ? QStringLiteral("1") : QStringLiteral("0"));
    for (const QString &c : columns)
        if (locked || c != u"fds_fjh")
            statements << QStringLiteral("%1.Background.Color='%2'").arg(c, locked ? QStringLiteral("12632256") : QStringLiteral("16777215"));
    dw_master->modify(statements.join(QLatin1Char(' ')));
}

void w_zl_fcwh::addRoom()
{
    if (is_dlbm.isEmpty()) {
        stop(QStringLiteral("请先选择要添加房间的大楼!"));
        tv_1->setFocus();
        return;
    }
    // Unsaved edits of the room shown are not dropped unasked.
    if (leaveChangedForm(this, dw_master) == 1)
        return;
    dw_master->reset();
    const int row = dw_master->insertRow(0);
    dw_master->setRow(row);
    dw_master->ib_need_save = true;
    m_addedAt = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    if (is_xmbm.isEmpty())
        return;
    dw_master->trigger(QStringLiteral("ue_action_openedit"));
    lock({QStringLiteral("fds_fjh"), QStringLiteral("fds_fchm"), QStringLiteral("fds_dyhm"), QStringLiteral("fds_fclc"),
          QStringLiteral("fds_wylx")},
         false);
    dw_master->setItem(row, QStringLiteral("fds_xmbm"), is_xmbm);
    dw_master->setItem(row, QStringLiteral("fds_dlbm"), is_dlbm);
    dw_master->setItem(row, QStringLiteral("fdb_scbs"), 0);
    setMenuItem(QStringLiteral("m_operation_save"), true);
    if (!reloadPropertyTypes())
        ui::messageBox(gs_ts, kNoTypes);
}

int w_zl_fcwh::wf_pdfh(const QString &as_fjh)
{
    const int row = dw_master->getRow();
    if (row < 1)
        return 0;
    const QString project = dw_master->getItemString(row, QStringLiteral("fds_xmbm"));
    const QString code = dw_master->getItemString(row, QStringLiteral("fds_fcbm"));
    if (!code.isEmpty()) {
        const QVariant stored = sqlca().selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {code});
        if (!stored.isNull() && stored.toString().trimmed() == as_fjh)
            return 0;
    }
    return sqlca()
                   .selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where fds_fjh = ? and fdb_scbs = 0 and fds_xmbm = ?"),
                                {as_fjh, project})
                   .toLongLong() != 0
               ? 1
               : 0;
}

int w_zl_fcwh::typed(int row, const QString &column, const QString &data)
{
    // No room has a negative area: refused where it is typed, the cursor kept there.
    if (const QString refusal = negativeAreaRefusal(column, data); !refusal.isEmpty()) {
        stop(refusal);
        return 1;
    }
    if (column != u"fds_fjh")
        return 0;
    if (data.size() > kNumberWidth) {
        stop(kNumberTooLong);
        return 1;
    }
    if (wf_pdfh(data) != 1)
        return 0;
    ui::messageBox(gs_ts, kTaken);
    const QString code = dw_master->getItemString(row, QStringLiteral("fds_fcbm"));
    const QVariant stored = code.isEmpty() ? QVariant()
                                           : sqlca().selectValue(QStringLiteral("select fds_fjh from tb_zl_fczlb where fds_fcbm = ?"), {code});
    dw_master->setItem(row, QStringLiteral("fds_fjh"), stored.isNull() ? QString() : stored.toString().trimmed());
    // The operator types over the refused number at once.
    if (auto *edit = qobject_cast<QLineEdit *>(dw_master->editor()))
        edit->setSelection(0, 100);
    return 1;
}

QString w_zl_fcwh::automaticNumber(int row) const
{
    QString number = is_dldm;
    const QString unit = dw_master->getItemString(row, QStringLiteral("fds_dyhm"));
    const QString floor = dw_master->getItemString(row, QStringLiteral("fds_fclc"));
    const QString house = dw_master->getItemString(row, QStringLiteral("fds_fchm"));
    if (!unit.isEmpty())
        number += QLatin1Char('-') + unit;
    if (!floor.isEmpty())
        number += QLatin1Char('-') + floor;
    if (!house.isEmpty())
        number += QLatin1Char('0') + house;
    return number;
}

void w_zl_fcwh::save()
{
    message().ReturnValue = 1;
    if (dw_master->acceptText() != 1)
        return;
    const int row = dw_master->getRow();
    if (row < 1)
        return;
    const bool fresh = isNew(row);
    if (dw_master->getItemString(row, QStringLiteral("fds_wylx")).trimmed().isEmpty() && !reloadPropertyTypes()) {
        ui::messageBox(gs_ts, kNoTypes);
        return;
    }
    if (!f_check_required(dw_master))
        return;
    const QVariant typedNumber = dw_master->getItem(row, QStringLiteral("fds_fjh"));
    if (!typedNumber.isNull() && typedNumber.toString().isEmpty() && typedNumber.isValid()) {
        stop(QStringLiteral("房间号不能为空，请输入！"));
        dw_master->setColumn(QStringLiteral("fds_fjh"));
        dw_master->setFocus();
        return;
    }
    // Names the room keeps by name must fit whole; nothing is stored cut short.
    for (const auto &[column, width, text] : kNamedWidths)
        if (dw_master->getItemString(row, QString::fromLatin1(column)).size() > width) {
            stop(QString::fromUtf8(text));
            return;
        }
    QString number = dw_master->getItemString(row, QStringLiteral("fds_fjh"));
    if (fresh && number.isEmpty()) {
        number = automaticNumber(row);
        if (number.size() > kNumberWidth) {
            stop(QStringLiteral("系统自动生成的房间号超过15位，请指定房间号！"));
            return;
        }
        if (wf_pdfh(number) == 1) {
            stop(kTaken);
            return;
        }
        dw_master->setItem(row, QStringLiteral("fds_fjh"), number);
    }
    if (fresh) {
        dw_master->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
        dw_master->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    }
    // The shared area and its coefficient do not enter the fee amounts.
    bool areasChanged = false;
    const dw::DataStore *store = dw_master->dataStore();
    for (const char *area : kFeeAreas) {
        const QString column = QString::fromLatin1(area);
        const QVariant now = store->getItem(row, column);
        const QVariant before = store->getItem(row, column, dw::Buffer::Primary, true);
        if (now.isNull() != before.isNull()
            || (!now.isNull() && store->getItemNumber(row, column) != store->getItemNumber(row, column, dw::Buffer::Primary, true)))
            areasChanged = true;
    }
    areasChanged = areasChanged && !fresh;
    Transaction &t = sqlca();
    bool taken = false;
    bool typeGone = false;
    CodesUsedUp usedUp;
    QString code = dw_master->getItemString(row, QStringLiteral("fds_fcbm"));
    const QString project = dw_master->getItemString(row, QStringLiteral("fds_xmbm"));
    const int saved = saveRetrying(t, [&] {
        // Read again inside the save: another workstation may have taken the number meanwhile.
        taken = t.selectValue(QStringLiteral("select count(*) from tb_zl_fczlb where fds_fjh = ? and fdb_scbs = 0 "
                                             "and fds_xmbm = ? and fds_fcbm <> ?"),
                              {number, project, code.isEmpty() ? QStringLiteral(" ") : code})
                    .toLongLong() > 0;
        if (taken)
            return false;
        // The room's property type still there, held against its delete.
        if (const QString type = dw_master->getItemString(row, QStringLiteral("fds_wylx")).trimmed(); !type.isEmpty()) {
            const Parent p = holdParent(t, ParentRow{QStringLiteral("tb_zl_wylxb"), QStringLiteral("fds_lxbm = ?"), {type}});
            typeGone = p == Parent::Gone;
            if (p != Parent::Live)
                return false;
        }
        if (fresh) {
            // A room code is its building code and three digits.
            code = nextCode(t, prefixedSequence(QStringLiteral("tb_zl_fczlb"), QStringLiteral("fds_fcbm"), is_dlbm, 3,
                                                QStringLiteral("编码序号已超过3位，不能再生成新的编码！")),
                            usedUp);
            if (code.isNull() || dw_master->setItem(row, QStringLiteral("fds_fcbm"), code) != 1)
                return false;
        }
        if (dw_master->update(true, false) != 1)
            return false;
        return !areasChanged || wf_gsjs(code) == 1;
    });
    if (saved != 0) {
        if (fresh)
            dw_master->setItem(row, QStringLiteral("fds_fcbm"), QVariant());
        if (taken)
            stop(kTaken);
        else if (typeGone)
            stop(QStringLiteral("该物业类型已被其他操作员删除（或修改），不能保存！"));
        else if (!usedUp.tell()) {
            stop(fresh ? QStringLiteral("保存数据失败...!") : QStringLiteral("保存数据失败!"));
        }
        return;
    }
    dw_master->dataStore()->resetUpdate();
    dw_master->ib_need_save = false;
    message().ReturnValue = 0;
    setMenuItem(QStringLiteral("m_operation_save"), false);
    // Edit mode ends once: through the modify item when it shows edit mode, else directly.
    ui::MenuItem *modify = im_work ? im_work->find(QStringLiteral("m_operation_modify")) : nullptr;
    if (modify && modify->checked())
        modify->trigger(QStringLiteral("clicked"));
    else
        dw_master->trigger(QStringLiteral("ue_action_closeedit"));
    if (!fresh)
        ui::beep();

    // A save asked for on leaving runs while the tree already has the item chosen next as its
    // current one: the room's own item, or the one its adding began at, is worked on instead.
    long h = tv_1->findItem(ui::TreeNavigation::CurrentTreeItem);
    const ui::TreeViewItem item = uo_tree_jz::roomItem(code, number);
    ui::TreeViewItem at;
    if (fresh) {
        if (tv_1->getItem(m_addedAt, at) == 1)
            h = m_addedAt;
        else if (h < 1 || tv_1->getItem(h, at) != 1)
            return;
        if (treeItemKind(at.data) == u"房间")
            h = tv_1->findItem(ui::TreeNavigation::ParentTreeItem, h);
        h = tv_1->insertItemSort(h, item);
        tv_1->selectItem(h);
        return;
    }
    if (h > 0 && tv_1->getItem(h, at) == 1 && at.data == item.data) {
        tv_1->setItem(h, item);
        tv_1->selectItem(h);
    } else if (const long own = roomItem(tv_1->findItem(ui::TreeNavigation::RootTreeItem), code); own > 0) {
        tv_1->setItem(own, item);
    }
}

void w_zl_fcwh::wf_getysmc(ui::DwControl *as_dw)
{
    for (int n = 1; n <= 3; ++n) {
        const QVariant name = sqlca().selectValue(QStringLiteral("select fds_ysmc from tb_zl_ysdjb where fds_yszd = ?"),
                                                  {QStringLiteral("v_tb_zl_fczlpxb.fds_qtys%1").arg(n)});
        // A factor without a row or a name keeps its caption; a typed name is set as it is, never spliced.
        if (sqlca().SQLCode != 0 || name.isNull())
            continue;
        QString text = name.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        as_dw->setObjectProperty(QStringLiteral("fds_qtys%1_t").arg(n), QStringLiteral("Text"), text);
    }
}

void w_zl_fcwh::scopeQuery()
{
    keepToGrantedProjects(dw_master->istr_1, gs_czybm);
}

int w_zl_fcwh::wf_gsjs(const QString &as_fcbm)
{
    return f_gsjs_pending(QStringLiteral("fds_fcbm = ?"), {as_fcbm}, FailedCharge::Refuse);
}

long w_zl_fcwh::roomItem(long from, const QString &code) const
{
    const QString data = QStringLiteral("房间-") + code;
    for (long h = from; h > 0; h = tv_1->findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        if (tv_1->getItem(h, item) == 1 && item.data.toString() == data)
            return h;
        if (const long child = tv_1->findItem(ui::TreeNavigation::ChildTreeItem, h); child > 0)
            if (const long found = roomItem(child, code); found > 0)
                return found;
    }
    return 0;
}

void w_zl_fcwh::deleteRoom()
{
    const int row = dw_master->getRow();
    if (row < 1)
        return;
    const QString code = dw_master->getItemString(row, QStringLiteral("fds_fcbm")).trimmed();
    if (code.isEmpty())
        return;
    if (!dw_master->trigger(QStringLiteral("ue_isdel"), {code}).toBool()) {
        tellHeld(RoomHeld::Resident);
        return;
    }
    // A check that could not be read refuses the deletion rather than pass it.
    if (!tellHeld(roomHeld(sqlca(), code, false)))
        return;
    ui::beep();
    const QString number = dw_master->getItemString(row, QStringLiteral("fds_fjh")).trimmed();
    if (ui::messageBox(gs_ts, QStringLiteral("您确定要删除编号为“%1”的房间吗？").arg(number), ui::Icon::Question,
                       ui::Buttons::YesNo, 2) != 1)
        return;

    const QVariant live = dw_master->getItem(row, QStringLiteral("fdb_scbs"));
    const dw::ItemStatus markStatus = dw_master->dataStore()->getItemStatus(row, QStringLiteral("fdb_scbs"));
    const dw::ItemStatus rowStatus = dw_master->dataStore()->getItemStatus(row, 0);
    dw_master->setItem(row, QStringLiteral("fdb_scbs"), 1);
    Transaction &t = sqlca();
    // Counted again under the room's lock: a move-in or a charge written meanwhile keeps the room.
    RoomHeld held = RoomHeld::Failed;
    if (saveRetrying(t, [&] {
            held = roomHeld(t, code, true);
            return held == RoomHeld::Free && dw_master->update(true, false) == 1;
        })
        != 0) {
        // Told and taken back: the form keeps the room as it was, live.
        dw_master->setItem(row, QStringLiteral("fdb_scbs"), live);
        dw_master->dataStore()->setItemStatus(row, QStringLiteral("fdb_scbs"), dw::Buffer::Primary, markStatus);
        if (rowStatus == dw::ItemStatus::NotModified)
            dw_master->dataStore()->setItemStatus(row, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
        if (held == RoomHeld::Free || held == RoomHeld::Failed)
            ui::messageBox(gs_ts, kDeleteFailed, ui::Icon::StopSign);
        else
            tellHeld(held);
        return;
    }
    dw_master->dataStore()->resetUpdate();
    dw_master->ib_need_save = false;

    const long item = roomItem(tv_1->findItem(ui::TreeNavigation::RootTreeItem), code);
    if (item > 0)
        tv_1->deleteItem(item);
    dw_master->setRedraw(false);
    dw_master->reset();
    dw_master->insertRow(0);
    dw_master->setRow(1);
    dw_master->dataStore()->resetUpdate();
    dw_master->ib_need_save = false;
    for (const char *m : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        setMenuItem(QString::fromLatin1(m), false);
    dw_master->setRedraw(true);
    // The removed item reads as no known kind: no building stays chosen.
    tv_1->trigger(QStringLiteral("selectionchanged"), {-1, qlonglong(item > 0 ? item : 0)});
}

void w_zl_fcwh::drawings()
{
    const int row = dw_master->getRow();
    const QString code = row >= 1 ? dw_master->getItemString(row, QStringLiteral("fds_fcbm")).trimmed() : QString();
    if (code.isEmpty() || !windowProvided(QStringLiteral("w_zl_drawgl")))
        return;
    gstru_cs parm;
    parm.s[1] = code;
    parm.s[2] = QStringLiteral("房间图纸");
    parm.s[3] = QStringLiteral("房间号");
    ui::openWindow(QStringLiteral("w_zl_drawgl"), QVariant::fromValue(parm), this);
}

void w_zl_fcwh::facilities()
{
    if (is_fcbm.isEmpty()) {
        stop(kChooseRoom);
        return;
    }
    // Outside edit mode the facilities are only shown.
    ui::openWindow(QStringLiteral("w_zl_fsss"), dw_master->ib_allow_edit ? is_fcbm : is_fcbm + QLatin1Char('A'), this);
}

void w_zl_fcwh::prices()
{
    const int row = dw_master->getRow();
    const QString code = row >= 1 ? dw_master->getItemString(row, QStringLiteral("fds_fcbm")).trimmed() : QString();
    if (code.isEmpty()) {
        stop(kChooseRoom);
        return;
    }
    ui::openWindow(QStringLiteral("w_zl_fjcx"), code, this);
}

void w_zl_fcwh::numbers()
{
    if (is_dldm.isEmpty()) {
        stop(QStringLiteral("请选择要生成房号的大楼!"));
        tv_1->setFocus();
        return;
    }
    if (!windowProvided(QStringLiteral("w_zl_fhsc")))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_zl_fhsc"), is_dlbm, this);
    if (!message().StringParm.isEmpty())
        trigger(QStringLiteral("ue_action_refresh"));
}

void w_zl_fcwh::opened()
{
    m_module = gs_mk_id;
    if (gs_czybm != SuperUserCode) {
        f_power_set(im_work, m_module);
        wf_power_set();
    }
    if (im_work) {
        if (ui::MenuItem *i = im_work->find(QStringLiteral("m_operation_addcopy"))) {
            i->setToolbarItemVisible(false);
            i->setVisible(false);
        }
        if (ui::MenuItem *i = im_work->find(QStringLiteral("m_operation_reselectrow"))) {
            i->setVisible(false);
            i->setToolbarItemVisible(false);
        }
    }
    loadDropDowns();
    wf_getysmc(dw_master);
    scopeQuery();
    dw_master->insertRow(0);
    dw_master->setRow(1);
    dw_master->dataStore()->resetUpdate();
    dw_master->setEditMode(false);
    showEditButton();
}

void w_zl_fcwh::showEditButton()
{
    // "定价因素..." works only while the room is edited: it looks it.
    dw_master->modify(QStringLiteral("djys.enabled='%1'").arg(dw_master->ib_allow_edit ? 1 : 0));
}

void w_zl_fcwh::loadDropDowns()
{
    dw::DataStore *child = nullptr;
    // gs_sqxm is the same list as the operator's grants; bound here rather than spliced.
    const BoundCondition granted = projectScope(QStringLiteral("fds_xmbm"), gs_czybm);
    for (const char *column : {"fds_xmbm", "fds_dlbm"})
        if (dw_master->dataStore()->getChild(QString::fromLatin1(column), child) == 1) {
            child->setTransObject(&sqlca());
            gf_setwhere(child, granted.sql, granted.values);
        }
    reloadPropertyTypes();
    for (const auto &[column, category] : kDictionaries)
        if (dw_master->dataStore()->getChild(QString::fromLatin1(column), child) == 1) {
            child->setTransObject(&sqlca());
            child->retrieve({QString::fromLatin1(category)});
        }
}

bool w_zl_fcwh::reloadPropertyTypes()
{
    dw::DataStore *child = nullptr;
    if (dw_master->dataStore()->getChild(QStringLiteral("fds_wylx"), child) != 1 || !child)
        return false;
    child->setTransObject(&sqlca());
    child->retrieve();
    return child->rowCount() > 0;
}

void w_zl_fcwh::wf_power_set()
{
    for (QWidget *cb : {static_cast<QWidget *>(cb_1), static_cast<QWidget *>(cb_8)})
        bindRight(cb, QStringLiteral("01_02_08"));
    for (QWidget *cb : {static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_99)})
        bindRight(cb, QStringLiteral("01_02_09"));
    bindRight(cb_3, QStringLiteral("01_02_10"));
}

void w_zl_fcwh::setMenuItem(const QString &name, bool enabled)
{
    if (!im_work)
        return;
    if (ui::MenuItem *i = im_work->find(name))
        i->setEnabled(enabled);
}

void w_zl_fcwh::enableByRight(const QString &name)
{
    // A choice enables an item only where the operator's rights allow it.
    ui::MenuItem *item = im_work ? im_work->find(name) : nullptr;
    if (!item)
        return;
    if (gs_czybm == SuperUserCode || item->tag().isEmpty() || f_power_cb(m_module + QLatin1Char('_') + item->tag()))
        item->setEnabled(true);
}

void w_zl_fcwh::ue_zt(bool ab_zt)
{
    const int row = dw_master->getRow();
    const QString number = row >= 1 ? dw_master->getItemString(row, QStringLiteral("fds_fjh")) : QString();
    setMenuItem(QStringLiteral("m_operation_add"), ab_zt);
    if (!number.isEmpty())
        return;
    for (const char *m : {"m_operation_save", "m_operation_modify", "m_operation_del"})
        setMenuItem(QString::fromLatin1(m), ab_zt);
}

void w_zl_fcwh::lookUpBuilding()
{
    const QVariant code = sqlca().selectValue(
        QStringLiteral("select fds_dldm from tb_zl_dlb where fds_dlbm = ? and fdb_scbs = 0"), {is_dlbm});
    if (code.isValid() && !code.isNull())
        is_dldm = code.toString().trimmed();
}

void w_zl_fcwh::itemChosen(long handle)
{
    if (handle < 1)
        return;
    ui::TreeViewItem item;
    const bool read = tv_1->getItem(handle, item) == 1;
    const QString kind = read ? treeItemKind(item.data) : QString();
    const QString code = read ? treeItemCode(item.data) : QString();
    if (kind == u"根结") {
        tv_1->trigger(QStringLiteral("ue_zt"), {false});
    } else if (kind == u"项目") {
        is_xmbm = code;
        cb_1->setEnabled(false);
        is_dlbm.clear();
        tv_1->trigger(QStringLiteral("ue_zt"), {false});
    } else if (kind == u"大楼") {
        is_dlbm = code;
        lookUpBuilding();
        is_xmbm = is_dlbm.left(6);
        cb_1->setEnabled(true);
        enableByRight(QStringLiteral("m_operation_add"));
    } else if (kind == u"房间") {
        is_fcbm = code;
        is_dlbm = is_fcbm.left(9);
        is_xmbm = is_dlbm.left(6);
        lookUpBuilding();
        // Running through rooms with the arrow keys loads the form once, when the key is released.
        if (tv_1->arrowKeyHeld()) {
            tv_1->ib_select = true;
            return;
        }
        dw_master->setRedraw(false);
        f_setwhere(dw_master, QStringLiteral("fds_fcbm = ?"), {is_fcbm});
        dw_master->setRedraw(true);
        enableByRight(QStringLiteral("m_operation_add"));
    } else {
        cb_1->setEnabled(false);
        is_dlbm.clear();
        tv_1->trigger(QStringLiteral("ue_zt"), {false});
    }
}

int w_zl_fcwh::leaveItem(long oldhandle, long newhandle)
{
    if (oldhandle == newhandle || oldhandle == -1)
        return 0;
    // No keeps the typing on screen: a room chosen next is read over it.
    return leaveChangedForm(this, dw_master, LeftUnsaved::KeptShown);
}

VQ_REGISTER_WINDOW(w_zl_fcwh);

} // namespace vq
