#include "finlib/fees/w_xs_yjfywh.h"

#include "finlib/fees/w_cw_edit.h"

#include "main/kit/save_question.h"

#include "fun/transactions/begin_trans.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

namespace {

const QString kName = QStringLiteral("fds_yjfymc");
const QString kCode = QStringLiteral("fds_yjfybm");

bool isNewRow(dw::DataStore *ds, int row)
{
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    return st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified;
}

bool confirmDelete()
{
    return ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 1;
}

} // namespace

w_xs_yjfywh::w_xs_yjfywh() : ui::wroot_response(QStringLiteral("w_xs_yjfywh"))
{
    setTitle(QStringLiteral("费用类别维护"));
    setSize(1500, 1300);
    setFont(QFont(QStringLiteral("宋体"), 9));
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(30, 20, 1430, 1060);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("费用类别维护"));
    tabpage_1->setPictureName(QStringLiteral("ArrangeTables!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_datawindow(tabpage_1, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 1370, 920);
    dw_1->setDataObject(QStringLiteral("d_zl_yjfywh"));

    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("新增(&A)"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("删除(&D)"));
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("保存(&S)"));
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    int x = 130;
    for (ui::CommandButton *b : {cb_4, cb_3, cb_1, cb_2}) {
        b->setPosition(x, 1120, 280, 92);
        x += 320;
    }

    on(QStringLiteral("open"), [this] {
        setIcon(QStringLiteral("bmp\\vq2.ico"));
        f_center(this);
        dw_1->retrieve();
    });
    cb_4->on(QStringLiteral("clicked"), [this] { add(); });
    cb_3->on(QStringLiteral("clicked"), [this] { del(); });
    // The right is read at the write; with nothing typed there is none, and nothing is told.
    cb_1->on(QStringLiteral("clicked"), [this] {
        dw_1->acceptText();
        if (dw_1->dataStore()->modifiedCount() > 0)
            runDeclaredSave(this);
    });
    cb_2->on(QStringLiteral("clicked"), [this] { close(); });
    // The close's question over typed rows saves through the window's own save.
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    // The categories are kept for the fee item editor's entry: under the operation it does.
    declareSave(this, {.right = SaveRight::openerAddOrChange([this] {
                           const auto *editor = dynamic_cast<const w_cw_edit *>(openerOf(this));
                           return !editor || editor->adding();
                       })});
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
}

void w_xs_yjfywh::add()
{
    dw_1->acceptText();
    const int n = dw_1->rowCount();
    int row = n;
    // A last row still without a name is taken again rather than a second empty one added.
    if (n < 1 || !dw_1->dataStore()->getItemString(n, kName).isEmpty())
        row = dw_1->insertRow(0);
    if (row < 1)
        return;
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    dw_1->setFocus();
}

void w_xs_yjfywh::del()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (isNewRow(ds, row)) {
        if (!confirmDelete())
            return;
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        ui::beep();
        return;
    }
    const QString code = ds->getItemString(row, kCode);
    Transaction &t = sqlca();
    QVariantList found;
    const int checked = t.selectInto(
        QStringLiteral("select fds_yjfybm from tb_zl_ejfyb where trim(fds_yjfybm) = trim(?) and fdb_scbs = 0"), {code}, found);
    // A check that cannot be read refuses: the category may still carry live items.
    if (checked < 0) {
        ui::messageBox(gs_ts, QStringLiteral("删除数据失败!"));
        return;
    }
    if (checked == 0 && !found.isEmpty()) {
        ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("该信息有相关子信息,不能删除!"));
        return;
    }
    if (!confirmDelete())
        return;
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    // Counted again under the category's lock: an item saved under it meanwhile holds it.
    long long items = -1;
    if (saveRetrying(t, [&] {
            items = lockAndCount(t, ParentRow{QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm = ?"), {code}},
                                 QStringLiteral("select count(*) from tb_zl_ejfyb where trim(fds_yjfybm) = trim(?) and fdb_scbs = 0"), {code});
            return items == 0 && t.execute(QStringLiteral("update tb_zl_yjfyb set fdb_scbs = 1 where trim(fds_yjfybm) = trim(?)"), {code}) == 0;
        })
        != 0) {
        if (items > 0)
            ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("该信息有相关子信息,不能删除!"));
        else
            ui::messageBox(gs_ts, QStringLiteral("删除数据失败!"));
        return;
    }
    // Out of the buffers too, so that no later save writes a delete for it.
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    ui::beep();
}

void w_xs_yjfywh::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (ds->modifiedCount() < 1 || dw_1->rowCount() < 1)
        return;
    if (!f_check_required(dw_1))
        return;
    if (gf_check_mult(dw_1, kName) == -1)
        return;
    Transaction &t = sqlca();
    begin_trans();
    bool ok = t.SQLCode == 0;
    // The highest code of this business point, deleted ones included; the new rows follow it in
    // grid order.
    QString code;
    CodesUsedUp usedUp;
    for (int row = 1; ok && row <= ds->rowCount(); ++row) {
        if (ds->getItemStatus(row, 0) != dw::ItemStatus::NewModified)
            continue;
        if (code.isEmpty()) {
            code = nextCode(t, prefixedSequence(QStringLiteral("tb_zl_yjfyb"), kCode, gs_ywdbm, 3, QStringLiteral("数据保存失败!")),
                            usedUp);
            // A full prefix is told once the transaction has ended.
            if (usedUp) {
                rollback_trans();
                usedUp.tell();
                return;
            }
        } else {
            const int k = code.right(3).toInt() + 1;
            code = k > 999 ? QString() : gs_ywdbm + zeroPadded(QString::number(k), 3);
        }
        ok = !code.isEmpty();
        if (!ok)
            break;
        ds->setItem(row, kCode, code);
        ds->setItem(row, QStringLiteral("fdb_csbs"), 0);
        ds->setItem(row, QStringLiteral("fdb_scbs"), 0);
    }
    if (ok && ds->update(true, false) == 1) {
        commit_trans();
        if (t.SQLCode == 0) {
            ui::beep();
            dw_1->retrieve();
            return;
        }
    }
    rollback_trans();
    ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("数据保存失败!"));
}

VQ_REGISTER_WINDOW(w_xs_yjfywh);

} // namespace vq
