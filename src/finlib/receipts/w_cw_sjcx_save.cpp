// The receipt query's corrections and its reprint.
#include "finlib/receipts/w_cw_sjcx.h"

#include "fun/conditions/receipt_undone.h"
#include "finlib/receipts/receipt_window.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

namespace vq {

namespace {

long long count(Transaction &t, const QString &sql, const QVariantList &values)
{
    return Decimal::fromVariant(t.selectValue(sql, values)).value_or(Decimal(0)).toLongLong();
}

} // namespace

void w_cw_sjcx::save()
{
    message().ReturnValue = 1;
    if (dw_5->acceptText() != 1)
        return;
    dw::DataStore *list = dw_5->dataStore();
    const QString number = QStringLiteral("fds_sjh"), date = QStringLiteral("fdd_sfrq");
    // The rows whose number the operator changed; a receipt without a number or a date would drop
    // out of the list.
    QVector<int> renumbered;
    for (int r = 1; r <= list->rowCount(); ++r) {
        const dw::ItemStatus st = list->getItemStatus(r, 0);
        if (st != dw::ItemStatus::DataModified && st != dw::ItemStatus::NewModified)
            continue;
        QString refusal;
        if (list->getItemString(r, number).trimmed().isEmpty())
            refusal = QStringLiteral("请输入收据号！");
        else if (list->isItemNull(r, date))
            refusal = QStringLiteral("请输入收费日期！");
        if (!refusal.isEmpty()) {
            ui::messageBox(gs_ts, refusal);
            dw_5->setRow(r);
            dw_5->scrollToRow(r);
            dw_5->setColumn(refusal.contains(u"日期") ? date : number);
            dw_5->setFocus();
            return;
        }
        if (list->getItemStatus(r, number) == dw::ItemStatus::DataModified
            && list->getItemString(r, number) != list->getItemString(r, number, dw::Buffer::Primary, true))
            renumbered << r;
    }

    Transaction &t = sqlca();
    QString refusal;
    int refusedRow = 0;
    const int rc = saveRetrying(t, [&] {
        refusal.clear();
        refusedRow = 0;
        // A refunded receipt and its reversal share their number, which stays theirs.
        for (int r : renumbered) {
            const QString serial = list->getItemString(r, QStringLiteral("fds_sklsh"));
            if (count(t, receiptUndoneCount(QStringLiteral("= '1'")), {serial}) > 0) {
                refusal = QStringLiteral("已退费的收据不能修改收据号！");
                refusedRow = r;
                return false;
            }
        }
        if (list->update(true, false) != 1)
            return false;
        // Read after every row is written, so that two numbers exchanged pass and two rows given one number do not.
        for (int r : renumbered) {
            if (count(t, QStringLiteral("select count(*) from tb_cw_skzd where fds_sjh = ? and fds_sklsh <> ?"),
                      {list->getItemString(r, number), list->getItemString(r, QStringLiteral("fds_sklsh"))})
                > 0) {
                refusal = QStringLiteral("收据号使用重复，请检查！");
                refusedRow = r;
                return false;
            }
        }
        return true;
    });
    if (rc == 0) {
        list->resetUpdate();
        message().ReturnValue = 0;
        return;
    }
    ui::messageBox(gs_ts, refusal.isEmpty() ? QStringLiteral("保存失败！") : refusal);
    if (refusedRow > 0) {
        dw_5->setRow(refusedRow);
        dw_5->scrollToRow(refusedRow);
        dw_5->setColumn(number);
        dw_5->setFocus();
    }
}

void w_cw_sjcx::reprint()
{
    const int current = dw_5->getRow();
    if (current < 1 || !dw_6->dataStore())
        return;
    if (ui::messageBox(gs_ts, QStringLiteral("你确定要重新打印该收据吗？"), ui::Icon::Question, ui::Buttons::YesNo, 2) != 1)
        return;
    const QString serial = dw_5->getItemString(current, QStringLiteral("fds_sklsh"));
    Transaction &t = sqlca();
    if (is_yzmc == u"收据1") {
        dw_6->retrieve({serial});
    } else if (is_yzmc == u"收据示范") {
        f_setwhere(dw_6, QStringLiteral("fds_sklsh = ?"), {serial});
    } else {
        f_setwhere(dw_6, QStringLiteral("tb_cw_skzd.fds_sklsh = ?"), {serial});
        // An overlay form is filled up with blank lines to the lines of the pre-printed form.
        dw::DataStore *copy = dw_6->dataStore();
        const auto has = [copy](const QString &c) { return copy->columnNumber(c) > 0; };
        const QVariant zd1 = t.selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb"));
        const bool overlay = t.selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {QStringLiteral("01")}).toInt() == 1;
        const bool known = dw_6->rowCount() > 0 && has(QStringLiteral("hs")) && !dw_6->isItemNull(1, QStringLiteral("hs")) && !zd1.isNull();
        const int lines = int(zd1.toLongLong());
        const int filled = known ? int(dw_6->getItemNumber(1, QStringLiteral("hs")).truncate(0).toLongLong()) : 0;
        if (overlay && known && filled < lines) {
            for (const char *m : {"fds_sjh.Initial=''", "fds_khmc.initial=''", "fds_fjh.initial=''", "fdd_sfrq.initial=''", "fds_bz.initial=''",
                                  "fds_ejfymc.initial=''", "fdn_syds.initial='0'", "fdn_byds.initial='0'", "fdn_gtl.initial='0'",
                                  "fdn_sjyl.initial='0'", "fdn_mxje.initial='0'", "tb_zl_ejfyb_fds_dw.initial=''", "fds_lxdh.initial=''",
                                  "fds_bt.initial=''", "tb_cw_skzd_fdn_ssje.initial='0'", "fds_czybm.initial=''",
                                  "tb_zl_ejfyb_fdn_sjpx.initial=''"})
                dw_6->modify(QString::fromUtf8(m));
            QStringList copied = {QStringLiteral("fds_bz"), QStringLiteral("tb_cw_skzd_fdn_ssje"), QStringLiteral("fds_jsfs")};
            if (is_yzmc == u"收据3")
                copied << QStringLiteral("tb_cw_skzd_fdn_sywj") << QStringLiteral("tb_cw_skzd_fdn_bywj");
            for (int n = filled + 1; n <= lines; ++n) {
                const int r = dw_6->insertRow(0);
                if (has(QStringLiteral("fds_ejfymc")))
                    dw_6->setItem(r, QStringLiteral("fds_ejfymc"), QString(n, u' '));
                if (has(QStringLiteral("fds_czybm")))
                    dw_6->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                for (const QString &c : copied)
                    if (has(c))
                        dw_6->setItem(r, c, dw_6->getItem(1, c));
            }
        }
    }
    printReceiptCopy(dw_6);
}

} // namespace vq
