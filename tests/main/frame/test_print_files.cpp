// Prints kept as PDF files, as an office that archives its receipts keeps them: the program's
// printer chosen as a file at the receipt's own question, then two receipts collected at 财务收款
// and 应收款一览表 printed from 统计报表, each into a file of its own beside the chosen one; and the
// text of a receipt and of a payment notice read back from the file exactly as printed, every line,
// the ideographs as themselves. A chosen file that was there takes the next print once its
// replacement was agreed. On a disk with no room, or room for part of a print, every print the
// cashier can start (a receipt, a refund slip, 屏幕打印, the system error's print, a report to the
// printer or to a PDF file) says "打印失败!" and leaves nothing; the receipt stays saved and is
// printed again from 收据查询 once there is room.
#include "finlib/DeskFixture.h"
#include "finlib/NoticeFixture.h"
#include "support/PdfText.h"

#include "support/PrintRoom.h"

#include "finlib/desk/w_cw_skgl.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "finlib/receipts/w_cw_sjcx.h"
#include "finlib/receipts/w_cw_tf.h"
#include "main/start/n_pfc_appsrv.h"
#include "main/start/vqhome.h"
#include "runtime/ui/EventHost.h"
#include "runtime/ui/Frame.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "syslib/statistics/w_tjbb.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QStatusBar>

using namespace vq;
using namespace vq::test;

namespace {

// The text's lines as printed: a radical given for an ideograph stays a radical.
QStringList printedLines(const QString &pdf)
{
    return textLines(pdfTextAsPrinted(pdf));
}

std::string shown(const QStringList &lines)
{
    return lines.join(u'\n').toStdString();
}

const QString kFee = QStringLiteral("0012024010100001");   // 物业管理费 202312, 100.00
const QString kWater = QStringLiteral("0012024010100002"); // 水费 202401, 217.50, read 100 → 140

// How the desk prints a receipt: as a DataWindow print, or as one job that sends the receipt
// printer's stop codes first (fds_zd5 '0', "即打即停").
struct ReceiptPrint {
    const char *name;
    const char *zd5;
};

void PrintTo(const ReceiptPrint &c, std::ostream *os) { *os << c.name; }

QByteArray contentOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cashier 李四 holds the desk's collecting and the finance reports, nothing else.
class PrintsDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        // Typed receipt numbers on the itemised sample "收据2" as shown.
        execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 6, fdn_zd2 = 1, fdn_skjs = 2, fds_zd5 = '1', fds_dybt = '花园物业'");
        execute("update tb_gy_tdmc set fds_yzmc = '收据2', fdb_dylx = 0 where fds_tdbm = '01'");
        execute("update tb_gy_bbmc set fdb_xsfs = 0 where fds_bbbm = '000082'");
        db().commit();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    QString folder() const { return workDir() + QStringLiteral("prints/"); }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    // Collects `typed` on the receivable at 1-101, saves the receipt under `number` and prints it
    // with the receipt window's 打印; `meanwhile` answers what the print asks.
    void collectAndPrint(const QString &ysbm, const QString &typed, const QString &number, const std::function<void()> &meanwhile = {})
    {
        w_cw_skgl *w = reach();
        ASSERT_TRUE(w);
        room(w, QStringLiteral("1-101"));
        amount(w, ysbm, typed);
        bool ran = false;
        responder.onWindow(QStringLiteral("w_cw_sksj1"), [&](ui::Window *r) {
            ran = true;
            processEvents();
            setField(control<ui::DwControl>(r, QStringLiteral("dw_2")), QStringLiteral("fds_sjh"), number);
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            if (meanwhile)
                meanwhile();
            EXPECT_TRUE(click(r, QStringLiteral("cb_3")));
            processEvents();
            EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(ran);
        w->forceClose();
        processEvents();
    }
    // How receipts print from now on.
    void receiptsPrint(const char *zd5)
    {
        execute("update tb_gy_xtcsb set fds_zd5 = ?", {QString::fromLatin1(zd5)});
        db().commit();
    }
    // 统计报表 → 财务报表 → 应收款一览表 for 花园, then the browser's 打印 with 输出到 打印机, or to the
    // PDF file `pdf` when one is given.
    void printReceivablesList(const QString &pdf = QString())
    {
        bool printed = false;
        responder.onWindow(QStringLiteral("w_tjbb"), [&](ui::Window *win) {
            auto *w = static_cast<w_tjbb *>(win);
            processEvents();
            long report = 0;
            for (long g = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem); g > 0 && !report;
                 g = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, g))
                for (long c = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, g); c > 0;
                     c = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, c)) {
                    ui::TreeViewItem item;
                    w->tv_1->getItem(c, item);
                    if (item.data.toString() == u"000082")   // 应收款一览表
                        report = c;
                }
            ASSERT_GT(report, 0);
            w->tv_1->selectItem(report);
            processEvents();
            setField(w->dw_1, QStringLiteral("fds_xmbm"), QStringLiteral("001001"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            processEvents();
            ui::Window *browser = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
            ASSERT_TRUE(browser);
            responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *o) {
                printed = true;
                const QString output = pdf.isEmpty() ? QStringLiteral("rb_printer") : QStringLiteral("rb_pdf");
                EXPECT_TRUE(click(o, output));
                EXPECT_TRUE(control<QAbstractButton>(o, output)->isChecked());
                if (!pdf.isEmpty()) {
                    EXPECT_TRUE(type(o, QStringLiteral("sle_file"), pdf));
                }
                EXPECT_TRUE(click(o, QStringLiteral("cb_ok")));
            });
            EXPECT_TRUE(chooseMenu(browser, QStringLiteral("m_dy")));
            processEvents();
            browser->forceClose();
            processEvents();
            if (ui::isValid(w))
                w->forceClose();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_财务报表")));
        processEvents();
        EXPECT_TRUE(printed);
    }
    // A receipt of 王五 at 1-101 as the shown sample prints it, dated today: `lines` between the
    // header and the totals.
    QStringList receipt(const QString &number, const QStringList &lines, const QString &capitals, const QString &total)
    {
        const QDate day = reader().serverNow().date();
        return QStringList{QStringLiteral("收款收据"),
                           QStringLiteral("房号: 1-101 交款人: 王五 收据号: %1-00000%2").arg(day.year()).arg(number),
                           QStringLiteral("日期: %1 电话:").arg(day.toString(Qt::ISODate)),
                           QStringLiteral("收费项目 月份 起始日期 结束日期 上次读数 本次读数 公摊 用量 单位 金额")}
               + lines
               + QStringList{QStringLiteral("合计金额: %1 %2").arg(capitals, total), QStringLiteral("实收金额: %1 %2").arg(total, capitals),
                             QStringLiteral("备注: 结算方式: 现金 收款人: 李四")};
    }
    QString printedTo(const QString &file) const
    {
        return QStringLiteral("已打印到文件“%1”").arg(QDir::toNativeSeparators(file));
    }
};

class PrintFilesDb : public PrintsDb, public testing::WithParamInterface<ReceiptPrint> {
protected:
    void SetUp() override
    {
        PrintsDb::SetUp();
        receiptsPrint(GetParam().zd5);
    }
};

TEST_P(PrintFilesDb, TwoReceiptsAndAReportPrintedToTheChosenFileEachKeepAFileOfTheirOwn)
{
    frame = loginHolding({QStringLiteral("02_07_08"), QStringLiteral("02_07_11"), QStringLiteral("03_03_00")});
    ASSERT_TRUE(frame);
    const QString chosen = folder() + QStringLiteral("收据.pdf");

    // No printer yet: the first receipt asks, and the set-up it offers chooses the file.
    collectAndPrint(kFee, QStringLiteral("100"), QStringLiteral("88"), [&] {
        responder.answer(1, QStringLiteral("没有可用的打印机，收据未能打印。现在设置打印机（或打印到PDF文件）吗？"));
        responder.answerPrinter(1, chosen);
    });
    collectAndPrint(kWater, QStringLiteral("17.5"), QStringLiteral("89"));
    printReceivablesList();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{QStringLiteral("你确定要保存收据吗！"),
                                                     QStringLiteral("没有可用的打印机，收据未能打印。现在设置打印机（或打印到PDF文件）吗？"),
                                                     QStringLiteral("你确定要保存收据吗！")}));

    ASSERT_EQ(files().join(u' ').toStdString(), "收据-2.pdf 收据-3.pdf 收据.pdf");
    // Each receipt whole: its own number, line and total, and nothing of the other.
    EXPECT_EQ(shown(printedLines(chosen)),
              shown(receipt(QStringLiteral("88"), {QStringLiteral("物业管理费 202312 元 100.00")}, QStringLiteral("壹佰元整"), QStringLiteral("100.00"))));
    EXPECT_EQ(shown(printedLines(folder() + QStringLiteral("收据-2.pdf"))),
              shown(receipt(QStringLiteral("89"), {QStringLiteral("水 202401 100 140 3 87 立方米 17.50")}, QStringLiteral("壹拾柒元伍角"),
                            QStringLiteral("17.50"))));
    // The report: its title and 1-101's line, no receipt's number.
    const QString report = pdfTextAsPrinted(folder() + QStringLiteral("收据-3.pdf"));
    EXPECT_TRUE(report.contains(QStringLiteral("花园物业应收款一览表"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("1-101"))) << report.toStdString();
    for (const char *number : {"0000088", "0000089", "收款收据"})
        EXPECT_FALSE(report.contains(QString::fromUtf8(number))) << number;
}

INSTANTIATE_TEST_SUITE_P(Ways, PrintFilesDb,
                         testing::Values(ReceiptPrint{"datawindow_print", "1"}, ReceiptPrint{"stop_codes_job", "0"}),
                         [](const testing::TestParamInfo<ReceiptPrint> &i) { return std::string(i.param.name); });

// The cashier's earlier print is on disk when he chooses it again in the set-up: the dialog asks
// whether to replace it, he agrees, and the next receipt takes that file; the status line says where
// each print went, and the next print takes a file of its own.
TEST_F(PrintsDb, TheChosenFileReplacedAfterTheSetUpsQuestionTakesTheNextPrintOnly)
{
    frame = loginHolding({QStringLiteral("02_07_08"), QStringLiteral("02_07_11")});
    ASSERT_TRUE(frame);
    const QString chosen = folder() + QStringLiteral("收据.pdf");
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 an earlier print\n");
    }
    responder.answerPrinter(1, chosen);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    collectAndPrint(kFee, QStringLiteral("100"), QStringLiteral("88"));
    EXPECT_EQ(files().join(u' ').toStdString(), "收据.pdf");
    EXPECT_EQ(shown(printedLines(chosen)),
              shown(receipt(QStringLiteral("88"), {QStringLiteral("物业管理费 202312 元 100.00")}, QStringLiteral("壹佰元整"), QStringLiteral("100.00"))));
    EXPECT_EQ(frame->statusBar()->currentMessage(), printedTo(chosen));

    const QByteArray first = contentOf(chosen);
    collectAndPrint(kWater, QStringLiteral("17.5"), QStringLiteral("89"));
    EXPECT_EQ(files().join(u' ').toStdString(), "收据-2.pdf 收据.pdf");
    EXPECT_EQ(contentOf(chosen), first);
    EXPECT_EQ(shown(printedLines(folder() + QStringLiteral("收据-2.pdf"))),
              shown(receipt(QStringLiteral("89"), {QStringLiteral("水 202401 100 140 3 87 立方米 17.50")}, QStringLiteral("壹拾柒元伍角"),
                            QStringLiteral("17.50"))));
    EXPECT_EQ(frame->statusBar()->currentMessage(), printedTo(folder() + QStringLiteral("收据-2.pdf")));
    EXPECT_EQ(responder.pending(), 0);
}

struct Room {
    const char *name;
    qint64 bytes;
};

void PrintTo(const Room &c, std::ostream *os) { *os << c.name; }

// The cashier also refunds (02_07_12) and reaches 收据查询 (its module, without the right to correct).
class NoRoomDb : public PrintsDb, public testing::WithParamInterface<Room> {
protected:
    void SetUp() override
    {
        PrintsDb::SetUp();
        execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', '02_09', '02', 'T')");
        db().commit();
    }
    QString number(const char *typed) { return QStringLiteral("%1-00000%2").arg(reader().serverNow().date().year()).arg(QLatin1String(typed)); }
    int receiptsNumbered(const QString &n)
    {
        return secondConnection()->selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjh = ?"), {n}).toInt();
    }
    // 退款 at the desk: the receipt found by its number, refunded, and its slip printed.
    void refundAndPrint(const QString &n)
    {
        w_cw_skgl *desk = reach();
        ASSERT_TRUE(desk);
        room(desk, QStringLiteral("1-101"));
        bool ran = false;
        responder.onWindow(QStringLiteral("w_cw_tf"), [&](ui::Window *w) {
            ran = true;
            ASSERT_TRUE(type(w, QStringLiteral("sle_1"), n));
            key(w, QStringLiteral("sle_1"), Qt::Key_Return);
            processEvents();
            responder.answer(1, QStringLiteral("收据退费吗？")).answer(1, QStringLiteral("收据退费成功！"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
            processEvents();
            responder.answer(1, QStringLiteral("打印失败!"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_5")));
            processEvents();
            EXPECT_TRUE(click(w, QStringLiteral("cb_2")));
        });
        ASSERT_TRUE(click(desk, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_TRUE(ran);
        desk->forceClose();
        processEvents();
    }
    // A script fails with an error nothing handles; the system error window's 打印, then 继续.
    void printSystemError()
    {
        if (!gnv_app)
            gnv_app = new n_pfc_appsrv;
        bool ran = false;
        responder.onWindow(QStringLiteral("w_system_error"), [&](ui::Window *w) {
            ran = true;
            responder.answer(1, QStringLiteral("打印失败!"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_print")));
            EXPECT_TRUE(click(w, QStringLiteral("cb_continue")));
        });
        ui::Window w(QStringLiteral("w_test"));
        w.on(QStringLiteral("ue_fail"), [] { throw ui::RuntimeError(QStringLiteral("boom"), 7); });
        w.trigger(QStringLiteral("ue_fail"));
        processEvents();
        EXPECT_TRUE(ran);
    }
};

TEST_P(NoRoomDb, EveryPrintIntoAFullDiskSaysSoAndLeavesNothingAndTheReceiptIsPrintedAgainOnceThereIsRoom)
{
    PrintRoom disk;
    frame = loginHolding({QStringLiteral("02_07_08"), QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("03_03_00")});
    ASSERT_TRUE(frame);
    const QString chosen = disk.path(QStringLiteral("收据.pdf"));
    responder.answerPrinter(1, chosen);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    // An earlier receipt, printed while there was room.
    collectAndPrint(kFee, QStringLiteral("100"), QStringLiteral("88"));
    const QByteArray earlier = contentOf(chosen);
    ASSERT_TRUE(earlier.startsWith("%PDF-"));
    responder.clear();

    disk.leave(GetParam().bytes);
    const auto failedPrint = [this] { responder.answer(1, QStringLiteral("打印失败!")); };
    const struct {
        const char *name;
        std::function<void()> print;
    } prints[] = {
        {"a receipt, printed as a DataWindow",
         [&] {
             receiptsPrint("1");
             collectAndPrint(kWater, QStringLiteral("17.5"), QStringLiteral("89"), failedPrint);
             EXPECT_EQ(receiptsNumbered(number("89")), 1);
         }},
        {"a receipt, printed as a job after the stop codes",
         [&] {
             receiptsPrint("0");
             collectAndPrint(kWater, QStringLiteral("20"), QStringLiteral("90"), failedPrint);
             EXPECT_EQ(receiptsNumbered(number("90")), 1);
         }},
        {"a refund slip, printed as a DataWindow",
         [&] {
             receiptsPrint("1");
             refundAndPrint(number("88"));
             EXPECT_EQ(receiptsNumbered(number("88")), 2);
         }},
        {"a refund slip, printed as a job after the stop codes",
         [&] {
             receiptsPrint("0");
             refundAndPrint(number("90"));
             EXPECT_EQ(receiptsNumbered(number("90")), 2);
         }},
        {"屏幕打印",
         [&] {
             responder.answer(1, QStringLiteral("开始打印屏幕吗?"));
             failedPrint();
             EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printscreen")));
         }},
        {"the system error's print", [&] { printSystemError(); }},
        {"a report through 打印 to the printer",
         [&] {
             failedPrint();
             printReceivablesList();
         }},
        {"a report through 打印 to a PDF file",
         [&] {
             failedPrint();
             printReceivablesList(disk.path(QStringLiteral("应收款.pdf")));
         }},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.name);
        responder.clear();
        p.print();
        processEvents();
        EXPECT_EQ(responder.messageTexts().count(QStringLiteral("打印失败!")), 1) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(disk.files(), QStringList{QStringLiteral("收据.pdf")});
        EXPECT_EQ(contentOf(chosen), earlier);
    }

    // Room again: 收据查询 prints the receipt whose print failed, whole, into a file of its own.
    disk.free();
    responder.clear();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_收据查询")));
    processEvents();
    auto *q = dynamic_cast<w_cw_sjcx *>(ui::findOpenWindow(QStringLiteral("w_cw_sjcx")));
    ASSERT_TRUE(q);
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_refrash")));
    processEvents();
    const int row = rowOf(q->dw_5, QStringLiteral("fds_sjh"), number("89"));
    ASSERT_GT(row, 0);
    ASSERT_TRUE(clickRow(q, QStringLiteral("dw_5"), row, QStringLiteral("fds_sjh")));
    processEvents();
    responder.answer(1, QStringLiteral("你确定要重新打印该收据吗？"));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("你确定要重新打印该收据吗？")});
    const QString again = disk.path(QStringLiteral("收据-2.pdf"));
    EXPECT_EQ(disk.files(), (QStringList{QStringLiteral("收据-2.pdf"), QStringLiteral("收据.pdf")}));
    EXPECT_EQ(contentOf(chosen), earlier);
    EXPECT_EQ(shown(printedLines(again)),
              shown(receipt(QStringLiteral("89"), {QStringLiteral("水 202401 100 140 3 87 立方米 17.50")}, QStringLiteral("壹拾柒元伍角"),
                            QStringLiteral("17.50"))));
    EXPECT_EQ(frame->statusBar()->currentMessage(), printedTo(again));
    q->forceClose();
    processEvents();
}

// A disk of the test's own where one can be mounted, else the print file's room.
INSTANTIATE_TEST_SUITE_P(Rooms, NoRoomDb, testing::Values(Room{"none", 0}, Room{"part", 4096}),
                         [](const testing::TestParamInfo<Room> &i) { return std::string(i.param.name); });

// ---- the payment notice --------------------------------------------------------------------------

// One notice's layout over the notice view, its captions in the words the clerk reads.
QString noticeLayout()
{
    const QString f = QStringLiteral("font.face=\"宋体\" font.height=-10 font.weight=400 font.charset=134 background.mode=1 background.color=536870912");
    struct Field { const char *name, *type, *caption; };
    const Field fields[] = {{"fds_fjh", "char(20)", "房间号："},          {"fds_khmc", "char(60)", "户名："},
                            {"fds_yf", "char(6)", "月份："},             {"a801001001", "decimal(2)", "物业费金额："},
                            {"a801002001", "decimal(2)", "水费金额："}, {"fdn_hjje", "decimal(2)", "合计金额："}};
    QStringList columns, selected;
    QString objects = QStringLiteral("text(name=t_title band=detail x=100 y=20 width=1500 height=80 text=\"缴款通知单\" %1 )\n").arg(f);
    int y = 120, id = 0;
    for (const Field &c : fields) {
        const QString name = QLatin1String(c.name);
        columns << QStringLiteral("column=(type=%1 name=%2 dbname=\"v_cw_jkqd.%2\" )").arg(QLatin1String(c.type), name);
        selected << QStringLiteral("v_cw_jkqd.") + name;
        objects += QStringLiteral("text(name=%1_t band=detail x=100 y=%2 width=400 height=70 text=\"%3\" %4 )\n")
                       .arg(name)
                       .arg(y)
                       .arg(QString::fromUtf8(c.caption), f);
        objects += QStringLiteral("column(name=%1 band=detail id=%2 x=520 y=%3 width=900 height=70 %4tabsequence=0 %5 )\n")
                       .arg(name)
                       .arg(++id)
                       .arg(y)
                       .arg(QByteArray(c.type).startsWith("decimal") ? QStringLiteral("format=\"##########0.00\" ") : QString(), f);
        y += 90;
    }
    objects += QStringLiteral("text(name=t_foot band=detail x=100 y=%1 width=1500 height=70 text=\"请于本月底前缴纳，逾期按日计收滞纳金。收款人签章：\" %2 )\n")
                   .arg(y)
                   .arg(f);
    return QStringLiteral("datawindow(units=0 color=16777215 processing=0 print.documentname=\"缴款通知单\" print.orientation=1 print.paper.size=11 )\n"
                          "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1000 )\n"
                          "table(%1\nretrieve=\"SELECT %2 FROM v_cw_jkqd\" )\n")
               .arg(columns.join(u'\n'), selected.join(QStringLiteral(", ")))
           + objects;
}

class NoticeFileDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("120.50"));
        receivable(1, QStringLiteral("202612"), QStringLiteral("801002001"), QStringLiteral("25.05"));
        receivable(3, QStringLiteral("202611"), QStringLiteral("801001001"), QStringLiteral("99.99"));
        createNoticeView();
        const QString library = workDir() + QStringLiteral("vqwy_td.pbl");
        ASSERT_EQ(dw::libraryCreate(library), 1);
        for (const char *name : {"d_cw_jktzd", "d_cw_jktzd_td"})
            ASSERT_EQ(dw::libraryImport(library, QString::fromLatin1(name), noticeLayout(), {}), 1);
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        db().commit();
        responder.clear();
    }
};

TEST_F(NoticeFileDb, TheNoticePrintedThroughTheProgramsPrinterReadsBackWhole)
{
    frame = loginHolding({QStringLiteral("02_12_00")});
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_jktzd_query"), [](ui::Window *q) {
        type(q, QStringLiteral("em_2"), QStringLiteral("2026-12"));
        click(q, QStringLiteral("cb_1"));
        if (ui::isValid(q))
            click(q, QStringLiteral("cb_2"));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
    processEvents();
    auto *w = qobject_cast<w_jktzd_dy *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_2->rowCount(), 1);

    // 数据打印, 打印机(P)... choosing the file, 确定 with 输出到 打印机.
    const QString pdf = workDir() + QStringLiteral("通知单.pdf");
    responder.answerPrinter(1, pdf);
    responder.onWindow(QStringLiteral("w_dw_print_options"), [](ui::Window *o) {
        click(o, QStringLiteral("cb_printer"));
        click(o, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(shown(printedLines(pdf)), shown({QStringLiteral("缴款通知单"), QStringLiteral("房间号： 2-101"), QStringLiteral("户名： 张三"),
                                               QStringLiteral("月份： 202612"), QStringLiteral("物业费金额： 120.50"),
                                               QStringLiteral("水费金额： 25.05"), QStringLiteral("合计金额： 145.55"),
                                               QStringLiteral("请于本月底前缴纳，逾期按日计收滞纳金。收款人签章：")}));
    w->forceClose();
    processEvents();
}

} // namespace
