// The detailed receipt's save, with the carried balance of "收据3", and its print.
#include "finlib/receipts/w_cw_sksj1.h"

#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/receipt_window.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

namespace vq {

bool w_cw_sksj1::save(bool confirmed)
{
    ReceiptWindowSave s;
    s.dw_1 = dw_1;
    s.dw_2 = dw_2;
    s.dw_3 = dw_3;
    s.dw_5 = dw_5;
    s.cb_1 = cb_1;
    s.cb_3 = cb_3;
    s.listedOwed = m_listedOwed;
    s.lateFees = m_lateFees;
    // The itemised receipt's amount in currency starts as the amount to receive.
    s.ybjeFollowsLines = !m_converted && !itemised();
    if (is_yzmc == u"收据3")
        s.carried = [this](Transaction &t) { return writeBalance(t); };
    s.confirmed = confirmed;
    return saveReceiptWindow(s);
}

ReceiptSaveResult w_cw_sksj1::writeBalance(Transaction &t)
{
    const QString zhbm = dw_2->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    const QString fcbm = dw_2->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    const Decimal broughtIn = dw_2->isItemNull(1, QStringLiteral("fdn_sywj")) ? Decimal(0) : dw_2->getItemNumber(1, QStringLiteral("fdn_sywj"));
    const QVariant forward = dw_2->isItemNull(1, QStringLiteral("fdn_bywj")) ? QVariant() : QVariant::fromValue(dw_2->getItemNumber(1, QStringLiteral("fdn_bywj")));
    // A balance brought in or left over must be carried on, or the next receipt collects it again
    // (or never): without the live account and its registration there the receipt is not stored.
    const bool carries = !broughtIn.isZero() || !Decimal::fromVariant(forward).value_or(Decimal(0)).isZero();
    QVariantList row;
    const int found = t.selectInto(QStringLiteral("select fds_khbm from tb_zl_khzhb where fds_zhbm = ? and fdb_scbs = 0"), {zhbm}, row);
    if (found == -1)
        return ReceiptSaveResult::Failed;
    if (found == 100)
        return carries ? ReceiptSaveResult::BalanceNotKept : ReceiptSaveResult::Saved;
    const QString khbm = row.value(0).toString().trimmed();
    // The balance this receipt brought in, from the first registration, must still stand: another
    // receipt may have carried it on. Every registration there then carries the rest.
    row.clear();
    const int first = t.selectInto(QStringLiteral("select fdn_jyje from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? and fdb_scbs = 0 "
                                                  "order by fds_djbh"),
                                   {khbm, fcbm}, row);
    if (first == -1)
        return ReceiptSaveResult::Failed;
    if (first == 0 && Decimal::fromVariant(row.value(0)).value_or(Decimal(0)).round(2) != broughtIn.round(2))
        return ReceiptSaveResult::BalanceChanged;
    if (t.execute(QStringLiteral("update tb_zl_rzdjb set fdn_jyje = ? where fds_khbm = ? and fds_fcbm = ? and fdb_scbs = 0"),
                  {forward, khbm, fcbm})
        != 0)
        return ReceiptSaveResult::Failed;
    if (t.SQLNRows == 0 && carries)
        return ReceiptSaveResult::BalanceNotKept;
    return ReceiptSaveResult::Saved;
}

void w_cw_sksj1::ue_clicked()
{
    dw_4->create(dw::libraryExport(gs_workpath + gs_tdfile, f_getdatawindow(is_fds_tdbm, QStringLiteral("打印"))));
    dw_4->setTransObject(&sqlca());
}

void w_cw_sksj1::print()
{
    cb_3->trigger(QStringLiteral("ue_clicked"));
    const QString serial = dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
    if (is_yzmc == u"收据1") {
        dw_4->retrieve({serial});
        printReceiptCopy(dw_4);
        return;
    }
    f_setwhere(dw_4, QStringLiteral("tb_cw_skzd.fds_sklsh = ?"), {serial});
    Transaction &t = sqlca();
    const QVariant dylx = t.selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {is_fds_tdbm});
    if (!dylx.isNull() && dylx.toInt() == 1) {
        if (dw_4->rowCount() < 1)
            return;
        const QVariant zd1 = t.selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb"));
        if (!zd1.isNull() && !dw_4->isItemNull(1, QStringLiteral("hs"))) {
            const int li_sjhs = int(zd1.toLongLong());
            const int li_hs = int(dw_4->getItemNumber(1, QStringLiteral("hs")).truncate(0).toLongLong());
            // Filler lines are the last line with its own values cleared: the header stays on them.
            const int li_count = dw_4->rowCount();
            for (int n = li_hs + 1; li_hs < li_sjhs && n <= li_sjhs; ++n) {
                const int li_row = dw_4->rowCount() + 1;
                dw_4->rowsCopy(li_count, li_count, dw::Buffer::Primary, dw_4->dataStore(), li_row, dw::Buffer::Primary);
                dw_4->setItem(li_row, QStringLiteral("fds_ejfymc"), QString(n, u' '));
                for (const char *c : {"fdn_syds", "fdn_byds", "fdn_gtl", "fdn_sjyl", "fdn_mxje"})
                    dw_4->setItem(li_row, QString::fromLatin1(c), 0);
                dw_4->setItem(li_row, QStringLiteral("tb_cw_skmx_fdd_jsrq"), QVariant());
                dw_4->setItem(li_row, QStringLiteral("tb_cw_skmx_fdd_ksrq"), QVariant());
                dw_4->setItem(li_row, QStringLiteral("tb_cw_skmx_fds_ysyf"), QString());
                dw_4->setItem(li_row, QStringLiteral("tb_zl_ejfyb_fds_dw"), QString());
                if (is_yzmc == u"收据3")
                    for (const char *c : {"tb_cw_skzd_fdn_sywj", "tb_cw_skzd_fdn_bywj"})
                        dw_4->setItem(li_row, QString::fromLatin1(c), dw_4->getItemNumber(1, QString::fromLatin1(c)));
            }
        }
    }
    printReceiptCopy(dw_4);
}

} // namespace vq
