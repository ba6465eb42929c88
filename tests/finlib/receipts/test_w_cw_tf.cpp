// The refund of a receipt from the desk's "退款(&R)...": the receipt found by its number and shown
// on the receipt template, refunded by a second receipt under the same number in state "1" with
// the stored amounts negated, booked in the current month, refused a second time, printed; two
// cashiers refunding one receipt at once make one refund; the carried amount as a table.
#include "finlib/DeskFixture.h"

#include "finlib/receipts/refund_post.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_tf.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/ProgramPrinter.h"
#include "support/PdfText.h"
#include "support/DeclaredSaves.h"

#include <QPrinterInfo>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>

#include <QPointer>

using namespace vq;
using namespace vq::test;

namespace {

const QString kNumber = QStringLiteral("2024-0000123");
const QString kIssued = QStringLiteral("001202401150001");

class RefundDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        // 王五 paid 100.00 for 1-101 on three lines in December's month; he carries 0.30 in the room.
        receipt(kIssued, kNumber, "100", "100", {"40", "35.5", "24.5"});
        execute("update tb_zl_rzdjb set fdn_jyje = 0.3 where fds_djbh = '001202401010001'");
        execute("update tb_gy_xtcsb set fdn_zd1 = 6, fds_zd5 = '0'");
        db().commit();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
    }
    void receipt(const QString &serial, const QString &number, const char *fkje, const char *ssje, const QList<const char *> &lines)
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, "
                "fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_bz, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm) values "
                "(?, ?, '00100001', '001001001001', '王五', '1-101', ?, ?, '001', ?, '202312', '020002', '2024-01-15 00:00:00', "
                "'一月', '0', '2024-01-15 09:30:00', '00000009', '001', '001001')",
                {serial, number, dec(fkje), dec(ssje), dec(fkje)});
        const QStringList receivables = {QStringLiteral("0012024010100001"), QStringLiteral("0012024010100002"), QString()};
        const QStringList items = {QStringLiteral("001001004"), QStringLiteral("001002001"), QStringLiteral("001005001")};
        for (int n = 0; n < lines.size(); ++n)
            execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) values "
                    "(?, ?, ?, ?, '202312', ?, '001')",
                    {serial + QStringLiteral("0") + QString::number(n + 1), serial, items.value(n % 3), dec(lines.at(n)),
                     receivables.value(n % 3).isEmpty() ? QVariant() : QVariant(receivables.value(n % 3))});
    }
    static QVariant dec(const char *text)
    {
        return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)));
    }
    // The headers under a number as another workstation reads them: "state fkje ssje ybje month operator".
    QStringList headers(const QString &number = kNumber)
    {
        auto other = secondConnection();
        auto cur = other->open(QStringLiteral("select fds_sjzt, fdn_fkje, fdn_ssje, fdn_ybje, fds_yf, fds_czybm, fds_sklsh from tb_cw_skzd "
                                              "where fds_sjh = ? order by fds_sjzt"),
                               {number});
        QStringList out;
        while (cur->fetch() == 0)
            out << QStringList{cur->value(0).toString().trimmed(), Decimal::fromVariant(cur->value(1))->toString(2),
                               Decimal::fromVariant(cur->value(2))->toString(2), Decimal::fromVariant(cur->value(3))->toString(2),
                               cur->value(4).toString().trimmed(), cur->value(5).toString().trimmed()}
                       .join(QLatin1Char(' '));
        return out;
    }
    QString refundSerial(Transaction &t)
    {
        return t.selectValue(QStringLiteral("select fds_sklsh from tb_cw_skzd where fds_sjh = ? and fds_sjzt = '1'"), {kNumber})
            .toString()
            .trimmed();
    }
    // Opens the refund from the desk's button and runs `script` on it.
    void refundFromDesk(w_cw_skgl *desk, std::function<void(w_cw_tf *)> script)
    {
        responder.onWindow(QStringLiteral("w_cw_tf"), [script](ui::Window *p) {
            auto *w = dynamic_cast<w_cw_tf *>(p);
            ASSERT_TRUE(w);
            script(w);
            if (w->isOpen())
                click(w, QStringLiteral("cb_2"));
        });
        ASSERT_TRUE(click(desk, QStringLiteral("cb_1")));
        processEvents();
    }
    static void findReceipt(w_cw_tf *w, const QString &number)
    {
        ASSERT_TRUE(type(w, QStringLiteral("sle_1"), number));
        key(w, QStringLiteral("sle_1"), Qt::Key_Return);
        processEvents();
    }
    QStringList press(ui::Window *w, const QString &button, int answers = 2)
    {
        const int before = int(responder.messageTexts().size());
        for (int i = 0; i < answers; ++i)
            responder.answer(1);
        EXPECT_TRUE(click(w, button));
        processEvents();
        const QStringList told = responder.messageTexts().mid(before);
        return told;
    }
};

// A number typed and left in the field, then the refund closed by the frame or Esc: the close looks
// nothing up, so no box comes, the window closes and nothing is stored.
TEST_F(RefundDb, ANumberLeftInTheFieldIsNotLookedUpAtTheClose)
{
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    const QStringList before = headers();
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "close box");
        bool closed = false;
        responder.clear();
        refundFromDesk(desk, [&](w_cw_tf *w) {
            QPointer<w_cw_tf> alive(w);
            w->activateWindow();
            QApplication::setActiveWindow(w);
            processEvents();
            ASSERT_TRUE(type(w, QStringLiteral("sle_1"), QStringLiteral("2024-9999999")));
            ASSERT_EQ(QApplication::focusWidget(), w->sle_1);
            if (byEsc)
                key(w, QStringLiteral("sle_1"), Qt::Key_Escape);
            else
                closeByFrame(w);
            processEvents();
            closed = !alive || !alive->isOpen();
        });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(headers(), before);
}

TEST_F(RefundDb, AReceiptIsRefundedOnceUnderItsNumberAndPrinted)
{
    const ui::RawBytesKeptBesideFiles rawKept; // the printer codes read back below
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    auto other = secondConnection();
    const QString today = other->serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString pdf = workDir() + QStringLiteral("refund.pdf");
    refundFromDesk(desk, [&](w_cw_tf *w) {
        // Empty: the template's six filler rows and one more at the top; nothing to refund.
        EXPECT_EQ(w->is_yzmc, QStringLiteral("收据示范"));
        EXPECT_FALSE(w->ib_sj);
        EXPECT_EQ(w->dw_1->rowCount(), 7);
        EXPECT_EQ(w->dw_1->getItemString(7, QStringLiteral("fds_ejfybm")), QString(6, QLatin1Char(' ')));
        EXPECT_FALSE(w->cb_5->isEnabled());
        EXPECT_EQ(press(w, QStringLiteral("cb_1"), 1), QStringList{QStringLiteral("请先选择退费收据！")});
        responder.answer(1);
        findReceipt(w, QStringLiteral("2024-9999999"));
        EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("没有你输入的收据号，请检查！"));

        // Found with blanks around it: three lines, three filler rows, today's date.
        findReceipt(w, QStringLiteral(" ") + kNumber + QStringLiteral(" "));
        ASSERT_EQ(w->dw_1->rowCount(), 6);
        EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("fdn_mxje")).toString(2), QStringLiteral("40.00"));
        EXPECT_EQ(w->dw_1->getItemString(4, QStringLiteral("fds_ejfybm")), QString(4, QLatin1Char(' ')));
        EXPECT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(w->em_1->text(), today);
        EXPECT_FALSE(shot(w, QStringLiteral("w_cw_tf_found.png")).isEmpty());

        // Refund dates refused, then No.
        for (const QString &d : {QStringLiteral("1900-01-01"), QString()}) {
            w->em_1->setText(d);
            EXPECT_EQ(press(w, QStringLiteral("cb_1"), 1), QStringList{QStringLiteral("请输入正确的退费日期！")}) << d.toStdString();
        }
        w->em_1->setText(today);
        responder.answer(2);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("你确定要将") + kNumber + QStringLiteral("收据退费吗？"));
        EXPECT_EQ(headers().size(), 1);

        EXPECT_EQ(press(w, QStringLiteral("cb_1")),
                  (QStringList{QStringLiteral("你确定要将") + kNumber + QStringLiteral("收据退费吗？"), QStringLiteral("收据退费成功！")}));
        EXPECT_TRUE(w->ib_tf);
        EXPECT_TRUE(w->cb_5->isEnabled());
        // A second press, in this window, is refused.
        EXPECT_EQ(press(w, QStringLiteral("cb_1"), 1), QStringList{QStringLiteral("该收据已经退费或作废，请检查！")});

        // With no printer the print says so and offers the set-up; declined, nothing is printed.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            responder.answer(2, QStringLiteral("没有可用的打印机，收据未能打印"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
            processEvents();
            EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("没有可用的打印机，收据未能打印。现在设置打印机（或打印到PDF文件）吗？"));
            EXPECT_FALSE(QFile::exists(pdf));
        }
        // Printed to PDF in print-and-stop mode: the control codes first, kept beside the file.
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(ui::printerSetup(), 1);
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        processEvents();
    });
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("0 100.00 100.00 100.00 202312 00000009"),
                                      QStringLiteral("1 -100.00 -100.00 -100.00 202401 ") + gs_czybm}));
    const QString serial = refundSerial(*other);
    ASSERT_EQ(serial.size(), 15);
    EXPECT_EQ(serial.left(11), gs_ywdbm + other->serverNow().toString(QStringLiteral("yyyyMMdd")));
    QVariantList h;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fdd_sfrq, fdn_sywj, fdn_bywj, fds_zhbm, fds_fcbm, fds_bz, fds_jsfs, fdd_srsj "
                                               "from tb_cw_skzd where fds_sklsh = ?"),
                                {serial}, h),
              0);
    EXPECT_EQ(h.value(0).toDateTime(), QDateTime(other->serverNow().date(), QTime(0, 0)));
    EXPECT_EQ(Decimal::fromVariant(h.value(1))->toString(2), QStringLiteral("0.30"));
    EXPECT_EQ(Decimal::fromVariant(h.value(2))->toString(2), QStringLiteral("0.30"));
    EXPECT_EQ(h.value(3).toString().trimmed() + h.value(4).toString().trimmed() + h.value(5).toString().trimmed()
                  + h.value(6).toString().trimmed(),
              QStringLiteral("00100001") + kRoom + QStringLiteral("一月020002"));
    EXPECT_FALSE(h.value(7).isNull());
    // The lines reversed under the new serial, each with its receivable; the issued ones unchanged.
    QStringList lines;
    auto cur = other->open(QStringLiteral("select fds_skmxbm, fdn_mxje, fds_ysbm, fds_ejfybm from tb_cw_skmx order by fds_skmxbm"));
    while (cur->fetch() == 0)
        lines << cur->value(0).toString().trimmed().replace(serial, QStringLiteral("R")).replace(kIssued, QStringLiteral("I")) + QLatin1Char(' ')
                     + Decimal::fromVariant(cur->value(1))->toString(2) + QLatin1Char(' ') + cur->value(2).toString().trimmed().right(2)
                     + QLatin1Char(' ') + cur->value(3).toString().trimmed();
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("I01 40.00 01 001001004"), QStringLiteral("I02 35.50 02 001002001"),
                                  QStringLiteral("I03 24.50  001005001"), QStringLiteral("R01 -40.00 01 001001004"),
                                  QStringLiteral("R02 -35.50 02 001002001"), QStringLiteral("R03 -24.50  001005001")}));
    // The print: the receipt's number, room, fee names and the reversed amounts.
    const QString text = pdfText(pdf);
    for (const QString &s : {kNumber, QStringLiteral("1-101"), QStringLiteral("-40.00"), QStringLiteral("-35.50"), QStringLiteral("-100.00")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    QFile raw(pdf + QStringLiteral(".raw"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("\x1b\x14\x1b\x43\x0c", 5));

    // Another window: the number now has two headers.
    refundFromDesk(desk, [&](w_cw_tf *w) {
        responder.answer(1);
        findReceipt(w, kNumber);
        EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("该收据已经退费或作废！"));
    });
}

TEST_F(RefundDb, AReceiptSavedAtTheDeskIsRefundedAndTheDeskOwesItAgain)
{
    execute("update tb_gy_xtcsb set fds_sjdy = '0', fds_zd5 = '1'");
    db().commit();
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    desk->tabChanged(0, 1);
    const QStringList before = receivables(desk);
    // What the seeded receipt left owing: 60.00 and 182.00.
    amount(desk, QStringLiteral("0012024010100001"), QStringLiteral("60"));
    amount(desk, QStringLiteral("0012024010100002"), QStringLiteral("17.25"));
    // Collected through the receipt window, its number typed.
    responder.onWindow(QStringLiteral("w_cw_sksj"), [this](ui::Window *p) {
        auto *r = dynamic_cast<w_cw_sksj *>(p);
        ASSERT_TRUE(r);
        processEvents();
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("0000777"));
        responder.answer(1).answer(1);
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        responder.clear();
        EXPECT_FALSE(r->cb_1->isEnabled());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(desk, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_EQ(receivables(desk), QStringList{QStringLiteral("02 164.75")});
    const QString number = QString::number(reader().serverNow().date().year()) + QStringLiteral("-0000777");
    ASSERT_EQ(headers(number).size(), 1);

    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, number);
        ASSERT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(press(w, QStringLiteral("cb_1")).last(), QStringLiteral("收据退费成功！"));
    });
    const QStringList stored = headers(number);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.at(0).startsWith(QStringLiteral("0 77.25 77.25 77.25 202401")));
    EXPECT_TRUE(stored.at(1).startsWith(QStringLiteral("1 -77.25 -77.25 -77.25 202401")));
    // Closed with "确定": the desk reads its page again and owes what it owed before.
    EXPECT_EQ(receivables(desk), before);
}

namespace {

// What a receipt form shows, as painted: its head from the first line (number, room, payer,
// date), each line's fee and amount, and its foot from the last (amounts in words and figures,
// received, way, cashier, remark).
QStringList shownWhole(ui::DwControl *dw)
{
    const auto fields = [dw](int row, const QStringList &names) {
        QStringList out;
        for (const QString &n : names)
            if (const dw::DwObject *o = dw->dataStore()->layout().findObject(n))
                out << n + u'=' + dw->painter().displayText(*o, row).trimmed();
        return out.join(u' ');
    };
    QStringList out{fields(1, {QStringLiteral("fds_sjh"), QStringLiteral("fds_fjh"), QStringLiteral("fds_khmc"), QStringLiteral("fdd_sfrq")})};
    for (int r = 1; r <= dw->rowCount(); ++r)
        out << fields(r, {QStringLiteral("tb_zl_ejfyb_fds_ejfymc"), QStringLiteral("fdn_mxje")});
    out << fields(dw->rowCount(), {QStringLiteral("dxje"), QStringLiteral("ysje"), QStringLiteral("tb_cw_skzd_fdn_ssje"),
                                   QStringLiteral("ssdx"), QStringLiteral("fds_jsfs"), QStringLiteral("fds_czybm"), QStringLiteral("fds_bz")});
    return out;
}

} // namespace

// The refund's copy of a receipt saved at the desk shows it as the receipt window did, whole: its
// lines and its foot, 实收金额, 结算方式 and 收款人 among them. Its 退费日期, filled with today, is
// clicked into the middle and a whole date typed over it: that date is the refund's.
TEST_F(RefundDb, TheRefundShowsTheReceiptAsTheReceiptWindowDidAndTakesTheDateTyped)
{
    execute("update tb_gy_xtcsb set fds_sjdy = '0', fds_zd5 = '1'");
    db().commit();
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    desk->tabChanged(0, 1);
    amount(desk, QStringLiteral("0012024010100001"), QStringLiteral("60"));
    amount(desk, QStringLiteral("0012024010100002"), QStringLiteral("17.25"));
    QStringList issued;
    responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *p) {
        auto *r = dynamic_cast<w_cw_sksj *>(p);
        ASSERT_TRUE(r);
        processEvents();
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("0000777"));
        responder.answer(1).answer(1);
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        responder.clear();
        issued = shownWhole(r->dw_1);
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(desk, QStringLiteral("cb_3")));
    processEvents();
    ASSERT_FALSE(issued.isEmpty());
    // The foot as worked by hand: 60.00 + 17.25 = 77.25 received in cash by the cashier.
    EXPECT_EQ(issued.last(), QStringLiteral("dxje=柒拾柒元贰角伍分 ysje=77.25 tb_cw_skzd_fdn_ssje=77.25 ssdx=柒拾柒元贰角伍分 fds_jsfs=现金 "
                                            "fds_czybm=李四 fds_bz="));
    const QString number = QString::number(reader().serverNow().date().year()) + QStringLiteral("-0000777");
    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, number);
        EXPECT_EQ(shownWhole(w->dw_1), issued);
        EXPECT_FALSE(shot(w, QStringLiteral("w_cw_tf_receipt_whole.png")).isEmpty());
        // A click into the middle of the filled date, then a whole date typed.
        QTest::mouseClick(w->em_1, Qt::LeftButton, {}, QPoint(w->em_1->width() / 2, w->em_1->height() / 2));
        processEvents();
        EXPECT_EQ(w->em_1->selectedText(), w->em_1->text());
        typeKeys(QStringLiteral("20240131"));
        EXPECT_EQ(w->em_1->text(), QStringLiteral("2024-01-31"));
        EXPECT_EQ(press(w, QStringLiteral("cb_1")).last(), QStringLiteral("收据退费成功！"));
    });
    EXPECT_EQ(reader().selectValue("select fdd_sfrq from tb_cw_skzd where fds_sjh = ? and fds_sjzt = '1'", {number}).toDateTime().date(),
              QDate(2024, 1, 31));
}

TEST_F(RefundDb, TheDepositPagesPopupOpensTheRefundOnItsReceipt)
{
    // 王五's deposit of 500.00 stands on the deposit page until it is refunded.
    receipt(QStringLiteral("001202401150002"), QStringLiteral("2024-0000124"), "500", "500", {});
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ywdbm) values "
            "('00120240115000201', '001202401150002', '001003001', ?, '202401', '001')",
            {dec("500")});
    db().commit();
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    desk->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    desk->tab_1->selectTab(3);
    processEvents();
    ASSERT_EQ(desk->dw_3->rowCount(), 1);
    ASSERT_TRUE(clickRow(desk, QStringLiteral("dw_3"), 1, QStringLiteral("fds_sjh")));
    responder.answerPopup(QStringLiteral("m_edit"));
    responder.onWindow(QStringLiteral("w_cw_tf"), [this](ui::Window *p) {
        auto *w = dynamic_cast<w_cw_tf *>(p);
        ASSERT_TRUE(w);
        // Found as it opened.
        EXPECT_EQ(w->sle_1->text(), QStringLiteral("2024-0000124"));
        ASSERT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(press(w, QStringLiteral("cb_1")).last(), QStringLiteral("收据退费成功！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    });
    QTest::mouseClick(desk->dw_3->viewport(), Qt::RightButton, {}, QPoint(20, 200));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(headers(QStringLiteral("2024-0000124")).size(), 2);
    // The page read again: the deposit refunded is gone.
    EXPECT_EQ(desk->dw_3->rowCount(), 0);
}

TEST_F(RefundDb, OverlayPrintingFillsTheFormsLinesAndNormalPrintingSendsNoControlCodes)
{
    execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '01'");
    execute("update tb_gy_xtcsb set fds_zd5 = '1'");
    db().commit();
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    const QString pdf = workDir() + QStringLiteral("overlay.pdf");
    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, kNumber);
        EXPECT_EQ(press(w, QStringLiteral("cb_1")).last(), QStringLiteral("收据退费成功！"));
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(ui::printerSetup(), 1);
        // Twice: the blank lines come afresh after each retrieval.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
            processEvents();
            ASSERT_EQ(w->dw_3->rowCount(), 6);
            EXPECT_EQ(w->dw_3->getItemNumber(1, QStringLiteral("fdn_mxje")).toString(2), QStringLiteral("-40.00"));
            for (int r = 4; r <= 6; ++r) {
                EXPECT_EQ(w->dw_3->getItemString(r, QStringLiteral("fds_ejfymc")), QString(r, QLatin1Char(' ')));
                EXPECT_EQ(w->dw_3->getItemString(r, QStringLiteral("fds_czybm")).trimmed(), gs_czybm);
                EXPECT_EQ(w->dw_3->getItemString(r, QStringLiteral("fds_bz")).trimmed(), QStringLiteral("一月"));
                EXPECT_EQ(w->dw_3->getItemNumber(r, QStringLiteral("tb_cw_skzd_fdn_ssje")).toString(2), QStringLiteral("-100.00"));
            }
        }
    });
    EXPECT_TRUE(pdfText(pdf).contains(kNumber));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".raw")));
}

TEST_F(RefundDb, AFailedPostingLeavesNothingAndTheNextStoresOneRefund)
{
    if (testDbms() == Dbms::PostgreSQL) {
        execute("create function refuse_zd() returns trigger as $$ begin raise exception 'refused'; end $$ language plpgsql");
        execute("create trigger refuse before insert on tb_cw_skzd for each row execute function refuse_zd()");
    } else {
        execute("create trigger refuse before insert on tb_cw_skzd begin select raise(abort, 'refused'); end");
    }
    db().commit();
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, kNumber);
        EXPECT_EQ(press(w, QStringLiteral("cb_1")),
                  (QStringList{QStringLiteral("你确定要将") + kNumber + QStringLiteral("收据退费吗？"), QStringLiteral("收据退费失败！")}));
        EXPECT_FALSE(w->ib_tf);
        EXPECT_FALSE(w->cb_5->isEnabled());
        EXPECT_EQ(w->dw_2->rowCount(), 1);
        EXPECT_EQ(w->dw_4->rowCount(), 0);
        auto other = secondConnection();
        EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_skmx")).toInt(), 3);
        execute("drop trigger refuse" + QString(testDbms() == Dbms::PostgreSQL ? " on tb_cw_skzd" : ""));
        db().commit();
        EXPECT_EQ(press(w, QStringLiteral("cb_1")).last(), QStringLiteral("收据退费成功！"));
        EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_skmx")).toInt(), 6);
        EXPECT_EQ(headers().size(), 2);
    });
    // Closed after a refund: the desk reads its page again.
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));
}

// A refund copies the issued receipt's room and fee items as they were: their rows soft-deleted
// since, it stores what it stored before.
TEST_F(RefundDb, AReceiptWhoseRoomAndFeeItemsWereDeletedSinceIsRefundedAsBefore)
{
    ASSERT_EQ(seedAsStored(db(), QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom}), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(seedAsStored(db(), QStringLiteral("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm in ('001001004', '001002001', '001005001')")), 0)
        << db().SQLErrText.toStdString();
    auto other = secondConnection();
    ASSERT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_zl_ejfyb where fdb_scbs = 1 and fds_ejfybm in "
                                                "('001001004', '001002001', '001005001')")).toInt(), 3);
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, kNumber);
        EXPECT_EQ(press(w, QStringLiteral("cb_1")),
                  (QStringList{QStringLiteral("你确定要将") + kNumber + QStringLiteral("收据退费吗？"), QStringLiteral("收据退费成功！")}));
    });
    EXPECT_EQ(headers(), (QStringList{QStringLiteral("0 100.00 100.00 100.00 202312 00000009"),
                                      QStringLiteral("1 -100.00 -100.00 -100.00 202401 ") + gs_czybm}));
    const QString serial = refundSerial(*other);
    ASSERT_FALSE(serial.isEmpty());
    EXPECT_EQ(other->selectValue(QStringLiteral("select fds_fcbm from tb_cw_skzd where fds_sklsh = ?"), {serial}).toString().trimmed(), kRoom);
    QStringList lines;
    auto cur = other->open(QStringLiteral("select fds_skmxbm, fdn_mxje, fds_ysbm, fds_ejfybm from tb_cw_skmx where fds_sklsh = ? order by fds_skmxbm"),
                           {serial});
    while (cur->fetch() == 0)
        lines << cur->value(0).toString().trimmed().replace(serial, QStringLiteral("R")) + QLatin1Char(' ')
                     + Decimal::fromVariant(cur->value(1))->toString(2) + QLatin1Char(' ') + cur->value(2).toString().trimmed().right(2)
                     + QLatin1Char(' ') + cur->value(3).toString().trimmed();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("R01 -40.00 01 001001004"), QStringLiteral("R02 -35.50 02 001002001"),
                                  QStringLiteral("R03 -24.50  001005001")}));
}

TEST_F(RefundDb, TwoCashiersRefundingOneReceiptMakeOneRefund)
{
    // The other cashier's refund lands while this one reads the question.
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    refundFromDesk(desk, [&](w_cw_tf *w) {
        findReceipt(w, kNumber);
        responder.answer(1, QStringLiteral("收据退费吗"), [this] {
            auto other = secondConnection();
            finlib::RefundOutcome out;
            const finlib::RefundRequest r{kIssued, QDate(2024, 1, 20), QStringLiteral("收据示范"), QStringLiteral("00000008")};
            EXPECT_EQ(saveRetrying(*other, [&] { return finlib::postRefund(*other, r, out); }), 0);
        });
        responder.answer(1);
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("该收据已经退费或作废，请检查！"));
        EXPECT_FALSE(w->ib_tf);
    });
    EXPECT_EQ(headers().size(), 2);
}

TEST_F(RefundDb, TwoWorkstationsRefundingTheSameReceiptsAtOnceMakeOneRefundEach)
{
    ASSERT_TRUE(login(kAll));
    // Both at the same moment on each of six receipts: one refund apiece, the other refused.
    for (int i = 0; i < 6; ++i)
        receipt(QStringLiteral("00120240116%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("2024-00002%1").arg(i), "10", "10", {"10"});
    db().commit();
    std::atomic<int> stored{0}, refused{0}, failed{0};
    auto cashier = [&](const QString &op) {
        Transaction t;
        if (fresh().connect(t) != 0) {
            ++failed;
            return;
        }
        for (int i = 0; i < 6; ++i) {
            finlib::RefundOutcome out;
            const finlib::RefundRequest r{QStringLiteral("00120240116%1").arg(i + 1, 4, 10, QLatin1Char('0')), QDate(2024, 1, 20),
                                          QStringLiteral("收据示范"), op};
            if (saveRetrying(t, [&] { return finlib::postRefund(t, r, out); }) == 0)
                ++stored;
            else if (out.refusal == finlib::RefundRefusal::Refunded)
                ++refused;
            else
                ++failed;
        }
        t.disconnect();
    };
    std::unique_ptr<QThread> one(QThread::create(cashier, QStringLiteral("00000008"))),
        two(QThread::create(cashier, QStringLiteral("00000007")));
    one->start();
    two->start();
    ASSERT_TRUE(one->wait(120000));
    ASSERT_TRUE(two->wait(120000));
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(stored.load(), 6);
    EXPECT_EQ(refused.load(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(headers(QStringLiteral("2024-00002%1").arg(i)).size(), 2) << i;
}

// The refund through the rule every declared save meets, reached by the desk's "退款(&R)...": the
// receipt found and a refund date typed, under the desk's refund right; the refund is the issued
// receipt's 100.00 reversed on the date typed.
TEST_F(RefundDb, DeclaredSave_w_cw_tf)
{
    w_cw_skgl *desk = openDesk();
    ASSERT_TRUE(desk);
    room(desk, QStringLiteral("1-101"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_tf"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_cw_tf"), inside);
                               ASSERT_TRUE(click(desk, QStringLiteral("cb_1")));
                               processEvents();
                           },
                       .type =
                           [](ui::Window *d) {
                               findReceipt(dynamic_cast<w_cw_tf *>(d), kNumber);
                               ASSERT_TRUE(type(d, QStringLiteral("em_1"), QStringLiteral("2024-01-20")));
                           },
                       .stored =
                           [this] {
                               QVariantList v;
                               EXPECT_EQ(reader().selectInto(QStringLiteral("select count(*), sum(fdn_ssje), max(fdd_sfrq) from tb_cw_skzd "
                                                                            "where fds_sjh = ?"),
                                                             {kNumber}, v),
                                         0);
                               return v.value(0).toString() + QLatin1Char('|') + Decimal::fromVariant(v.value(1))->toString(2)
                                      + QLatin1Char('|') + v.value(2).toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
                           },
                       .before = QStringLiteral("1|100.00|2024-01-15"),
                       .after = QStringLiteral("2|0.00|2024-01-20"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("02_07_12"),
                       .told = {QStringLiteral("收据退费成功！")}});
}

struct CarriedCase {
    const char *name;
    const char *fkje, *ssje;
    const char *carried;        // null: no live registration
    const char *sample;
    const char *sywj, *bywj;    // on the refund header
    const char *jyjeAfter;      // the registration afterwards
};

class RefundCarriedDb : public RefundDb, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(RefundCarriedDb, TheCarriedAmountIsReversed)
{
    const CarriedCase &c = GetParam();
    execute("update tb_cw_skzd set fdn_fkje = ?, fdn_ssje = ? where fds_sklsh = ?",
            {dec(c.fkje), dec(c.ssje), kIssued});
    if (c.carried)
        execute("update tb_zl_rzdjb set fdn_jyje = ? where fds_djbh = '001202401010001'", {dec(c.carried)});
    else
        execute("update tb_zl_rzdjb set fdb_scbs = 1 where fds_djbh = '001202401010001'");
    db().commit();
    ASSERT_TRUE(login(kAll));
    finlib::RefundOutcome out;
    const finlib::RefundRequest r{kIssued, QDate(2024, 1, 20), QString::fromUtf8(c.sample), gs_czybm};
    ASSERT_EQ(saveRetrying(db(), [&] { return finlib::postRefund(db(), r, out); }), 0) << db().SQLErrText.toStdString() << int(out.refusal);
    auto other = secondConnection();
    QVariantList h;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fdn_sywj, fdn_bywj from tb_cw_skzd where fds_sklsh = ?"), {out.serial}, h), 0);
    EXPECT_EQ(Decimal::fromVariant(h.value(0))->toString(2), QString::fromLatin1(c.sywj));
    EXPECT_EQ(Decimal::fromVariant(h.value(1))->toString(2), QString::fromLatin1(c.bywj));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_jyje from tb_zl_rzdjb where fds_djbh = '001202401010001'")))
                  ->toString(2),
              QString::fromLatin1(c.jyjeAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Refund, RefundCarriedDb,
    ::testing::Values(CarriedCase{"carried_used_sample3", "99.7", "100", "0.3", "收据3", "0.30", "0.00", "0.00"},
                      CarriedCase{"carried_used_free_sample", "99.7", "100", "0.3", "收据示范", "0.30", "0.00", "0.30"},
                      CarriedCase{"carried_paid_in", "100", "80", "5", "收据3", "5.00", "25.00", "25.00"},
                      CarriedCase{"no_live_registration", "100", "80", nullptr, "收据3", "0.00", "20.00", "0.30"}),
    [](const ::testing::TestParamInfo<CarriedCase> &i) { return std::string(i.param.name); });

} // namespace
