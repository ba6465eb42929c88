#include "reclib/movein/w_zl_rzsf.h"

#include "fun/conditions/f_setwhere.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/common/window_provided.h"
#include "fun/transactions/record_codes.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwPrint.h"

namespace vq {

CodeSequence chargeLineSequence()
{
    return prefixedSequence(QStringLiteral("tb_zx_zxsfb"), QStringLiteral("fds_mxbm"), gs_ywdbm.trimmed(), 6,
                            QStringLiteral("编号已用完，不能再增加！"));
}

w_zl_rzsf::w_zl_rzsf() : ui::wroot_response(QStringLiteral("w_zl_rzsf"))
{
    setTitle(QStringLiteral("入住收费"));
    setSize(2400, 1500);
    dw_1 = new uo_datawindow(this, QStringLiteral("dw_1"));
    dw_1->setPosition(20, 20, 1900, 640);
    dw_1->setDataObject(QStringLiteral("d_rz_rzsf"));
    dw_2 = new uo_datawindow(this, QStringLiteral("dw_2"));
    dw_2->setPosition(20, 680, 1900, 700);
    dw_2->setDataObject(QStringLiteral("d_rz_rzsf_mx"));
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("收款"));
    cb_3->setPosition(1960, 20, 380, 100);
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("退款"));
    cb_5->setPosition(1960, 150, 380, 100);
    cb_4 = new ui::CommandButton(this, QStringLiteral("cb_4"), QStringLiteral("打印凭证"));
    cb_4->setPosition(1960, 280, 380, 100);
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(1960, 1280, 380, 100);

    dw_1->on(QStringLiteral("retrieveend"), [this](const QVariantList &a) {
        if (a.value(0).toInt() < 1)
            dw_2->reset();
        else
            receiptChosen(1);
    });
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](const QVariantList &a) { receiptChosen(a.value(0).toInt()); });
    for (uo_datawindow *dw : {dw_1, dw_2})
        dw->on(QStringLiteral("clicked"), [dw](const QVariantList &a) {
            if (a.value(2).toInt() > 0)
                dw->setRow(a.value(2).toInt());
            return 0;
        });
    // A refused write is told once the save has given up.
    dw_2->on(QStringLiteral("dberror"), [] { return 1; });
    on(QStringLiteral("open"), [this] { open(); });
    cb_3->on(QStringLiteral("clicked"), [this] { collect(); });
    cb_5->on(QStringLiteral("clicked"), [this] { refund(); });
    cb_4->on(QStringLiteral("clicked"), [this] { voucher(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(QString()); });
}

void w_zl_rzsf::open()
{
    if (message().PowerObjectParm.canConvert<gstru_cs>())
        is_cs = message().PowerObjectParm.value<gstru_cs>();
    dw_1->setTransObject(&sqlca());
    dw_2->setTransObject(&sqlca());
    retrieveReceipts();
    setTitle(is_cs.s.value(3));
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
}

void w_zl_rzsf::retrieveReceipts()
{
    f_setwhere(dw_1, QStringLiteral("fds_lx = ? and trim(fds_wjbm) = trim(?)"), {is_cs.s.value(1), is_cs.s.value(2)});
}

void w_zl_rzsf::receiptChosen(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    dw_1->setRow(row);
    const QString sign = dw_1->getItemNumber(row, QStringLiteral("sfje")) > Decimal(0) ? QStringLiteral(">") : QStringLiteral("<");
    f_setwhere(dw_2, QStringLiteral("fds_sjh = ? and fdn_sfje %1 0 and trim(fds_wjbm) = trim(?)").arg(sign),
               {dw_1->getItemString(row, QStringLiteral("fds_sjh")), is_cs.s.value(2)});
}

void w_zl_rzsf::collect()
{
    if (!windowProvided(QStringLiteral("w_rz_pzsf")))
        return;
    message().StringParm.clear();
    ui::openWindow(QStringLiteral("w_rz_pzsf"), QVariant::fromValue(is_cs), this);
    if (message().StringParm != QLatin1String("ok"))
        return;
    retrieveReceipts();
}

void w_zl_rzsf::voucher()
{
    const int row = dw_1->getRow();
    if (row < 1 || dw_1->getItemNumber(row, QStringLiteral("sfje")) < Decimal(0))
        return;
    dw::DataStore ds;
    if (ds.setDataObject(QStringLiteral("d_rz_pzsf")) != 1)
        return;
    ds.setTransObject(&sqlca());
    // The collection of this registration and charge type alone.
    if (gf_setwhere(&ds, QStringLiteral("fds_sjh = ? and fdn_sfje > 0 and trim(fds_wjbm) = trim(?) and fds_lx = ?"),
                    {dw_1->getItemString(row, QStringLiteral("fds_sjh")), is_cs.s.value(2), is_cs.s.value(1)})
        > 0)
        ui::printDataWindow(ds);
}

void w_zl_rzsf::refund()
{
    const int row = dw_1->getRow();
    if (row < 1 || dw_1->getItemNumber(row, QStringLiteral("sfje")) <= Decimal(0))
        return;
    const QString sjh = dw_1->getItemString(row, QStringLiteral("fds_sjh"));
    dw::DataStore *lines = dw_2->dataStore();
    const int n = lines->rowCount();
    if (n < 1)
        return;
    Transaction &t = sqlca();
    CodesUsedUp usedUp;
    bool refunded = false;
    dw_2->setRedraw(false);
    const int rc = saveRetrying(t, [&] {
        refunded = false;
        if (lines->rowCount() > n)
            lines->rowsDiscard(n + 1, lines->rowCount(), dw::Buffer::Primary);
        // Refunded once: this registration holds a refund line of the receipt.
        const QVariant count = t.selectValue(QStringLiteral("select count(*) from tb_zx_zxsfb where fds_sjh = ? and trim(fds_wjbm) = trim(?) "
                                                            "and fds_lx = ? and fds_tkr = '2'"),
                                             {sjh, is_cs.s.value(2), is_cs.s.value(1)});
        if (t.SQLCode != 0)
            return false;
        if (count.toLongLong() > 0) {
            refunded = true;
            return false;
        }
        const QStringList codes = next_codes(t, chargeLineSequence(), n, usedUp);
        if (codes.size() != n)
            return false;
        const QDateTime today = f_getsysdate();
        for (int k = 1; k <= n; ++k) {
            if (lines->rowsCopy(k, k, dw::Buffer::Primary, lines, lines->rowCount() + 1, dw::Buffer::Primary) != 1)
                return false;
            const int r = lines->rowCount();
            lines->setItem(r, QStringLiteral("fds_mxbm"), codes.at(k - 1));
            lines->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
            lines->setItem(r, QStringLiteral("fdd_sfrq"), today);
            lines->setItem(r, QStringLiteral("fds_jbr"), gs_czyxm);
            lines->setItem(r, QStringLiteral("fds_tkr"), QStringLiteral("2"));
            lines->setItem(r, QStringLiteral("fdn_sfje"), (Decimal(0) - lines->getItemNumber(k, QStringLiteral("fdn_sfje"))).toVariant());
        }
        return lines->update(true, false) == 1;
    });
    if (rc == 0) {
        lines->resetUpdate();
        ui::beep();
        retrieveReceipts();
    } else {
        // The copies are not kept: the lines are read again as stored.
        receiptChosen(row);
        if (refunded)
            ui::messageBox(gs_ts, QStringLiteral("收据已退!"));
        else if (!usedUp.tell())
            ui::messageBox(gs_ts, QStringLiteral("退款失败!"));
    }
    dw_2->setRedraw(true);
}

VQ_REGISTER_WINDOW(w_zl_rzsf);

} // namespace vq
