#include "carelib/services/w_gz_fwxm.h"

#include "carelib/services/service_common.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/forms/f_check_required.h"
#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "fun/transactions/begin_trans.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

using namespace service;

w_gz_fwxm::w_gz_fwxm() : ui::wroot_sheet(QStringLiteral("w_gz_fwxm"), ui::WindowType::Response)
{
    setTitle(QStringLiteral("收费项目维护"));
    setSize(2240, 1480);
    setMenuClassName(QString());
    tab_1 = new ui::Tab(this, QStringLiteral("tab_1"));
    tab_1->setPosition(27, 20, 2167, 1180);
    tabpage_1 = new ui::UserObject(tab_1, QStringLiteral("tabpage_1"));
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tabpage_1->setText(QStringLiteral("服务项目维护"));
    tabpage_1->setPictureName(QStringLiteral("ArrangeTables!"));
    tab_1->openTab(tabpage_1);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("d_fw_fwxmwh"));
    dw_1->setGeometry(ui::units::toPixels(55, 130, 2112, 1050));
    dw_1->raise();
    struct Button { ui::CommandButton **button; const char *name; const char *text; };
    const Button buttons[] = {{&cb_4, "cb_4", "新增(&A)"}, {&cb_3, "cb_3", "删除(&D)"}, {&cb_1, "cb_1", "保存(&S)"},
                              {&cb_5, "cb_5", "确定(&Y)"}, {&cb_2, "cb_2", "关闭(&C)"}};
    int x = 530;
    for (const Button &b : buttons) {
        *b.button = new ui::CommandButton(this, QString::fromLatin1(b.name), QString::fromUtf8(b.text));
        (*b.button)->setPosition(x, 1240, 302, 96);
        x += 330;
    }
    cb_5->setEnabled(false);
    cb_4->on(QStringLiteral("clicked"), [this] { add(); });
    cb_3->on(QStringLiteral("clicked"), [this] { remove(); });
    cb_1->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_5->on(QStringLiteral("clicked"), [this] { pick(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    // The question over typed items at the close saves through the window's own save.
    on(QStringLiteral("ue_action_save"), [this] { save(); });
    // The catalogue it keeps prices the work items of the request its opener holds: stored under
    // that sheet's 数据存盘 right.
    declareSave(this, {.right = SaveRight::openerOperation("02")});
    typedWorkOptOut(cb_3, "删除 takes the current row away, a new one not yet saved included: the drop the operator asks for");
    dw_1->on(QStringLiteral("clicked"), [this](const QVariantList &a) {
        if (a.value(2).toInt() > 0)
            dw_1->setRow(a.value(2).toInt());
        return 0;
    });
    dw_1->on(QStringLiteral("retrieveend"), [this] { cb_5->setEnabled(dw_1->rowCount() > 0); });
    dw_1->replace(QStringLiteral("itemerror"), [] { return 1; });
    dw_1->on(QStringLiteral("dberror"), [this] { return m_saving ? 1 : 0; });
    replace(QStringLiteral("open"), [this] {
        const QString number = message().StringParm;
        if (number.isEmpty())
            f_setwhere(dw_1, QString());
        else
            f_setwhere(dw_1, QStringLiteral("fds_xmbh = ?"), {number});
        f_center(this);
    });
}

void w_gz_fwxm::add()
{
    int n = dw_1->rowCount();
    if (n < 1 || !dw_1->getItemString(n, QStringLiteral("fds_xmmc")).isEmpty())
        n = dw_1->insertRow(0);
    dw_1->scrollToRow(n);
    dw_1->setRow(n);
    dw_1->setFocus();
    dw_1->setColumn(QStringLiteral("fds_xmbh"));
}

void w_gz_fwxm::remove()
{
    dw::DataStore *ds = dw_1->dataStore();
    const int row = dw_1->getRow();
    if (row < 1)
        return;
    if (isNewRow(ds, row)) {
        ds->rowsDiscard(row, row, dw::Buffer::Primary);
        return;
    }
    // Read at the write, as the save reads it.
    if (!saveRightHeld(this))
        return;
    begin_trans();
    sqlca().execute(QStringLiteral("delete from tb_fw_fwxmwhb where fds_xmbm = ?"), {ds->getItemString(row, QStringLiteral("fds_xmbm"))});
    if (sqlca().SQLCode == 0)
        commit_trans();
    if (sqlca().SQLCode != 0) {
        rollback_trans();
        return say(QStringLiteral("删除数据失败!"));
    }
    ds->rowsDiscard(row, row, dw::Buffer::Primary);
    ui::beep();
}

void w_gz_fwxm::save()
{
    dw::DataStore *ds = dw_1->dataStore();
    dw_1->acceptText();
    if (ds->modifiedCount() == 0 || ds->rowCount() == 0)
        return;
    struct Required { const char *expression; const char *message; const char *column; };
    for (const Required &r : {Required{"fds_xmbh = '' OR IsNull(fds_xmbh)", "请输入项目编号!", "fds_xmbh"},
                              Required{"fds_xmmc = '' OR IsNull(fds_xmmc)", "请输入项目名称!", "fds_xmmc"}}) {
        const int at = ds->find(QString::fromLatin1(r.expression), 1, ds->rowCount());
        if (at > 0) {
            say(QString::fromUtf8(r.message));
            dw_1->setFocus();
            dw_1->setRow(at);
            dw_1->setColumn(QString::fromLatin1(r.column));
            return;
        }
    }
    if (gf_check_mult(dw_1, QStringLiteral("fds_xmbh")) == -1 || gf_check_mult(dw_1, QStringLiteral("fds_xmmc")) == -1)
        return;
    CodesUsedUp usedUp;
    auto attempt = [&]() -> bool {
        CodeRun codes(prefixedSequence(QStringLiteral("tb_fw_fwxmwhb"), QStringLiteral("fds_xmbm"), gs_ywdbm, 3,
                                       QStringLiteral("编码已用完，不能再增加记录！")));
        for (int row = 1; row <= ds->rowCount(); ++row) {
            if (ds->getItemStatus(row, 0) != dw::ItemStatus::NewModified)
                continue;
            const QString code = codes.next(usedUp);
            if (code.isNull())
                return false;
            ds->setItem(row, QStringLiteral("fds_xmbm"), code);
            ds->setItem(row, QStringLiteral("fds_czybm"), gs_czybm);
            ds->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        }
        return ds->update(true, false) == 1;
    };
    m_saving = true;
    const int rc = saveRetrying(sqlca(), attempt);
    m_saving = false;
    if (rc != 0) {
        if (!usedUp.tell())
            ui::messageBox(QStringLiteral("信息提示"), QStringLiteral("数据保存失败!"));
        return;
    }
    ds->resetUpdate();
    ui::beep();
}

void w_gz_fwxm::pick()
{
    if (dw_1->modifiedCount() > 0) {
        say(QStringLiteral("请先保存数据!"));
        return;
    }
    const int row = dw_1->getRow();
    closeWithReturn(row > 0 ? dw_1->getItemString(row, QStringLiteral("fds_xmbm")) : QString());
}

VQ_REGISTER_WINDOW(w_gz_fwxm);

} // namespace vq
