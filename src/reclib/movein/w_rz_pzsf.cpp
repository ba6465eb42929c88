#include "reclib/movein/w_rz_pzsf.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/forms/f_center.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/common/window_provided.h"
#include "fun/transactions/parent_tie.h"
#include "fun/transactions/record_codes.h"
#include "reclib/movein/w_zl_rzsf.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "main/kit/save_question.h"
#include "runtime/ui/Dialogs.h"

namespace vq {

w_rz_pzsf::w_rz_pzsf() : ui::wroot_response(QStringLiteral("w_rz_pzsf"))
{
    setTitle(QStringLiteral("收款凭证"));
    setSize(2100, 1500);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 2040, 1200);
    dw_1->setDataObject(QStringLiteral("d_rz_pzsf"));
    // Over the voucher's date and receipt number.
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("yyyy-mm-dd"));
    em_1->setPosition(310, 126, 400, 72);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(1330, 126, 660, 72);
    em_1->raise();
    sle_1->raise();
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("确定(&Y)"));
    cb_4->setPosition(1200, 1280, 380, 100);
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("取消(&C)"));
    cb_5->setPosition(1630, 1280, 380, 100);
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("收费项目"));
    cb_3->setPosition(40, 1280, 380, 100);
    setTabOrder(em_1, sle_1);
    setTabOrder(sle_1, dw_1);
    setTabOrder(dw_1, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, cb_3);

    em_1->on(QStringLiteral("enter"), [this] { sle_1->setFocus(); return 1; });
    sle_1->on(QStringLiteral("enter"), [this] { dw_1->setFocus(); return 1; });
    dw_1->on(QStringLiteral("itemchanged"), [this](const QVariantList &a) {
        const int row = a.value(0).toInt();
        if (row < 1 || a.value(1).toString() != QLatin1String("fds_ejfybm"))
            return 0;
        const QString code = a.value(2).toString().trimmed();
        Decimal amount(0);
        if (!code.isEmpty()) {
            const QVariant v = sqlca().selectValue(QStringLiteral("select fdn_ysje from tb_zl_qtsfxmb where fds_ejfybm = ?"), {code});
            amount = v.isNull() ? Decimal(0) : Decimal::fromVariant(v).value_or(Decimal(0));
        }
        dw_1->setItem(row, QStringLiteral("fdn_sfje"), amount.toVariant());
        return 0;
    });
    // A refused write is told once the save has given up.
    dw_1->on(QStringLiteral("dberror"), [] { return 1; });
    on(QStringLiteral("open"), [this] { open(); });
    // 取消 is the cancel of the entry, and the close box closes without a value as it does.
    declareSave(this, {.store = [this] { return save(); },
                       .right = SaveRight::none("客户资料's 入住收费, which opens it, carries no right"),
                       .answer = QStringLiteral("ok"),
                       .closeDrops = "取消 and the close box both close without a value, dropping the entry"});
    typedWorkOptOut(cb_5, "取消 drops the entry");
    cb_4->on(QStringLiteral("clicked"), [this] { runDeclaredSave(this); });
    cb_5->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
    cb_3->on(QStringLiteral("clicked"), [this] { feeItems(); });
}

void w_rz_pzsf::open()
{
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    setTitle(is_cs.s.value(3));
    dw_1->setTransObject(&sqlca());
    const QVariant zd1 = sqlca().selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb"));
    const int lines = zd1.isNull() || zd1.toInt() == 0 ? 3 : zd1.toInt();
    for (int i = 0; i < lines; ++i) {
        const int r = dw_1->insertRow(0);
        dw_1->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
        dw_1->setItem(r, QStringLiteral("fds_ywdbm"), gs_ywdbm);
        dw_1->setItem(r, QStringLiteral("fds_lx"), is_cs.s.value(1));
        dw_1->setItem(r, QStringLiteral("fds_wjbm"), is_cs.s.value(2));
        dw_1->setItem(r, QStringLiteral("fds_jbr"), gs_czyxm);
    }
    fillItems();
    em_1->setValue(f_getsysdate().date());
    f_center(this);
    em_1->setFocus();
}

void w_rz_pzsf::fillItems()
{
    dw::DataStore *child = nullptr;
    if (dw_1->dataStore()->getChild(QStringLiteral("fds_ejfybm"), child) != 1 || !child)
        return;
    child->setTransObject(&sqlca());
    const int n = gf_setwhere(child, QStringLiteral("fds_fylx = ? and fdb_scbs = 0"), {is_cs.s.value(1)});
    const int r = child->insertRow(n != 0 ? 1 : 0);
    child->setItem(r, QStringLiteral("fds_ejfybm"), QString());
    child->setItem(r, QStringLiteral("fds_ejfymc"), QString());
}

void w_rz_pzsf::feeItems()
{
    if (!windowProvided(QStringLiteral("w_cw_qtsfxm")))
        return;
    ui::openWindow(QStringLiteral("w_cw_qtsfxm"), is_cs.s.value(1), this);
    fillItems();
}

bool w_rz_pzsf::save()
{
    if (em_1->text().trimmed().isEmpty() || !em_1->value().isValid() || em_1->value().isNull()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入收款日期!"));
        em_1->setFocus();
        return false;
    }
    const QString receipt = sle_1->text().trimmed();
    if (receipt.isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入收据号!"));
        sle_1->setFocus();
        return false;
    }
    dw_1->acceptText();
    dw::DataStore *ds = dw_1->dataStore();
    if (ds->find(QStringLiteral("trim(fds_ejfybm) <> '' and not isnull(fds_ejfybm)"), 1, ds->rowCount()) < 1) {
        ui::messageBox(gs_ts, QStringLiteral("请输入将要收取的费用!"));
        return false;
    }
    const QDateTime date(em_1->value().toDate(), QTime(0, 0));
    // A line with an amount but no item is no charge.
    for (int r = ds->rowCount(); r >= 1; --r)
        if (ds->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed().isEmpty())
            ds->deleteRow(r);
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    // The other fee items charged, held against their delete.
    const QStringList items = parentsWritten(*ds, QStringLiteral("fds_ejfybm"));
    bool itemGone = false;
    const int rc = saveRetrying(t, [&] {
        const Parent held = holdEach(t, QStringLiteral("tb_zl_qtsfxmb"), QStringLiteral("fds_ejfybm"), items);
        itemGone = held == Parent::Gone;
        if (held != Parent::Live)
            return false;
        const int n = ds->rowCount();
        const QStringList codes = next_codes(t, chargeLineSequence(), n, usedUp);
        if (codes.size() != n)
            return false;
        // From the bottom up: the last line takes the first new number.
        for (int r = n; r >= 1; --r) {
            ds->setItem(r, QStringLiteral("fds_mxbm"), codes.at(n - r));
            ds->setItem(r, QStringLiteral("fds_sjh"), receipt);
            ds->setItem(r, QStringLiteral("fdd_sfrq"), date);
        }
        return ds->update(true, false) == 1;
    });
    if (rc != 0) {
        if (itemGone)
            ui::messageBox(gs_ts, QStringLiteral("该费用已被其他操作员删除（或修改），不能保存！"));
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("删除失败!"));
        return false;
    }
    ds->resetUpdate();
    return true;
}

VQ_REGISTER_WINDOW(w_rz_pzsf);

} // namespace vq
