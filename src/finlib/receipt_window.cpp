#include "finlib/receipt_window.h"

#include "fun/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"

namespace vq {

void constructReceiptHeader(ui::DwControl *dw_2)
{
    dw_2->setTransObject(&sqlca());
    dw::DataStore *child = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_jsfs"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        gf_setwhere(child, QStringLiteral("fds_bm = ?"), {QStringLiteral("020")});
    }
    child = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_bzbm"), child) == 1 && child) {
        child->setTransObject(&sqlca());
        gf_setwhere(child, QStringLiteral("fdb_scbs = ?"), {0});
    }
    dw_2->insertRow(0);
}

bool receiptDatesValid(ui::DwControl *dw_2)
{
    if (!dw_2->isItemNull(1, QStringLiteral("fdd_sfrq")) && !dw_2->getItemDateTime(1, QStringLiteral("fdd_sfrq")).date().isValid()) {
        ui::messageBox(gs_ts, QStringLiteral("日期输入非法，请检查！"));
        dw_2->setColumn(QStringLiteral("fdd_sfrq"));
        dw_2->setFocus();
        return false;
    }
    if (dw_2->isItemNull(1, QStringLiteral("fdd_sfrq"))) {
        ui::messageBox(gs_ts, QStringLiteral("请输入收费日期！"));
        dw_2->setColumn(QStringLiteral("fdd_sfrq"));
        dw_2->setFocus();
        return false;
    }
    return true;
}

bool receiptHeaderValid(ui::DwControl *dw_2)
{
    if (dw_2->isItemNull(1, QStringLiteral("fds_sjh")) || dw_2->getItemString(1, QStringLiteral("fds_sjh")).isEmpty()) {
        ui::messageBox(gs_ts, QStringLiteral("请输入收据号！"));
        dw_2->setColumn(QStringLiteral("fds_sjh"));
        dw_2->setFocus();
        return false;
    }
    return receiptDatesValid(dw_2);
}

void printReceiptCopy(ui::DwControl *dw_4)
{
    QVariantList row;
    const int found = sqlca().selectInto(QStringLiteral("select fds_zd5 from tb_gy_xtcsb"), {}, row);
    const bool stopAfter = found != 0 || (!row.value(0).isNull() && (row.value(0).toString().trimmed().isEmpty()
                                                                     || row.value(0).toString().trimmed() == u"0"));
    if (stopAfter) {
        ui::DwPrintJob job(QStringLiteral("收款收据"));
        job.sendRaw(QByteArray("\x1b\x14", 2));
        job.sendRaw(QByteArray("\x1b\x43\x0c", 3));
        job.printDataWindow(*dw_4->dataStore());
        job.close();
    } else {
        dw_4->print();
    }
}

} // namespace vq
