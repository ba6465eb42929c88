// The receipt window's save and print.
#include "finlib/receipts/w_cw_sksj.h"

#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/receipt_window.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"

namespace vq {

bool w_cw_sksj::save(bool confirmed)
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
    s.ybjeFollowsLines = !m_converted;
    s.confirmed = confirmed;
    return saveReceiptWindow(s);
}

void w_cw_sksj::print()
{
    const QString name = f_getdatawindow(is_fds_tdbm, QStringLiteral("打印"));
    dw_4->create(dw::libraryExport(gs_workpath + gs_tdfile, name));
    dw_4->setTransObject(&sqlca());
    f_setwhere(dw_4, QStringLiteral("fds_sklsh = ?"), {dw_2->getItemString(1, QStringLiteral("fds_sklsh"))});
    if (dw_4->rowCount() < 1)
        return;
    Transaction &t = sqlca();
    const QVariant dylx = t.selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {is_fds_tdbm});
    if (!dylx.isNull() && dylx.toInt() == 1) {
        // An overlay form is filled up with blank lines to the lines of the pre-printed form.
        const QVariant zd1 = t.selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb"));
        const bool hsKnown = !dw_4->isItemNull(1, QStringLiteral("hs"));
        if (!zd1.isNull() && hsKnown) {
            const int li_sjhs = int(zd1.toLongLong());
            const int li_hs = int(dw_4->getItemNumber(1, QStringLiteral("hs")).truncate(0).toLongLong());
            if (li_hs < li_sjhs) {
                QStringList initial = {QStringLiteral("fds_sjh.Initial=''"), QStringLiteral("fds_fjh.initial=''"),
                                       QStringLiteral("fds_khmc.initial=''"), QStringLiteral("fdd_sfrq.initial=''"),
                                       QStringLiteral("fds_ejfybm.initial=''"), QStringLiteral("fds_czybm.initial=''"),
                                       QStringLiteral("fdn_mxje.initial='0'"), QStringLiteral("fds_bz.initial=''")};
                if (is_fds_tdbm == u"01")
                    initial << QStringLiteral("tb_zl_ejfyb_fds_ejfymc.initial=''");
                else
                    initial << QStringLiteral("fds_ksyf.initial=''") << QStringLiteral("fds_jsyf.initial=''")
                            << QStringLiteral("fdn_qsds.initial='0'") << QStringLiteral("fdn_jsds.initial='0'")
                            << QStringLiteral("fdn_ysje.initial='0'");
                for (const QString &m : initial)
                    dw_4->modify(m);
                const QString remark = dw_4->getItemString(1, QStringLiteral("fds_bz"));
                // The form's foot shows the last line's: the amount collected and the way go there too.
                QStringList foot;
                for (const QString &c : {QStringLiteral("tb_cw_skzd_fdn_ssje"), QStringLiteral("fds_jsfs")})
                    if (dw_4->dataStore()->columnNumber(c) > 0)
                        foot << c;
                QVariantList footValues;
                for (const QString &c : foot)
                    footValues << dw_4->getItem(1, c);
                for (int n = li_hs + 1; n <= li_sjhs; ++n) {
                    const int r = dw_4->insertRow(0);
                    dw_4->setItem(r, QStringLiteral("fds_ejfybm"), QString(n, u' '));
                    if (is_fds_tdbm == u"01")
                        dw_4->setItem(r, QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), QString(n, u' '));
                }
                if (li_sjhs >= 1 && li_sjhs <= dw_4->rowCount()) {
                    dw_4->setItem(li_sjhs, QStringLiteral("fds_czybm"), gs_czybm);
                    dw_4->setItem(li_sjhs, QStringLiteral("fds_bz"), remark);
                    for (int i = 0; i < foot.size(); ++i)
                        dw_4->setItem(li_sjhs, foot.at(i), footValues.at(i));
                }
            }
        }
    }
    printReceiptCopy(dw_4);
}

} // namespace vq
