#include "finlib/fees/w_cw_qtsfxm.h"

#include "main/kit/save_question.h"

#include "fun/transactions/begin_trans.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/transactions/f_getrownum.h"
#include "fun/transactions/numbering.h"
#include "fun/transactions/parent_tie.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_cw_qtsfxm::w_cw_qtsfxm() : ui::wroot_response(QStringLiteral("w_cw_qtsfxm"))
{
    setTitle(QStringLiteral("收费项目维护"));
    setSize(2050, 1300);
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(27, 24, 1990, 1080);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("收费项目定制"));
    tabpage_1->setPictureName(QStringLiteral("ArrangeTables!"));
    tab_1->openTab(tabpage_1);
    tab_1->selectTab(1);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_cw_qtsfxm"));
    dw_1->setGeometry(ui::units::toPixels(50, 148, 1940, 930));
    dw_1->raise();
    struct Button { ui::CommandButton **button; const char *name; QString text; };
    const Button buttons[] = {
        {&cb_4, "cb_4", QStringLiteral("新增(&A)")}, {&cb_3, "cb_3", QStringLiteral("删除(&D)")},
        {&cb_1, "cb_1", QStringLiteral("保存(&S)")}, {&cb_2, "cb_2", QStringLiteral("关闭(&C)")},
    };
    int x = 800;
    for (const Button &b : buttons) {
        *b.button = new ui::CommandButton(this, QString::fromLatin1(b.name), b.text);
        (*b.button)->setPosition(x, 1140, 280, 84);
        x += 300;
    }

    on(QStringLiteral("open"), [this] {
        const QString parm = message().StringParm;
        is_lx = parm.left(2);
        is_table = parm.mid(2);
        setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
        dw_1->setTransObject(&sqlca());
        f_setwhere(dw_1, QStringLiteral("fds_fylx = ?"), {is_lx});
        f_center(this);
    });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        if (a.value(0).toInt() > 0 && a.value(1).toString() == QLatin1String("fds_ejfymc")
            && a.value(2).toString().trimmed().isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请输入费用名称"));
            return 1;
        }
        return 0;
    });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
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
    // Items are added under the opener's 增加记录; the paid services' other-fee button carries a
    // right of its own, in its repair mode too.
    declareSave(this, {.right = SaveRight::from([this] {
                           const QString add = SaveRight::openerOperation("03").of(this);
                           return add.startsWith(QLatin1String("06_08_")) || add.startsWith(QLatin1String("06_15_"))
                                      ? QStringLiteral("06_08_10")
                                      : add;
                       })});
}

void w_cw_qtsfxm::add()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int n = ds->rowCount();
    int row = n;
    if (n < 1 || !ds->getItemString(n, QStringLiteral("fds_ejfymc")).isEmpty())
        row = dw_1->insertRow(0);
    if (row < 1)
        return;
    ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    ds->setItem(row, QStringLiteral("fdb_scbs"), 0);
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_ejfymc"));
}

void w_cw_qtsfxm::del()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    auto confirmed = [] {
        return ui::messageBox(gs_ts, QStringLiteral("真的要删除吗?"), ui::Icon::Question, ui::Buttons::YesNo) == 1;
    };
    const dw::ItemStatus st = ds->getItemStatus(row, 0);
    if (st == dw::ItemStatus::New || st == dw::ItemStatus::NewModified) {
        if (!confirmed())
            return;
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        ui::beep();
        return;
    }
    const QString code = ds->getItemString(row, QStringLiteral("fds_ejfybm"));
    // A use that cannot be counted keeps the item as a use would.
    const int uses = is_table.isEmpty() ? 0 : f_getrownum(is_table, code);
    if (uses != 0) {
        ui::messageBox(gs_ts, uses > 0 ? QStringLiteral("该费用已被使用，不能删除!") : QStringLiteral("删除数据失败!"));
        return;
    }
    if (!confirmed())
        return;
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    // Counted again under the fee's lock: a row saved with it meanwhile holds it.
    Transaction &t = sqlca();
    long long used = 0;
    if (saveRetrying(t, [&] {
            used = 0;
            if (lockParent(t, ParentRow{QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm = ?"), {code}}) == Parent::Failed)
                return false;
            if (!is_table.isEmpty() && (used = f_getrownum(is_table, code)) != 0)
                return false;
            return t.execute(QStringLiteral("update tb_zl_qtsfxmb set fdb_scbs = 1 where fds_ejfybm = ?"), {code}) == 0;
        })
        == 0) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        ui::beep();
        return;
    }
    ui::messageBox(gs_ts, used > 0 ? QStringLiteral("该费用已被使用，不能删除!") : QStringLiteral("删除数据失败!"));
}

void w_cw_qtsfxm::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (ds->modifiedCount() < 1 || ds->rowCount() < 1)
        return;
    if (!f_check_required(dw_1))
        return;
    if (gf_check_mult(dw_1, QStringLiteral("fds_ejfymc")) == -1)
        return;
    // A name of blanks only is no name, however it got into the row.
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->getItemString(r, QStringLiteral("fds_ejfymc")).trimmed().isEmpty()) {
            ui::messageBox(gs_ts, QStringLiteral("请输入费用名称"));
            dw_1->scrollToRow(r);
            dw_1->setRow(r);
            dw_1->setColumn(QStringLiteral("fds_ejfymc"));
            return;
        }
    }
    begin_trans();
    const QString prefix = QStringLiteral("Q") + gs_ywdbm;
    const QVariant highest = sqlca().selectValue(
        QStringLiteral("select max(substr(fds_ejfybm, 5, 5)) from tb_zl_qtsfxmb where substr(fds_ejfybm, 1, 4) = ?"), {prefix});
    bool ok = sqlca().SQLCode != -1;
    long long k = highest.isNull() ? 0 : highest.toString().trimmed().toLongLong();
    for (int r = 1; ok && r <= ds->rowCount(); ++r) {
        if (ds->getItemStatus(r, 0) != dw::ItemStatus::NewModified)
            continue;
        if (++k > 99999) {   // the prefix is used up: nothing is stored
            ok = false;
            break;
        }
        ds->setItem(r, QStringLiteral("fds_ejfybm"), prefix + QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')));
        ds->setItem(r, QStringLiteral("fdb_csbs"), 0);
        ds->setItem(r, QStringLiteral("fds_fylx"), is_lx);
        ds->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
    }
    if (ok && dw_1->update(true, false) == 1) {
        commit_trans();
        ds->resetUpdate();
        ui::beep();
        return;
    }
    rollback_trans();
    ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("数据保存失败!"));
}

VQ_REGISTER_WINDOW(w_cw_qtsfxm);

} // namespace vq
