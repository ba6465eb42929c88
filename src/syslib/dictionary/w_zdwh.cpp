#include "syslib/dictionary/w_zdwh.h"

#include "main/kit/save_question.h"

#include "fun/forms/f_check_required.h"
#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/core/Text.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/CommandGate.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

const QString kName = QStringLiteral("fds_sjmc");
const QString kCode = QStringLiteral("fds_zdbm");

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isNewRow(dw::DataStore &list, int row)
{
    const dw::ItemStatus s = list.getItemStatus(row, 0);
    return s == dw::ItemStatus::New || s == dw::ItemStatus::NewModified;
}

} // namespace

w_zdwh::w_zdwh() : ui::wroot_sheet(QStringLiteral("w_zdwh"), ui::WindowType::Response)
{
    setMenuClassName(QString());
    setTitle(QStringLiteral("字典维护"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(1810, 1268);
    setFixedSize(size());

    ddlb_1 = new ui::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->setPosition(40, 36, 300, 84);
    ddlb_1->setItems({QStringLiteral("名称"), QStringLiteral("助记码")});
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("包含:"));
    st_1->setPosition(360, 48, 150, 64);
    st_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(520, 36, 800, 84);
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("查找(&F)"));
    cb_5->setPosition(1380, 32, 340, 92);
    cb_5->setDefaultButton(true);

    gb_1 = new ui::GroupBox(this, QStringLiteral("gb_1"), QStringLiteral("字典项目"));
    gb_1->setPosition(30, 140, 1740, 940);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setGeometry(ui::units::toPixels(60, 230, 1680, 820));
    dw_1->setDataObject(QStringLiteral("d_xtzdwh1"));

    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("新增(&A)"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("删除(&D)"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("保存(&S)"));
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("关闭(&C)"));
    int x = 300;
    for (ui::CommandButton *b : {cb_1, cb_2, cb_3, cb_4}) {
        b->setPosition(x, 1110, 320, 96);
        x += 370;
    }

    dw_1->declare(QStringLiteral("ue_processenter"));
    dw_1->on(QStringLiteral("enter"), [this] { return dw_1->trigger(QStringLiteral("ue_processenter")); });
    dw_1->on(QStringLiteral("ue_processenter"), [this] {
        dw_1->pressKey(Qt::Key_Tab);
        return 1;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    // The save and the delete tell their own outcome.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });

    cb_1->on(QStringLiteral("clicked"), [this] { add(); });
    cb_2->on(QStringLiteral("clicked"), [this] { remove(); });
    // The save's right (the type tree's 数据存盘) is read at the write, whoever starts it.
    cb_3->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_4->on(QStringLiteral("clicked"), [this] { closeAsking(); });
    // The Yes of the close box's question stores through the same save; what it leaves unstored keeps the window.
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    declareSave(this, {.right = SaveRight::openerOperation("02")});
    cb_5->on(QStringLiteral("clicked"), [this] { search(); });

    replace(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        dw_1->setTransObject(&sqlca());
        is_fds_bm = message().StringParm;
        f_setwhere(dw_1, QStringLiteral("fds_bm = ?"), {is_fds_bm});
        // Facility rows keep these names in a 20-character field.
        if (is_fds_bm == u"004")
            dw_1->modify(QStringLiteral("fds_sjmc.edit.limit=20"));
        ddlb_1->selectItem(1);
    });
}

void w_zdwh::editName(int row)
{
    dw_1->setFocus();
    dw_1->setRow(row);
    dw_1->setColumn(kName);
}

void w_zdwh::add()
{
    addEntry(dw_1, is_fds_bm, gs_ywdbm);
}

bool w_zdwh::addEntry(ui::DwControl *list, const QString &as_fds_bm, const QString &as_ywdbm)
{
    const int row = list->insertRow(0);
    if (row < 1) {
        ui::messageBox(gs_ts, QStringLiteral("插入失败"));
        return false;
    }
    list->scrollToRow(row);
    list->setRow(row);
    list->setItem(row, QStringLiteral("fds_bm"), as_fds_bm);
    list->setItem(row, QStringLiteral("fdb_csbs"), 0);
    list->setItem(row, QStringLiteral("fdb_scbs"), 0);
    if (!as_ywdbm.isEmpty())
        list->setItem(row, QStringLiteral("fds_ywdbm"), as_ywdbm);
    list->setFocus();
    list->setColumn(kName);
    return true;
}

int w_zdwh::wf_sjmc()
{
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    const int rows = ds->rowCount();
    for (int x = 1; x <= rows; ++x) {
        const QVariant a = ds->getItem(x, kName);
        if (isNull(a))
            continue;
        for (int y = 1; y <= rows; ++y) {
            const QVariant b = ds->getItem(y, kName);
            if (y == x || isNull(b) || text::trim(a.toString()) != text::trim(b.toString()))
                continue;
            ui::messageBox(gs_ts, QStringLiteral("名称不能重复!"));
            editName(y);
            return 0;
        }
    }
    return 1;
}

void w_zdwh::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->rowCount() == 0)
        return;
    dw_1->acceptText();
    const bool required = f_check_required(dw_1);
    for (int row = 1; row <= ds->rowCount(); ++row) {
        const QVariant name = ds->getItem(row, kName);
        if (isNull(name) || !name.toString().isEmpty())
            continue;
        dw_1->setRow(row);
        ds->setItem(row, kName, QStringLiteral(""));
        editName(row);
        ui::messageBox(gs_ts, QStringLiteral("名称不能为空!"));
        return;
    }
    const int current = dw_1->getRow();
    if (current > 0) {
        const QVariant name = ds->getItem(current, kName);
        if (!isNull(name) && text::trim(name.toString()).isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("名称不能为空!"));
            ds->setItem(current, kName, QStringLiteral(""));
            editName(current);
            return;
        }
    }
    if (wf_sjmc() == 0 || !required || ds->modifiedCount() == 0)
        return;
    if (saveEntries(*ds, sqlca(), is_fds_bm, gs_ywdbm) == 1)
        ui::messageBox(gs_ts, QStringLiteral("保存成功!"));
    else
        ui::messageBox(gs_ts, QStringLiteral("保存失败!"));
    dw_1->viewport()->update();
}

QString w_zdwh::wf_fds_zdbm_max(Transaction &trans, CodesUsedUp &usedUp, const QString &as_fds_bm, const QString &as_ywdbm,
                                const QString &as_fds_zdbm)
{
    const QString prefix = text::right(as_ywdbm, 1) + text::right(as_fds_bm, 2);
    const QString full = QStringLiteral("编码序号已超过3位，不能再生成新的编码！");
    const QString previous = text::right(text::trim(as_fds_zdbm), 3);
    if (!previous.isEmpty()) {
        const QString next = zeroPadded(QString::number(previous.toLongLong() + 1), 3);
        if (next.size() > 3) {
            usedUp.message = full;
            return QString();
        }
        return prefix + next;
    }
    const QString code = nextCode(trans, prefixedSequence(QStringLiteral("tb_gy_xtzdwh"), kCode, prefix, 3, full), usedUp);
    // Without an entry under the prefix the sequence counts on from 1: the first code ends in 002.
    return code == prefix + QStringLiteral("001") ? prefix + QStringLiteral("002") : code;
}

int w_zdwh::saveEntries(dw::DataStore &list, Transaction &trans, const QString &as_fds_bm, const QString &as_ywdbm)
{
    QVector<int> drawn;
    for (int row = 1; row <= list.rowCount(); ++row)
        if (isNewRow(list, row) && text::trim(list.getItemString(row, kCode)).isEmpty())
            drawn << row;
    CodesUsedUp usedUp;
    const int saved = saveRetrying(trans, [&] {
        QString code;
        for (int row : std::as_const(drawn)) {
            code = wf_fds_zdbm_max(trans, usedUp, as_fds_bm, as_ywdbm, code);
            if (code.isNull() || list.setItem(row, kCode, code) != 1)
                return false;
        }
        return list.update(true, false) == 1;
    });
    if (saved == 0) {
        list.resetUpdate();
        return 1;
    }
    usedUp.tell();
    // Codes are drawn again by the next save.
    for (int row : std::as_const(drawn))
        list.setItem(row, kCode, QVariant());
    return -1;
}

int w_zdwh::wf_fds_zdbm_del(const QString &as_fds_zdbm)
{
    Transaction &t = sqlca();
    const QVariant initial =
        t.selectValue(QStringLiteral("select count(*) from tb_gy_xtzdwh where fds_zdbm = ? and fdb_csbs = 1"), {as_fds_zdbm});
    if (t.SQLCode == 0 && initial.toLongLong() > 0)
        return 3;
    // A retried save: a record being written under the entry meanwhile meets its tie.
    if (t.SQLCode == 0 && saveRetrying(t, [&] {
            return t.execute(QStringLiteral("update tb_gy_xtzdwh set fdb_scbs = 1 where fds_zdbm = ? and fdb_scbs = 0"), {as_fds_zdbm}) == 0;
        }) == 0)
        return 1;
    return 0;
}

void w_zdwh::remove()
{
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("你确实要删除吗?是/否?"), ui::Icon::Question, ui::Buttons::YesNo) != 1)
        return;
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    switch (wf_fds_zdbm_del(dw_1->dataStore()->getItemString(row, kCode))) {
    case 1:
        ui::messageBox(gs_ts, QStringLiteral("删除成功!"));
        // The mark is on record: the row only leaves the list, no later save deletes it.
        if (dw_1->dataStore()->rowsDiscard(row, row, dw::Buffer::Primary) != 1)
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        dw_1->viewport()->update();
        break;
    case 3:
        ui::messageBox(gs_ts, QStringLiteral("此数据是初始数据不能删除!"));
        break;
    default:
        ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        break;
    }
}

void w_zdwh::search()
{
    const QString typed = text::trim(sle_1->text());
    if (typed.isEmpty()) {
        f_setwhere(dw_1, QStringLiteral("fds_bm = ?"), {is_fds_bm});
    } else {
        const BoundCondition contains = containsLiteral(ddlb_1->text() == u"名称" ? kName : QStringLiteral("fds_zjm"), typed);
        f_setwhere(dw_1, QStringLiteral("fds_bm = ? and ") + contains.sql, QVariantList{is_fds_bm} + contains.values);
    }
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
    else
        sle_1->setFocus();
}

void w_zdwh::closeAsking()
{
    // One command with the close it starts: its own question is the close's, which asks nothing more.
    ui::CommandScope command(this, ui::GatedCommand::Close);
    if (!command.accept())
        return;
    if (dw_1->dataStore()->modifiedCount() == 0) {
        close();
        return;
    }
    if (ui::messageBox(gs_ts, QStringLiteral("数据已经发生改变你要保存吗？"), ui::Icon::Question, ui::Buttons::YesNo) == 1)
        runDeclaredSave(this);
    else
        close();
}

VQ_REGISTER_WINDOW(w_zdwh);

} // namespace vq
