#include "finlib/receipts/receipt_window.h"

#include "finlib/common/money_right.h"
#include "finlib/desk/w_cw_skgl.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/ProgramPrinter.h"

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

bool takeReceiptNumber(ui::DwControl *dw_1, ui::DwControl *dw_2, ui::DwControl *dw_3, QString &number)
{
    Transaction &t = sqlca();
    number.clear();
    const QVariant sjdy = t.selectValue(QStringLiteral("select fds_sjdy from tb_gy_xtcsb"));
    const QString mode = sjdy.toString().trimmed();
    if (sjdy.isNull() || mode == u"0")
        return true;
    dw_1->setTabOrder(QStringLiteral("fds_sjh"), 0);
    // The save takes the book's number: one typed here would be dropped without a word.
    dw_2->setTabOrder(QStringLiteral("fds_sjh"), 0);
    const QString usable = QStringLiteral(" and fds_dqph <> '' and fds_jsph <> '' and fds_dqph <= fds_jsph ");
    if (mode == u"1") {
        dw_3->setDataObject(QStringLiteral("d_cw_sjh_czy"));
        dw_3->setTransObject(&t);
        f_setwhere(dw_3, QStringLiteral("fds_czybm = ?") + usable, {gs_czybm});
    } else if (mode == u"2") {
        const QString department =
            t.selectValue(QStringLiteral("select fds_bmbm from tb_gy_czyb where fds_czybm = ?"), {gs_czybm}).toString().trimmed();
        dw_3->setDataObject(QStringLiteral("d_cw_sjh_bm"));
        dw_3->setTransObject(&t);
        // An operator of no department has no book.
        if (!department.isEmpty())
            f_setwhere(dw_3, QStringLiteral("fds_bmbm = ?") + usable, {department});
    }
    if (dw_3->rowCount() < 1) {
        ui::messageBox(QStringLiteral("提示信息"), QStringLiteral("请先进行收据设置！"));
        return false;
    }
    number = dw_3->getItemString(1, QStringLiteral("fds_dqph")).trimmed();
    return true;
}

void showReceiptNumber(ui::DwControl *dw_1, const QString &number)
{
    if (dw_1->rowCount() < 1)
        return;
    dw_1->setItem(1, QStringLiteral("fds_sjh"),
                  number.trimmed().isEmpty() ? number : storedReceiptNumber(number, f_getsysdate().date().year()));
}

ReceiptParty receiptParty(ui::DwControl *from)
{
    Transaction &t = sqlca();
    ReceiptParty p;
    p.fcbm = from->getItemString(1, QStringLiteral("fds_fcbm")).trimmed();
    p.zhbm = from->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    p.zhbmAsHanded = p.zhbm;
    QVariantList row;
    if (!p.fcbm.isEmpty() && t.selectInto(QStringLiteral("select fds_fjh, fds_xmbm from tb_zl_fczlb where fds_fcbm = ?"), {p.fcbm}, row) == 0) {
        p.fjh = row.value(0).toString().trimmed();
        p.xmbm = row.value(1).toString().trimmed();
    }
    if (p.fcbm.isEmpty())
        if (auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl"))))
            p.xmbm = desk->is_fds_xmbm;
    // Any code that names an account gives its holder's name; a text that names none is the name.
    row.clear();
    if (!p.zhbm.isEmpty()
        && t.selectInto(QStringLiteral("select fds_khmc, fds_lxdh from v_zl_khzhb where fds_zhbm = ?"), {p.zhbm}, row) == 0) {
        p.khmc = row.value(0).toString().trimmed();
        p.lxdh = row.value(1).toString().trimmed();
    } else if (!p.zhbm.isEmpty() && !Decimal::parse(p.zhbm)) {
        p.khmc = p.zhbm;
        p.zhbm.clear();
    }
    return p;
}

void receiptHeaderChanged(ui::DwControl *dw_1, ui::DwControl *dw_2, const QString &column, const QString &text, bool &converted)
{
    if (column == u"fds_sjh") {
        if (!text.trimmed().isEmpty())
            showReceiptNumber(dw_1, text);
    } else if (column == u"fdd_sfrq") {
        const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            ui::messageBox(gs_ts, QStringLiteral("日期输入非法，请检查！"));
        else if (dw_1->rowCount() > 0)
            dw_1->setItem(1, QStringLiteral("fdd_sfrq"), QDateTime(d, QTime(0, 0)));
    } else if (column == u"fds_bzbm") {
        // A currency without a rate, or a rate of 0, leaves the amount in currency as it was.
        const std::optional<Decimal> rate =
            Decimal::fromVariant(sqlca().selectValue(QStringLiteral("select fdn_bzhl from tb_cw_bzb where fds_bzbm = ?"), {text}));
        if (rate && !rate->isZero() && !dw_2->isItemNull(1, QStringLiteral("fdn_fkje"))) {
            if (const std::optional<Decimal> v = dw_2->getItemNumber(1, QStringLiteral("fdn_fkje")).divide(*rate, 6)) {
                dw_2->setItem(1, QStringLiteral("fdn_ybje"), v->round(2));
                converted = true;
            }
        }
    } else if (column == u"fds_bz") {
        if (dw_1->rowCount() > 0)
            dw_1->setItem(dw_1->rowCount(), QStringLiteral("fds_bz"), text);
    }
}

void showReceiptFoot(ui::DwControl *dw_1, const QVariant &received, const QVariant &way)
{
    dw::DataStore *form = dw_1->dataStore();
    // The form's rows are made here, not read: its drop-downs are read once so codes show as names.
    for (const QString &c : {QStringLiteral("fds_czybm"), QStringLiteral("fds_jsfs")}) {
        dw::DataStore *child = nullptr;
        if (form->columnNumber(c) > 0 && form->getChild(c, child) == 1 && child && child->rowCount() == 0) {
            child->setTransObject(&sqlca());
            child->retrieve();
        }
    }
    const bool hasReceived = form->columnNumber(QStringLiteral("tb_cw_skzd_fdn_ssje")) > 0;
    const bool hasWay = form->columnNumber(QStringLiteral("fds_jsfs")) > 0;
    for (int r = 1; r <= dw_1->rowCount(); ++r) {
        if (hasReceived)
            dw_1->setItem(r, QStringLiteral("tb_cw_skzd_fdn_ssje"), received);
        if (hasWay)
            dw_1->setItem(r, QStringLiteral("fds_jsfs"), way);
    }
}

void carryReceiptFoot(ui::DwControl *shown)
{
    const int last = shown->rowCount();
    if (last < 2)
        return;
    for (const QString &c : {QStringLiteral("fds_bz"), QStringLiteral("fds_czybm"), QStringLiteral("tb_cw_skzd_fdn_ssje"),
                             QStringLiteral("fds_jsfs")})
        if (shown->dataStore()->columnNumber(c) > 0)
            shown->setItem(last, c, shown->getItem(1, c));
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

bool saveReceiptWindow(ReceiptWindowSave &w)
{
    // The desk's collection right, whichever window opened the receipt.
    if (!moneyRight(QStringLiteral("02_07_11")))
        return false;
    // The date first, then the question.
    if (w.dw_2->acceptText() != 1) {
        ui::messageBox(gs_ts, QStringLiteral("数据有误，请检查...!"));
        return false;
    }
    if (!receiptDatesValid(w.dw_2))
        return false;
    if (!w.confirmed && ui::messageBox(gs_ts, QStringLiteral("你确定要保存收据吗！"), ui::Icon::Question, ui::Buttons::YesNo, 1) != 1)
        return false;
    if (w.dw_2->acceptText() != 1) {
        ui::messageBox(gs_ts, QStringLiteral("数据有误，请检查...!"));
        return false;
    }
    ReceiptSave s;
    s.header = w.dw_2->dataStore();
    s.lines = w.dw_5->dataStore();
    s.book = w.dw_3->dataStore();
    s.modeAtSave = true;
    s.listedOwed = w.listedOwed;
    s.lateFees = w.lateFees.collected;
    s.listedLateFees = w.lateFees.listed;
    s.lateFeesListedOn = w.lateFees.listedOn;
    s.ybjeFollowsLines = w.ybjeFollowsLines;
    s.carried = w.carried;
    CodesUsedUp usedUp;
    const ReceiptSaveOutcome out = saveReceipt(sqlca(), s, usedUp);
    if (out.result == ReceiptSaveResult::Saved) {
        w.dw_2->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
        // The receipt on show carries the number as stored, as its print will.
        if (w.dw_1->rowCount() > 0)
            w.dw_1->setItem(1, QStringLiteral("fds_sjh"), w.dw_2->getItemString(1, QStringLiteral("fds_sjh")));
        w.cb_3->setEnabled(true);
        w.cb_1->setEnabled(false);
        return true;
    }
    if (!usedUp.tell())
        ui::messageBox(gs_ts, out.message());
    if (!out.nextNumber.isEmpty())
        showReceiptNumber(w.dw_1, out.nextNumber);
    if (out.result == ReceiptSaveResult::NoNumber || out.result == ReceiptSaveResult::NumberTooLong) {
        w.dw_2->setColumn(QStringLiteral("fds_sjh"));
        w.dw_2->setFocus();
    }
    return false;
}

ReceiptLateFees receiptLateFees(ui::DwControl *from)
{
    ReceiptLateFees out;
    // The desk's own listing also covers the rows its basket copied (copies keep no value as read).
    const auto *desk = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
    dw::DataStore *ds = from->dataStore();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        if (ds->isItemNull(r, QStringLiteral("bcfkje")) || ds->isItemNull(r, QStringLiteral("fdn_zlj")))
            continue;
        const Decimal fee = ds->getItemNumber(r, QStringLiteral("fdn_zlj"));
        const QString ysbm = ds->getItemString(r, QStringLiteral("fds_ysbm")).trimmed();
        // A typed 0 collects nothing and settles no day.
        if (ds->getItemNumber(r, QStringLiteral("bcfkje")) > Decimal(0) && fee > Decimal(0) && !ysbm.isEmpty()) {
            out.collected[ysbm] += fee;
            if (desk && desk->listedLateFees.contains(ysbm))
                out.listed[ysbm] = desk->listedLateFees.value(ysbm);
            else if (const QVariant read = ds->getItem(r, QStringLiteral("fdn_zlj"), dw::Buffer::Primary, true); !read.isNull())
                out.listed[ysbm] = Decimal::fromVariant(read).value_or(fee);
        }
    }
    if (desk)
        out.listedOn = desk->lateFeesListedOn;
    return out;
}

void printReceiptCopy(ui::DwControl *dw_4)
{
    // A print with nowhere to go would vanish without a word: say so and offer the set-up, where a
    // printer or a PDF file can be chosen.
    if (!ui::programPrinterReady(gs_ts, QStringLiteral("收据")))
        return;
    QVariantList row;
    const int found = sqlca().selectInto(QStringLiteral("select fds_zd5 from tb_gy_xtcsb"), {}, row);
    const bool stopAfter = found != 0 || (!row.value(0).isNull() && (row.value(0).toString().trimmed().isEmpty()
                                                                     || row.value(0).toString().trimmed() == u"0"));
    if (stopAfter) {
        ui::DwPrintJob job(QStringLiteral("收款收据"));
        job.sendRaw(QByteArray("\x1b\x14", 2));
        job.sendRaw(QByteArray("\x1b\x43\x0c", 3));
        job.printDataWindow(*dw_4->dataStore());
        // Pages the job could not write are told by the job; the printer's codes refused, here.
        if (job.close() != 1)
            ui::messageBox(gs_ts, QStringLiteral("打印失败!"), ui::Icon::Exclamation);
    } else {
        dw_4->print();
    }
}

} // namespace vq
