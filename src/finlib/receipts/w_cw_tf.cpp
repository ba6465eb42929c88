#include "finlib/receipts/w_cw_tf.h"

#include "main/kit/save_question.h"

#include "fun/conditions/receipt_undone.h"
#include "finlib/common/money_right.h"
#include "finlib/receipts/f_getdatawindow.h"
#include "finlib/receipts/receipt_save.h"
#include "finlib/receipts/receipt_window.h"
#include "finlib/receipts/refund_post.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/ProgramPrinter.h"

namespace vq {

namespace {

const QString kReceipt = QStringLiteral("01");

bool builtIn(const QString &sample)
{
    return sample == u"收据1" || sample == u"收据2" || sample == u"收据3";
}

int receiptLines()
{
    // No parameter row counts as no lines.
    return int(Decimal::fromVariant(sqlca().selectValue(QStringLiteral("select fdn_zd1 from tb_gy_xtcsb limit 1")))
                   .value_or(Decimal(0))
                   .toLongLong());
}

int linesOf(ui::DwControl *dw)
{
    return dw->rowCount() > 0 ? int(dw->getItemNumber(1, QStringLiteral("hs")).toLongLong()) : 0;
}

void tell(const QString &text)
{
    ui::messageBox(gs_ts, text);
}

} // namespace

w_cw_tf::w_cw_tf() : ui::wroot_sheet(QStringLiteral("w_cw_tf"), ui::WindowType::Response)
{
    // The desk's refund right; the opener reads "确定" after a Yes at the close as after 确定.
    declareSave(this, {.store = [this] { return post(true); }, .right = SaveRight::id(QStringLiteral("02_07_12")),
                       .answer = QStringLiteral("确定")});
    setMenuClassName(QString());
    setTitle(QStringLiteral("收款收据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setSize(3420, 2140);

    dw_4 = new ui::DwControl(this);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->setDataObject(QStringLiteral("d_wysk_print"));
    dw_4->hide();
    cb_3 = new ui::CommandButton(this, QStringLiteral("cb_3"), QStringLiteral("查找(&F)"));
    cb_3->setPosition(980, 20, 340, 96);
    sle_1 = new ui::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->setPosition(300, 26, 640, 84);
    st_1 = new ui::StaticText(this, QStringLiteral("st_1"), QStringLiteral("收据号："));
    st_1->setPosition(40, 40, 250, 64);
    dw_2 = new ui::DwControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setDataObject(QStringLiteral("d_cw_skzd"));
    dw_2->setEnterMovesAsTab(true);
    dw_2->hide();
    cb_2 = new ui::CommandButton(this, QStringLiteral("cb_2"), QStringLiteral("关闭(&C)"));
    cb_2->setPosition(2960, 1960, 400, 100);
    cb_2->setCancelButton(true);
    cb_1 = new ui::CommandButton(this, QStringLiteral("cb_1"), QStringLiteral("确定(&O)"));
    cb_1->setPosition(2080, 1960, 400, 100);
    em_1 = new ui::EditMask(this, QStringLiteral("em_1"), QStringLiteral("yyyy-mm-dd"));
    em_1->setPosition(1740, 26, 420, 84);
    st_2 = new ui::StaticText(this, QStringLiteral("st_2"), QStringLiteral("退费日期："));
    st_2->setPosition(1440, 40, 290, 64);
    cb_5 = new ui::CommandButton(this, QStringLiteral("cb_5"), QStringLiteral("打印(&P)"));
    cb_5->setPosition(2520, 1960, 400, 100);
    cb_5->setEnabled(false);
    dw_1 = new ui::DwControl(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setPosition(30, 140, 3340, 1790);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_3 = new ui::DwControl(this);
    dw_3->setObjectName(QStringLiteral("dw_3"));
    dw_3->hide();
    setTabOrder(sle_1, cb_3);
    setTabOrder(cb_3, em_1);
    setTabOrder(em_1, cb_1);
    setTabOrder(cb_1, cb_5);
    setTabOrder(cb_5, cb_2);

    // The window's open stands in for the sheet's: no post-open step copies layout totals.
    replace(QStringLiteral("open"), [this] { opened(); });
    cb_3->on(QStringLiteral("clicked"), [this] { find(); });
    sle_1->on(QStringLiteral("modified"), [this] { find(); });
    // The number looks its receipt up; a close leaves it unread.
    ui::markSearchField(sle_1);
    cb_1->on(QStringLiteral("clicked"), [this] { post(); });
    cb_5->on(QStringLiteral("clicked"), [this] { print(); });
    cb_2->on(QStringLiteral("clicked"), [this] { closeWithReturn(ib_tf ? QStringLiteral("确定") : QString()); });
    // Closed by the frame too, the opener learns whether a refund was posted.
    // (At the close itself, not before it, so that the close's question over typing asks first.)
    on(QStringLiteral("close"), [this] { message().StringParm = ib_tf ? QStringLiteral("确定") : QString(); });
    dw_1->on(QStringLiteral("itemerror"), [] { return 1; });
}

void w_cw_tf::beforeOpen()
{
    ui::wroot_sheet::beforeOpen();
    if (m_constructed)
        return;
    m_constructed = true;
    construct();
}

// The forms: the lines and header bound, the display and print layouts from the template library.
void w_cw_tf::construct()
{
    Transaction &t = sqlca();
    dw_4->setTransObject(&t);
    dw_2->setTransObject(&t);
    dw::DataStore *child = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_jsfs"), child) == 1 && child) {
        child->setTransObject(&t);
        gf_setwhere(child, QStringLiteral("fds_bm = ?"), {QStringLiteral("020")});
    }
    child = nullptr;
    if (dw_2->dataStore()->getChild(QStringLiteral("fds_bzbm"), child) == 1 && child) {
        child->setTransObject(&t);
        gf_setwhere(child, QStringLiteral("fdb_scbs = ?"), {0});
    }

    const QString library = gs_workpath + gs_tdfile;
    dw_1->create(dw::libraryExport(library, f_getdatawindow(kReceipt, QStringLiteral("显示"))));
    dw_1->setTransObject(&t);
    // The receipt is only shown here.
    dw_1->modify(QStringLiteral("DataWindow.ReadOnly=Yes"));
    is_yzmc = t.selectValue(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = ?"), {kReceipt}).toString().trimmed();
    if (builtIn(is_yzmc)) {
        ib_sj = true;
        dw_1->insertRow(0);
    } else {
        fill(dw_1, 1, receiptLines(), QStringLiteral("fds_ejfybm"));
    }

    dw_3->create(dw::libraryExport(library, f_getdatawindow(kReceipt, QStringLiteral("打印"))));
    dw_3->setTransObject(&t);
    dw_3->modify(QStringLiteral("DataWindow.Print.Preview=Yes"));
}

void w_cw_tf::fill(ui::DwControl *dw, int from, int to, const QString &column)
{
    for (int n = from; n <= to; ++n)
        dw->setItem(dw->insertRow(0), column, QString(n, QLatin1Char(' ')));
}

void w_cw_tf::opened()
{
    setIcon(gs_workpath + QStringLiteral("bmp\\vq2.ico"));
    const QString number = message().StringParm;
    if (!number.isEmpty()) {
        sle_1->setText(number);
        find();
    } else {
        dw_1->insertRow(1);
    }
}

bool w_cw_tf::holdsTypedWork() const
{
    // The refund date typed over a receipt found and not refunded yet; the number is the find's.
    const int row = dw_2->getRow();
    return !ib_tf && row >= 1 && row <= dw_2->rowCount() && em_1->text() != m_dateFound;
}

void w_cw_tf::find()
{
    const QString number = sle_1->text().trimmed();
    if (number.isEmpty()) {
        tell(QStringLiteral("请先输入收据号！"));
        sle_1->setFocus();
        return;
    }
    Transaction &t = sqlca();
    // Typed with its year or without, as the receipt shows it or as it was typed there; a failed
    // read finds none.
    QString stored;
    findReceiptNumber(t, number, stored);
    // Numbers are per business point: where several points' receipts carry it (a central database),
    // the operator's own point's, else the first point's.
    QString point;
    int n = 0;
    if (!stored.isEmpty()) {
        std::unique_ptr<Cursor> c = t.open(QStringLiteral("select coalesce(fds_ywdbm, ''), count(fds_sklsh) from tb_cw_skzd where fds_sjh = ? "
                                                          "group by coalesce(fds_ywdbm, '') order by 1"),
                                           {stored});
        for (bool first = true; c && c->fetch() == 0; first = false)
            if (first || c->value(0).toString().trimmed() == gs_ywdbm.trimmed()) {
                point = c->value(0).toString().trimmed();
                n = c->value(1).toInt();
            }
    }
    if (n == 0) {
        tell(QStringLiteral("没有你输入的收据号，请检查！"));
        return;
    }
    if (n == 2) {
        tell(QStringLiteral("该收据已经退费或作废！"));
        return;
    }
    if (n != 1)
        return;
    const QString serial =
        t.selectValue(QStringLiteral("select fds_sklsh from tb_cw_skzd where fds_sjh = ? and coalesce(fds_ywdbm, '') = ?"), {stored, point})
            .toString()
            .trimmed();
    dw_1->setRedraw(false);
    if (is_yzmc == u"收据1")
        dw_1->retrieve({serial});
    else if (ib_sj)
        f_setwhere(dw_1, QStringLiteral("tb_cw_skzd.fds_sklsh = ?"), {serial});
    else
        f_setwhere(dw_1, QStringLiteral("fds_sklsh = ?"), {serial});
    f_setwhere(dw_2, QStringLiteral("fds_sklsh = ?"), {serial});
    if (!ib_sj) {
        fill(dw_1, linesOf(dw_1) + 1, receiptLines(), QStringLiteral("fds_ejfybm"));
        carryReceiptFoot(dw_1);
    }
    em_1->setText(f_getsysdate().toString(QStringLiteral("yyyy-MM-dd")));
    m_dateFound = em_1->text();
    dw_1->setRedraw(true);
}

bool w_cw_tf::post(bool confirmed)
{
    if (!moneyRight(QStringLiteral("02_07_12")))
        return false;
    const int row = dw_2->getRow();
    if (row < 1 || row > dw_2->rowCount()) {
        tell(QStringLiteral("请先选择退费收据！"));
        return false;
    }
    if (!dw_2->isItemNull(row, QStringLiteral("fds_sjzt")) && dw_2->getItemString(row, QStringLiteral("fds_sjzt")).trimmed() != u"0") {
        tell(QStringLiteral("该收据已经退费或作废，请检查！"));
        return false;
    }
    const QString number = dw_2->getItemString(row, QStringLiteral("fds_sjh")).trimmed();
    Transaction &t = sqlca();
    if (t.selectValue(receiptUndoneCount(QStringLiteral("in ('1', '2')")), {dw_2->getItemString(row, QStringLiteral("fds_sklsh")).trimmed()})
            .toInt()
        > 0) {
        tell(QStringLiteral("该收据已经退费或作废，请检查！"));
        return false;
    }
    const QString typed = em_1->text().trimmed();
    const QDate date = QDate::fromString(typed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || typed <= QLatin1String("1900-01-01")) {
        tell(QStringLiteral("请输入正确的退费日期！"));
        em_1->setFocus();
        return false;
    }
    if (!confirmed
        && ui::messageBox(gs_ts, QStringLiteral("你确定要将") + number + QStringLiteral("收据退费吗？"), ui::Icon::Question,
                          ui::Buttons::YesNo, 1)
               != 1)
        return false;

    const finlib::RefundRequest request{dw_2->getItemString(row, QStringLiteral("fds_sklsh")).trimmed(), date, is_yzmc, gs_czybm};
    finlib::RefundOutcome out;
    const int rc = saveRetrying(t, [&] { return finlib::postRefund(t, request, out); });
    if (rc != 0) {
        // Nothing of the attempt stays: the forms keep the issued receipt only.
        dw_4->reset();
        if (out.refusal == finlib::RefundRefusal::Refunded)
            tell(QStringLiteral("该收据已经退费或作废，请检查！"));
        else if (out.refusal == finlib::RefundRefusal::BadData)
            tell(QStringLiteral("数据有误请重试！"));
        else
            tell(QStringLiteral("收据退费失败！"));
        return false;
    }
    is_fds_skslh = out.serial;
    // The forms as stored: the issued header and the refund's after it, the refund's lines.
    f_setwhere(dw_2, QStringLiteral("fds_sklsh = ? or fds_sklsh = ?"), {request.issuedSerial, is_fds_skslh});
    dw_2->setRow(dw_2->find(QStringLiteral("fds_sjzt = '0'"), 1, dw_2->rowCount()));
    f_setwhere(dw_4, QStringLiteral("fds_sklsh = ?"), {is_fds_skslh});
    ib_tf = true;
    cb_5->setEnabled(true);
    tell(QStringLiteral("收据退费成功！"));
    return true;
}

void w_cw_tf::print()
{
    Transaction &t = sqlca();
    if (is_yzmc == u"收据1") {
        dw_3->retrieve({is_fds_skslh});
    } else {
        f_setwhere(dw_3, QStringLiteral("tb_cw_skzd.fds_sklsh = ?"), {is_fds_skslh});
        if (t.selectValue(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = ?"), {kReceipt}).toInt() == 1) {
            // Overlay printing fills the pre-printed form's remaining lines with blank ones.
            const int lines = receiptLines();
            const int has = linesOf(dw_3);
            if (has < lines) {
                for (const char *m : {"fds_sjh.Initial=''", "fds_khmc.initial=''", "fds_fjh.initial=''", "fdd_sfrq.initial=''",
                                      "fds_bz.initial=''", "fds_ejfymc.initial=''", "fdn_syds.initial='0'", "fdn_byds.initial='0'",
                                      "fdn_gtl.initial='0'", "fdn_sjyl.initial='0'", "fdn_mxje.initial='0'",
                                      "tb_zl_ejfyb_fds_dw.initial=''", "fds_lxdh.initial=''", "fds_bt.initial=''",
                                      "tb_cw_skzd_fdn_ssje.initial='0'", "fds_czybm.initial=''", "tb_zl_ejfyb_fdn_sjpx.initial=''"})
                    dw_3->modify(QString::fromLatin1(m));
                const bool three = is_yzmc == u"收据3";
                const QVariant remark = dw_3->getItem(1, QStringLiteral("fds_bz"));
                const bool hasWay = dw_3->dataStore()->columnNumber(QStringLiteral("fds_jsfs")) > 0;
                const QVariant way = hasWay ? dw_3->getItem(1, QStringLiteral("fds_jsfs")) : QVariant();
                const QVariant received = dw_3->getItem(1, QStringLiteral("tb_cw_skzd_fdn_ssje"));
                const QVariant before = three ? dw_3->getItem(1, QStringLiteral("tb_cw_skzd_fdn_sywj")) : QVariant();
                const QVariant after = three ? dw_3->getItem(1, QStringLiteral("tb_cw_skzd_fdn_bywj")) : QVariant();
                for (int n = has + 1; n <= lines; ++n) {
                    const int r = dw_3->insertRow(0);
                    dw_3->setItem(r, QStringLiteral("fds_ejfymc"), QString(n, QLatin1Char(' ')));
                    dw_3->setItem(r, QStringLiteral("fds_czybm"), gs_czybm);
                    dw_3->setItem(r, QStringLiteral("fds_bz"), remark);
                    if (hasWay)
                        dw_3->setItem(r, QStringLiteral("fds_jsfs"), way);
                    dw_3->setItem(r, QStringLiteral("tb_cw_skzd_fdn_ssje"), received);
                    if (three) {
                        dw_3->setItem(r, QStringLiteral("tb_cw_skzd_fdn_sywj"), before);
                        dw_3->setItem(r, QStringLiteral("tb_cw_skzd_fdn_bywj"), after);
                    }
                }
            }
        }
    }
    // "0" or empty (no parameter row too): print and stop; anything else, a null too: ordinary printing.
    const QVariant mode = t.selectValue(QStringLiteral("select fds_zd5 from tb_gy_xtcsb limit 1"));
    const QString m = mode.toString().trimmed();
    if (t.SQLCode != 100 && (mode.isNull() || (m != u"0" && !m.isEmpty()))) {
        dw_3->print();
        return;
    }
    // Print and stop: the receipt printer is set up for the short form first, in the same job.
    const QString file = ui::DwPrintSettings::fromLayout(dw_3->dataStore()->layout()).fileName;
    // Nowhere to print: said, and the set-up offered, as for the receipt.
    if (file.isEmpty() && !ui::programPrinterReady(gs_ts, QStringLiteral("收据")))
        return;
    ui::DwPrintJob job(QStringLiteral("收款收据"), file);
    job.sendRaw(QByteArray("\x1b\x14", 2));
    job.sendRaw(QByteArray("\x1b\x43\x0c", 3));
    job.printDataWindow(*dw_3->dataStore());
    // Pages the job could not write are told by the job; the printer's codes refused, here.
    if (job.close() != 1)
        ui::messageBox(gs_ts, QStringLiteral("打印失败!"), ui::Icon::Exclamation);
}

VQ_REGISTER_WINDOW(w_cw_tf);

} // namespace vq
