// The receipt of a collection, as the cashier makes it from "财务收款": amounts typed at the desk,
// "收款(&S)..." opening "收款收据" on the template "01" or "02", the number typed or taken from the
// operator's or the department's book, saved, printed, closed, and the desk showing what is
// still owed. The refusals leave nothing stored; two cashiers never take one number twice nor
// settle one receivable twice.
#include "finlib/FeeFixture.h"
#include "reclib/TreeItems.h"
#include "support/PdfText.h"
#include "support/TieOrders.h"

#include "finlib/receipts/receipt_save.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_sksj1.h"
#include "runtime/core/Clock.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Units.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/templates/uo_tdset.h"
#include "syslib/templates/w_tdxz.h"
#include "syslib/templates/w_wztz.h"
#include "finlib/ReceiptDeclaredSave.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

const QString kRoom = QStringLiteral("001001001001");
const QString kFee = QStringLiteral("0012024010100001");     // 物业管理费 202312, 100.00
const QString kWater = QStringLiteral("0012024010100002");   // 水费 202401, 217.50, read 100 → 140
const QString kCurrent = QStringLiteral("0012024010100003"); // 物业管理费 202401, 55.55
const QStringList kRights = {QStringLiteral("02_07_08"), QStringLiteral("02_07_11")};

QString money(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toString(2) : QStringLiteral("null");
}

class ReceiptDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
        execute("insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')");
        execute("insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
        execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
        execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 8, fdn_zd2 = 1, fdn_skjs = 2, fds_zd5 = '1'");
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_dqph, fds_jsph, fds_ywdbm) values ('001A0001', '收费处', '0000007', '0000050', '001')");
        execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100001', '王五', '0', 0)");
        execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')");
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202401010001', 'KH00100001', '001001001001', '0', 1, 1, 0)");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) values "
                "('0012024010100001', '00100001', '001001001001', '202312', '001001004', 100, '2023-12-31', null, '12月物业费'), "
                "('0012024010100002', '00100001', '001001001001', '202401', '001002001', 217.5, '2024-01-31', '0012024010100001', null), "
                "('0012024010100003', '00100001', '001001001001', '202401', '001001004', 55.55, '2024-01-31', null, null)");
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdn_ysje, fdb_sxbs) "
                "values ('0012024010100001', '00100001', '001001001001', '001002001', '202401', 100, 140, 1, 217.5, 1)");
        // The shipped template library, as preparing a work folder copies it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        // A late fee on the management fee: 0.05 % a day.
        execute("update tb_zl_ejfyb set fdn_zljll = 0.05 where fds_ejfybm = '001001004'");
    }
    void mode(const char *sjdy, const char *printMode = "1")
    {
        execute("update tb_gy_xtcsb set fds_sjdy = ?, fds_zd5 = ?", {QString::fromLatin1(sjdy), QString::fromLatin1(printMode)});
        db().commit();
    }

    w_cw_skgl *openDesk(const QStringList &rights = kRights)
    {
        frame = login(rights);
        if (!frame)
            return nullptr;
        // The cashier's own book, and his department's.
        execute("update tb_gy_czyb set fds_dqph = ?, fds_jsph = '0000050', fds_bmbm = '001A0001' where fds_czybm = '00000009'", {operatorsBook});
        db().commit();
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_财务收款")));
        processEvents();
        auto *w = dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")));
        if (!w)
            return nullptr;
        EXPECT_TRUE(waitFor([w] { return w->tv_1->findItem(ui::TreeNavigation::RootTreeItem) > 0; }));
        long h = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        for (const char *label : {"花园", "住宅", "A座", "1-101"}) {
            h = treeChild(*w->tv_1, h, QString::fromUtf8(label));
            EXPECT_GT(h, 0) << label;
            chooseTreeItem(*w->tv_1, h);
            processEvents();
        }
        return w;
    }
    // Types the amount paid now on the desk's row of a receivable.
    void pay(w_cw_skgl *w, const QString &ysbm, const QString &amount)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
        ASSERT_GT(r, 0) << ysbm.toStdString();
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("bcfkje"), amount));
    }
    QString owed(w_cw_skgl *w, const QString &ysbm)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
        return r > 0 ? w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).toString(2) : QStringLiteral("gone");
    }
    // Presses "收款(&S)..." with the receipt window scripted.
    void collect(w_cw_skgl *w, std::function<void(w_cw_sksj *)> script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&opened, script](ui::Window *r) {
            opened = true;
            auto *receipt = dynamic_cast<w_cw_sksj *>(r);
            ASSERT_TRUE(receipt);
            processEvents();
            script(receipt);
            if (ui::isValid(receipt) && receipt->isOpen())
                receipt->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    // Presses "确定(&O)" and answers the question (`meanwhile` running while it is asked); the
    // messages that follow.
    QStringList save(w_cw_sksj *r, std::function<void()> meanwhile = {})
    {
        const int before = int(responder.messageTexts().size());
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"), std::move(meanwhile));
        responder.answer(1);
        EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        QStringList said = responder.messageTexts().mid(before);
        said.removeAll(QStringLiteral("你确定要保存收据吗！"));
        // The answer left for a message that did not come.
        responder.clear();
        return said;
    }
    void printTo(const QString &pdf)
    {
        responder.answerPrinter(1, pdf);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    }
    int receipts() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(); }
    int lines() { return reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx")).toInt(); }
    QString year() { return QString::number(reader().serverNow().date().year()); }
    QString book(const char *table = "tb_gy_czyb", const char *key = "fds_czybm = '00000009'")
    {
        return reader()
            .selectValue(QStringLiteral("select fds_dqph from %1 where %2").arg(QLatin1String(table), QLatin1String(key)))
            .toString()
            .trimmed();
    }

    // Another cashier's receipt, saved through the same save on a connection of its own: one line
    // paying `amount` on a receivable that owed `listed` when listed, the number from `bookTable`
    // ("tb_gy_bmb": the department's book) or typed.
    ReceiptSaveOutcome otherCashierSaves(Transaction &other, const QString &ysbm, const QString &amount, const QString &listed,
                                         const QString &typed = QString(), const QString &lateFee = QString())
    {
        dw::DataStore header(QStringLiteral("d_cw_skzd")), lines(QStringLiteral("d_wysk_print")), book(QStringLiteral("d_cw_sjh_bm"));
        for (dw::DataStore *ds : {&header, &lines, &book})
            ds->setTransObject(&other);
        header.insertRow(0);
        header.setItem(1, QStringLiteral("fds_sjh"), typed);
        header.setItem(1, QStringLiteral("fds_fcbm"), kRoom);
        header.setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
        header.setItem(1, QStringLiteral("fds_sjzt"), QStringLiteral("0"));
        header.setItem(1, QStringLiteral("fdd_sfrq"), other.serverNow());
        const int l = lines.insertRow(0);
        lines.setItem(l, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
        lines.setItem(l, QStringLiteral("fds_ysbm"), ysbm);
        lines.setItem(l, QStringLiteral("fdn_mxje"), Decimal::fromString(amount));
        ReceiptSave save;
        save.listedOwed = {Decimal::fromString(listed)};
        if (!lateFee.isEmpty()) {
            // Its late fee too, on the receipt's one late-fee line.
            const int f = lines.insertRow(0);
            lines.setItem(f, QStringLiteral("fds_ejfybm"), QStringLiteral("001005001"));
            lines.setItem(f, QStringLiteral("fdn_mxje"), Decimal::fromString(lateFee));
            save.listedOwed << std::nullopt;
            save.lateFees.insert(ysbm, Decimal::fromString(lateFee));
        }
        save.header = &header;
        save.lines = &lines;
        if (typed.isEmpty()) {
            f_setwhere(&book, QStringLiteral("fds_bmbm = ?"), {QStringLiteral("001A0001")});
            save.book = &book;
        }
        CodesUsedUp usedUp;
        return saveReceipt(other, save, usedUp);
    }

    QString operatorsBook = QStringLiteral("0000012");
};

struct EndToEnd {
    const char *name;
    const char *sjdy;          // the number's source
    const char *printMode;     // fds_zd5
    bool lateFee;              // "滞纳金" ticked
    bool meteredOnly;          // pays the water alone: template "02"
    bool collectAll;           // "全收" pays every row what it owes
    const char *number;        // typed in mode "0"
    const char *stored;        // the number stored after the year
    const char *bookAfter;     // the book's next number; null: untouched
};

void PrintTo(const EndToEnd &c, std::ostream *os) { *os << c.name; }

class ReceiptEndToEndDb : public ReceiptDb, public testing::WithParamInterface<EndToEnd> {};

TEST_P(ReceiptEndToEndDb, ACollectionIsNumberedSavedPrintedAndTheDeskShowsWhatIsStillOwed)
{
    const ui::RawBytesKeptBesideFiles rawKept; // the printer codes read back below
    const EndToEnd &c = GetParam();
    mode(c.sjdy, c.printMode);
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    const QString pdf = workDir() + QStringLiteral("receipt.pdf");
    printTo(pdf);
    if (c.collectAll) {
        ASSERT_TRUE(click(w, QStringLiteral("cbx_2")));
    } else if (c.meteredOnly) {
        pay(w, kWater, QStringLiteral("200"));
    } else {
        pay(w, kFee, QStringLiteral("100"));
        pay(w, kWater, QStringLiteral("17.5"));
    }
    if (c.lateFee) {
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    }
    // The lines the receipt saves, as "line item amount receivable month business-point".
    QStringList want;
    if (c.collectAll)
        want << QStringLiteral("01 001001004 100.00 01 202312 001") << QStringLiteral("02 001002001 217.50 02 202401 001")
             << QStringLiteral("03 001001004 55.55 03 202401 001");
    else if (c.meteredOnly)
        want << QStringLiteral("01 001002001 200.00 02 202401 001");
    else
        want << QStringLiteral("01 001001004 100.00 01 202312 001") << QStringLiteral("02 001002001 17.50 02 202401 001");
    const QString lateFee = c.lateFee ? w->dw_1->getItemNumber(1, QStringLiteral("zljjs")).toString(2) : QString();
    if (c.lateFee) {
        ASSERT_NE(lateFee, QStringLiteral("0.00"));
        want << QStringLiteral("%1 001005001 %2   001").arg(want.size() + 1, 2, 10, QLatin1Char('0')).arg(lateFee);
    }
    Decimal total(0);
    for (const QString &line : want)
        total += Decimal::fromString(line.section(u' ', 2, 2));

    QString serial;
    collect(w, [&](w_cw_sksj *r) {
        EXPECT_EQ(r->is_fds_tdbm, c.meteredOnly ? QStringLiteral("02") : QStringLiteral("01"));
        ASSERT_EQ(r->dw_5->rowCount(), want.size());
        // Filled with blank lines to the form's 8, counting a fee item paid on two rows once.
        const int last = r->dw_1->rowCount();
        EXPECT_EQ(last, c.collectAll ? 9 : 8);
        EXPECT_EQ(r->dw_1->getItemString(last, QStringLiteral("fds_ejfybm")), QString(8, u' '));
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
        EXPECT_EQ(r->dw_2->getItemNumber(1, QStringLiteral("fdn_ssje")).toString(2), total.toString(2));
        EXPECT_EQ(r->dw_2->getItemNumber(1, QStringLiteral("fdn_fkje")).toString(2), total.toString(2));
        if (std::string_view(c.sjdy) == "0") {
            EXPECT_TRUE(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).isEmpty());
            setField(r->dw_2, QStringLiteral("fds_sjh"), QString::fromLatin1(c.number));
            // The receipt shows it as it will be stored.
            EXPECT_EQ(r->dw_1->getItemString(1, QStringLiteral("fds_sjh")), year() + u'-' + QString::fromLatin1(c.stored));
        } else {
            EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QString::fromLatin1(c.stored));
        }
        setField(r->dw_2, QStringLiteral("fds_bz"), QStringLiteral("现金付讫"));
        EXPECT_EQ(r->dw_1->getItemString(last, QStringLiteral("fds_bz")), QStringLiteral("现金付讫"));
        EXPECT_TRUE(save(r).isEmpty());
        EXPECT_FALSE(r->cb_1->isEnabled());
        EXPECT_TRUE(r->cb_3->isEnabled());
        EXPECT_TRUE(r->dw_2->readOnly() || r->dw_2->describe(QStringLiteral("DataWindow.ReadOnly")).toLower() == u"yes");
        serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
        EXPECT_FALSE(shot(r, QStringLiteral("w_cw_sksj_%1.png").arg(QString::fromLatin1(c.name))).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));

    // Stored as the lines sum.
    QVariantList h;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_sjh, fdn_fkje, fdn_ssje, fdn_ybje, fds_fjh, fds_khmc, fds_zhbm, fds_yf, fds_sjzt, "
                                                 "fds_czybm, fds_xmbm, fds_bzbm, fds_jsfs, fds_bz from tb_cw_skzd where fds_sklsh = ?"),
                                  {serial}, h),
              0);
    EXPECT_EQ(h.value(0).toString().trimmed(), year() + u'-' + QString::fromLatin1(c.stored));
    const QString sum = money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx where fds_sklsh = ?"), {serial}));
    EXPECT_EQ(money(h.value(1)), sum);
    EXPECT_EQ(money(h.value(2)), sum);
    EXPECT_EQ(money(h.value(3)), sum);
    QStringList texts;
    for (int i = 4; i < h.size(); ++i)
        texts << h.value(i).toString().trimmed();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1-101"), QStringLiteral("王五"), QStringLiteral("00100001"), QStringLiteral("202401"),
                                  QStringLiteral("0"), QStringLiteral("00000009"), QStringLiteral("001001"), QStringLiteral("001"),
                                  QStringLiteral("020002"), QStringLiteral("现金付讫")}));
    std::unique_ptr<Cursor> l = reader().open(
        QStringLiteral("select fds_skmxbm, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ysyf, fds_ywdbm from tb_cw_skmx where fds_sklsh = ? order by fds_skmxbm"),
        {serial});
    QStringList got;
    while (l->fetch() == 0)
        got << QStringList{l->value(0).toString().trimmed().mid(15), l->value(1).toString().trimmed(), money(l->value(2)),
                           l->value(3).toString().trimmed().right(2), l->value(4).toString().trimmed(), l->value(5).toString().trimmed()}
                   .join(u' ');
    l.reset();
    EXPECT_EQ(got, want);
    if (c.bookAfter) {
        EXPECT_EQ(book(std::string_view(c.sjdy) == "2" ? "tb_gy_bmb" : "tb_gy_czyb",
                       std::string_view(c.sjdy) == "2" ? "fds_bmbm = '001A0001'" : "fds_czybm = '00000009'"),
                  QString::fromLatin1(c.bookAfter));
    } else {
        EXPECT_EQ(book(), QStringLiteral("0000012"));
    }

    // The desk shows what is still owed.
    EXPECT_EQ(owed(w, kFee), c.meteredOnly ? QStringLiteral("100.00") : QStringLiteral("gone"));
    EXPECT_EQ(owed(w, kWater), c.collectAll ? QStringLiteral("0.00") : c.meteredOnly ? QStringLiteral("17.50") : QStringLiteral("200.00"));
    EXPECT_EQ(owed(w, kCurrent), c.collectAll ? QStringLiteral("0.00") : QStringLiteral("55.55"));

    // The print: number, room, payer, fee names, amounts.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(year() + u'-' + QString::fromLatin1(c.stored))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1-101"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("王五"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("水费"))) << text.toStdString();
    EXPECT_TRUE(text.contains(sum)) << text.toStdString();
    if (!c.meteredOnly) {
        EXPECT_TRUE(text.contains(QStringLiteral("物业管理费"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("100.00"))) << text.toStdString();
    } else {
        EXPECT_TRUE(text.contains(QStringLiteral("140"))) << text.toStdString();
    }
    if (c.lateFee) {
        EXPECT_TRUE(text.contains(QStringLiteral("滞纳金"))) << text.toStdString();
    }
    // "即打即停" sends the receipt printer its codes first.
    QFile raw(pdf + QStringLiteral(".raw"));
    if (std::string_view(c.printMode) == "0") {
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw.readAll(), QByteArray("\x1b\x14\x1b\x43\x0c", 5));
    } else {
        EXPECT_FALSE(raw.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptEndToEndDb,
    testing::Values(EndToEnd{"typed_on_01", "0", "1", false, false, false, "88", "0000088", nullptr},
                    EndToEnd{"operators_book_with_late_fee", "1", "0", true, false, false, nullptr, "0000012", "0000013"},
                    EndToEnd{"departments_book_metered_on_02", "2", "1", false, true, false, nullptr, "0000007", "0000008"},
                    EndToEnd{"everything_owed_with_late_fee", "1", "1", true, false, true, nullptr, "0000012", "0000013"}),
    [](const testing::TestParamInfo<EndToEnd> &i) { return std::string(i.param.name); });

// The receipt through the rule every declared save meets, reached by the desk's "收款(&S)..." with
// 100.00 typed on December's fee: the receipt number typed, under the desk's collection right.
TEST_F(ReceiptDb, DeclaredSave_w_cw_sksj)
{
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_cw_sksj"),
                      receiptCollected(responder, w, QStringLiteral("w_cw_sksj"), reader()));
    EXPECT_EQ(owed(w, kFee), QStringLiteral("gone")) << "the desk reloaded on the answer";
}

TEST_F(ReceiptDb, ATypedNumberAlreadyStoredInAnyStateIsRefusedAndNothingIsWritten)
{
    mode("0");
    // A refunded receipt keeps its number.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_sjzt) values ('001202401010001', ?, '1')", {year() + QStringLiteral("-0000088")});
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("0000088"));
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据号使用重复，请检查！")});
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")), QStringLiteral("0000088"));
        EXPECT_TRUE(r->cb_1->isEnabled());
        EXPECT_EQ(receipts(), 1);
        EXPECT_EQ(lines(), 0);
        // No number at all.
        setField(r->dw_2, QStringLiteral("fds_sjh"), QString());
        r->dw_2->setItem(1, QStringLiteral("fds_sjh"), QVariant());
        EXPECT_EQ(save(r), QStringList{QStringLiteral("请先输入收据号！")});
        // Another number saves.
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("89"));
        EXPECT_TRUE(save(r).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skzd where fds_sjh = ?"), {year() + QStringLiteral("-0000089")}).toInt(), 1);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(owed(w, kFee), QStringLiteral("gone"));
}

// A date the header cannot take is told by value and label and the date stays as it was.
TEST_F(ReceiptDb, ADateTheHeaderCannotTakeIsToldAndKept)
{
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    collect(w, [&](w_cw_sksj *r) {
        const QVariant shown = r->dw_2->getItem(1, QStringLiteral("fdd_sfrq"));
        for (const char *typed : {"2024-13-45", "2024-02-30"}) {
            SCOPED_TRACE(typed);
            responder.answer(1, QStringLiteral("“%1”不是“收费日期”的有效值。").arg(QString::fromLatin1(typed)));
            setField(r->dw_2, QStringLiteral("fdd_sfrq"), QString::fromLatin1(typed));
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(r->dw_2->getItem(1, QStringLiteral("fdd_sfrq")), shown);
            r->dw_2->cancelEdit();
        }
    });
    EXPECT_EQ(receipts(), 0);
}

// fds_sjh holds 15 characters, the year and "-" among them: what the cashier types stops at ten,
// and a number from a book that would not fit is refused before anything is stored.
TEST_F(ReceiptDb, AReceiptNumberFitsItsColumnWithTheYearInFront)
{
    struct Case {
        const char *name, *sjdy, *typed, *book;
        QStringList told;
        const char *stored;   // after the year; null: nothing stored
    };
    const Case cases[] = {
        {"typed_stops_at_ten", "0", "ABCDEFGHIJKLMNO", nullptr, {}, "ABCDEFGHIJ"},
        {"typed_ten_digits", "0", "1234567890123", nullptr, {}, "1234567890"},
        {"typed_leading_zeros", "0", "0000000045", nullptr, {}, "0000045"},
        {"book_too_long", "1", nullptr, "12345678901", {QStringLiteral("收据号不能超过10位！")}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_cw_skmx");
        execute("delete from tb_cw_skzd");
        db().commit();
        mode(c.sjdy);
        if (c.book)
            operatorsBook = QString::fromLatin1(c.book);
        w_cw_skgl *w = ui::findOpenWindow(QStringLiteral("w_cw_skgl")) ? dynamic_cast<w_cw_skgl *>(ui::findOpenWindow(QStringLiteral("w_cw_skgl")))
                                                                         : openDesk();
        ASSERT_TRUE(w);
        if (c.book) {
            execute("update tb_gy_czyb set fds_dqph = ?, fds_jsph = '99999999999' where fds_czybm = '00000009'", {QString::fromLatin1(c.book)});
            db().commit();
        }
        w->tabChanged(0, 1);
        pay(w, kFee, QStringLiteral("10"));
        collect(w, [&](w_cw_sksj *r) {
            if (c.typed) {
                ASSERT_TRUE(enterInCell(r, QStringLiteral("dw_2"), 1, QStringLiteral("fds_sjh"), QString::fromLatin1(c.typed)));
                r->dw_2->acceptText();
            }
            EXPECT_EQ(save(r), c.told);
            ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        std::unique_ptr<Cursor> cur = reader().open(QStringLiteral("select fds_sjh from tb_cw_skzd"));
        QStringList stored;
        while (cur->fetch() == 0)
            stored << cur->value(0).toString().trimmed();
        cur.reset();
        EXPECT_EQ(stored, c.stored ? QStringList{year() + u'-' + QString::fromLatin1(c.stored)} : QStringList());
        EXPECT_EQ(lines(), c.stored ? 1 : 0);
    }
}

TEST_F(ReceiptDb, ABookNumberAlreadyUsedMovesTheFormOnAndTheBookNeverPassesItsEnd)
{
    mode("1");
    operatorsBook = QStringLiteral("0000049");
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_sjzt) values ('001202401010001', ?, '0')", {year() + QStringLiteral("-0000049")});
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_sjzt) values ('001202401010002', ?, '2')", {year() + QStringLiteral("-0000050")});
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("40"));
    collect(w, [&](w_cw_sksj *r) {
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000049"));
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据号使用重复，请检查！")});
        // The form shows the number the next press takes; nothing is written, the book stays.
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000050"));
        EXPECT_EQ(r->dw_1->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), year() + QStringLiteral("-0000050"));
        EXPECT_EQ(book(), QStringLiteral("0000049"));
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据号使用重复，请检查！")});
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000051"));
        // Past the book's end 0000050.
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据本已用完，请先进行收据设置！")});
        EXPECT_TRUE(r->cb_1->isEnabled());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(receipts(), 2);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(book(), QStringLiteral("0000049"));
    EXPECT_EQ(owed(w, kFee), QStringLiteral("100.00"));
}

TEST_F(ReceiptDb, AUsedUpBookOrNoBookClosesTheWindowAtOnce)
{
    struct Case {
        const char *sjdy;
        QVariant current;
        const char *department;   // of the operator
    };
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("10"));
    for (const Case &c : {Case{"1", QStringLiteral("0000051"), "001A0001"}, Case{"1", QStringLiteral(""), "001A0001"},
                          Case{"1", QVariant(), "001A0001"}, Case{"2", QStringLiteral("0000012"), ""},
                          Case{"3", QStringLiteral("0000012"), "001A0001"}, Case{"", QStringLiteral("0000012"), "001A0001"}}) {
        execute("update tb_gy_xtcsb set fds_sjdy = ?", {QString::fromLatin1(c.sjdy)});
        execute("update tb_gy_czyb set fds_dqph = ?, fds_bmbm = ? where fds_czybm = '00000009'", {c.current, QString::fromLatin1(c.department)});
        db().commit();
        responder.answer(1, QStringLiteral("请先进行收据设置！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请先进行收据设置！")}) << c.sjdy << " " << c.current.toString().toStdString();
        EXPECT_EQ(responder.messages().value(0).title, QStringLiteral("提示信息"));
        EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_cw_sksj")));
        responder.clear();
    }
    EXPECT_EQ(receipts(), 0);
}

// Another workstation switches the number's source while the cashier is asked: the save goes by
// the source as it stands then, in its own transaction.
struct SourceCase {
    const char *name;
    const char *opened, *switched;
    const char *typed;            // in mode "0"
    QStringList said;
    int receipts;
    const char *storedNumber;     // after the year; null: none
};

void PrintTo(const SourceCase &c, std::ostream *os) { *os << c.name; }

class NumberSourceDb : public ReceiptDb, public testing::WithParamInterface<SourceCase> {};

TEST_P(NumberSourceDb, SwitchedMeanwhileDecidesTheSave)
{
    const SourceCase &c = GetParam();
    mode(c.opened);
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("40"));
    auto other = secondConnection();
    collect(w, [&](w_cw_sksj *r) {
        if (c.typed)
            setField(r->dw_2, QStringLiteral("fds_sjh"), QString::fromLatin1(c.typed));
        EXPECT_EQ(save(r, [&] {
                      ASSERT_EQ(other->execute(QStringLiteral("update tb_gy_xtcsb set fds_sjdy = ?"), {QString::fromLatin1(c.switched)}), 0);
                      other->commit();
                  }),
                  c.said);
        EXPECT_EQ(r->cb_1->isEnabled(), c.receipts == 0);
        // A typed number not stored: the close asks, and No drops it.
        if (c.typed && c.receipts == 0)
            responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), c.receipts);
    EXPECT_EQ(lines(), c.receipts);
    if (c.storedNumber) {
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_sjh from tb_cw_skzd")).toString().trimmed(),
                  year() + u'-' + QString::fromLatin1(c.storedNumber));
    }
    // The book moves only for a receipt it numbered.
    EXPECT_EQ(book(), QStringLiteral("0000012"));
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, NumberSourceDb,
    testing::Values(SourceCase{"book_switched_to_typed_saves_the_number_shown", "1", "0", nullptr, {}, 1, "0000012"},
                    SourceCase{"typed_switched_to_book_finds_no_book", "0", "1", "88",
                               {QStringLiteral("收据本已用完，请先进行收据设置！")}, 0, nullptr}),
    [](const testing::TestParamInfo<SourceCase> &i) { return std::string(i.param.name); });

TEST_F(ReceiptDb, AReceiptOfMoreThan99LinesIsRefusedBeforeAnythingIsWritten)
{
    mode("1");
    for (int i = 1; i <= 100; ++i)
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values (?, '00100001', ?, '202311', "
                "'001001004', 1, '2023-11-30')",
                {QStringLiteral("00120231101%1").arg(i, 5, 10, QLatin1Char('0')), kRoom});
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    // Every row paid in full, as a script of the cashier's would.
    int paid = 0;
    for (int r = 1; r <= w->dw_1->rowCount(); ++r)
        if (w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).startsWith(QStringLiteral("00120231101"))) {
            w->dw_1->setItem(r, QStringLiteral("bcfkje"), w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")));
            ++paid;
        }
    ASSERT_EQ(paid, 100);
    collect(w, [&](w_cw_sksj *r) {
        ASSERT_EQ(r->dw_5->rowCount(), 100);
        EXPECT_EQ(save(r), QStringList{QStringLiteral("一张收据不能超过99行！")});
        EXPECT_TRUE(r->cb_1->isEnabled());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(book(), QStringLiteral("0000012"));
}

TEST_F(ReceiptDb, AWriteThatFailsLeavesNothingAndPutsTheNumberBack)
{
    mode("1");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    if (db().dbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(db().execute("create function test_refuse() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$"), 0);
        ASSERT_EQ(db().execute("create trigger test_refuse before insert on tb_cw_skzd for each row execute function test_refuse()"), 0);
    } else {
        ASSERT_EQ(db().execute("create trigger test_refuse before insert on tb_cw_skzd begin select raise(abort, 'refused'); end"), 0);
    }
    pay(w, kFee, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("17.5"));
    collect(w, [&](w_cw_sksj *r) {
        EXPECT_EQ(save(r), QStringList{QStringLiteral("收据保存失败！")});
        EXPECT_EQ(receipts(), 0);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(book(), QStringLiteral("0000012"));
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000012"));
        EXPECT_TRUE(r->cb_1->isEnabled());
        EXPECT_FALSE(r->cb_3->isEnabled());
        // The cause gone, the same press saves the receipt once.
        ASSERT_EQ(db().execute("drop trigger test_refuse" + QString(db().dbms() == Dbms::PostgreSQL ? " on tb_cw_skzd" : "")), 0);
        EXPECT_TRUE(save(r).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 1);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fds_sjh from tb_cw_skzd")).toString().trimmed(), year() + QStringLiteral("-0000012"));
    EXPECT_EQ(book(), QStringLiteral("0000013"));
}

struct BookCase {
    const char *name;
    const char *end;          // the department book's last number
    QStringList messages;     // the first cashier's
    QStringList stored;       // numbers stored, in order
    const char *bookAfter;
};

void PrintTo(const BookCase &c, std::ostream *os) { *os << c.name; }

class TwoCashiersOneBookDb : public ReceiptDb, public testing::WithParamInterface<BookCase> {};

TEST_P(TwoCashiersOneBookDb, TakeDistinctNumbersAndTheBookNeverRunsPastItsEnd)
{
    const BookCase &c = GetParam();
    mode("2");
    execute("update tb_gy_bmb set fds_dqph = '0000007', fds_jsph = ? where fds_bmbm = '001A0001'", {QString::fromLatin1(c.end)});
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("30"));
    auto other = secondConnection();
    collect(w, [&](w_cw_sksj *r) {
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000007"));
        // The second cashier saves from the department's book while the first is asked.
        const QStringList said = save(r, [&] {
            const ReceiptSaveOutcome o = otherCashierSaves(*other, kWater, QStringLiteral("10"), QStringLiteral("217.50"));
            EXPECT_EQ(o.result, ReceiptSaveResult::Saved);
            EXPECT_EQ(o.number, QStringLiteral("0000007"));
        });
        EXPECT_EQ(said, c.messages);
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    QStringList stored;
    std::unique_ptr<Cursor> cur = reader().open(QStringLiteral("select fds_sjh from tb_cw_skzd order by fds_sklsh"));
    while (cur->fetch() == 0)
        stored << cur->value(0).toString().trimmed().mid(5);
    cur.reset();
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(book("tb_gy_bmb", "fds_bmbm = '001A0001'"), QString::fromLatin1(c.bookAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, TwoCashiersOneBookDb,
    testing::Values(BookCase{"distinct_numbers", "0000050", {}, {QStringLiteral("0000007"), QStringLiteral("0000008")}, "0000009"},
                    BookCase{"the_second_refused_at_the_end", "0000007", {QStringLiteral("收据本已用完，请先进行收据设置！")},
                             {QStringLiteral("0000007")}, "0000008"}),
    [](const testing::TestParamInfo<BookCase> &i) { return std::string(i.param.name); });

TEST_F(ReceiptDb, TwoCashiersPayingTheSameReceivableMakeOneReceiptAndNothingIsSettledTwice)
{
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("17.5"));
    auto other = secondConnection();
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("501"));
        const QStringList said = save(r, [&] {
            const ReceiptSaveOutcome o =
                otherCashierSaves(*other, kFee, QStringLiteral("60"), QStringLiteral("100.00"), QStringLiteral("601"));
            EXPECT_EQ(o.result, ReceiptSaveResult::Saved);
        });
        EXPECT_EQ(said, QStringList{QStringLiteral("应收款已被其他操作员处理，请重新提取！")});
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000501"));
        EXPECT_TRUE(r->cb_1->isEnabled());
        // Asked again, it is refused again: the other's 60 stands.
        EXPECT_EQ(save(r), QStringList{QStringLiteral("应收款已被其他操作员处理，请重新提取！")});
        // Not stored: the close asks over the typed number, and No drops it.
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(message().StringParm, QString());
    EXPECT_EQ(receipts(), 1);
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx where fds_ysbm = ?"), {kFee})), QStringLiteral("60.00"));
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = ?"), {kFee})), QStringLiteral("40.00"));
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_ysbm = ?"), {kWater}).toInt(), 0);
}


// The room marked deleted by the site's download (which writes with the ties off, so no count of
// the room's arrears stops it) while the cashier's receipt is open: the receipt's save is refused
// with the room's text, once, nothing of it stored and its number still typed. On PostgreSQL in the
// three orders; in the first, the other cashier's receipt commits before the mark and is kept.
TEST_F(ReceiptDb, AReceiptForARoomTheDownloadMarkedDeletedMeanwhileIsRefusedAndNothingIsStored)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    const QString mark = QStringLiteral("update tb_zl_fczlb set fdb_scbs = ? where fds_fcbm = ?");
    const QVector<TieOrder> orders = pg ? QVector<TieOrder>{TieOrder::DeleteCommittedFirst, TieOrder::DeleteOpenWhileSaving,
                                                            TieOrder::SaveOpenWhileDeleting}
                                        : QVector<TieOrder>{TieOrder::DeleteCommittedFirst};
    for (const TieOrder order : orders) {
        SCOPED_TRACE(tieOrderName(order));
        ASSERT_EQ(seedAsStored(db(), mark, {0, kRoom}), 0) << db().SQLErrText.toStdString();
        const int before = receipts();
        const bool theirsFirst = tieSaveWins(order);
        auto other = secondConnection();
        QStringList said;
        const TieSide saving{[&] {
                               pay(w, kCurrent, QStringLiteral("55.55"));
                               collect(w, [&](w_cw_sksj *r) {
                                   setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("701"));
                                   said = save(r);
                                   EXPECT_TRUE(r->isOpen());
                                   EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), QStringLiteral("0000701"));
                                   responder.answer(2, QStringLiteral("有数据未存盘"));
                                   ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
                               });
                           },
                           [&](Transaction &t) {
                               return otherCashierSaves(t, kFee, QStringLiteral("10"), QStringLiteral("100.00"), QStringLiteral("801")).result
                                      == ReceiptSaveResult::Saved;
                           }};
        const TieSide marking{[&] { ASSERT_EQ(seedAsStored(db(), mark, {1, kRoom}), 0) << db().SQLErrText.toStdString(); },
                          [&](Transaction &t) { return t.tiesOff() == 0 && t.execute(mark, {1, kRoom}) == 0; }};
        EXPECT_EQ(runTie(order, *other, saving, marking), 0) << other->SQLErrText.toStdString();
        EXPECT_EQ(reader().selectValue(QStringLiteral("select fdb_scbs from tb_zl_fczlb where fds_fcbm = ?"), {kRoom}).toInt(), 1);
        if (theirsFirst) {
            EXPECT_EQ(receipts(), before + 1);
            EXPECT_EQ(money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx where fds_ysbm = ?"), {kFee})),
                      QStringLiteral("10.00"));
        } else {
            EXPECT_EQ(said, QStringList{QStringLiteral("房间已被其他操作员删除（或修改），不能保存！")});
            EXPECT_EQ(receipts(), before);
            EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_cw_skmx where fds_ysbm = ?"), {kCurrent}).toInt(), 0);
        }
        EXPECT_FALSE(db().inTransaction());
    }
}

// A refund of 500 owed back to the payer, paid back at the desk: when another cashier pays it back
// while this receipt asks its question, this one is refused and nothing of it is stored, so the
// refund is paid back once.
TEST_F(ReceiptDb, ARefundOwedBackIsPaidBackOnce)
{
    const QString refund = QStringLiteral("0012024010100009");
    owedBack(refund, QStringLiteral("00100001"), kRoom, QStringLiteral("202401"));
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    EXPECT_EQ(owed(w, refund), QStringLiteral("-500.00"));
    pay(w, refund, QStringLiteral("-500"));
    auto other = secondConnection();
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("501"));
        const QStringList said = save(r, [&] {
            const ReceiptSaveOutcome o =
                otherCashierSaves(*other, refund, QStringLiteral("-500"), QStringLiteral("-500.00"), QStringLiteral("601"));
            EXPECT_EQ(o.result, ReceiptSaveResult::Saved);
        });
        EXPECT_EQ(said, QStringList{QStringLiteral("应收款已被其他操作员处理，请重新提取！")});
        EXPECT_TRUE(r->cb_1->isEnabled());
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 1);
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx where fds_ysbm = ?"), {refund})),
              QStringLiteral("-500.00"));
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = ?"), {refund})),
              QStringLiteral("0.00"));
}

// A day's late fee of a receivable is collected once. Paid in part with its late fee, the receipt
// keeps its one late-fee line and the day it collected up to, and the rest owes no late fee for the
// days collected; a late fee another cashier collects while this receipt asks its question refuses
// this receipt, nothing of it stored.
TEST_F(ReceiptDb, ALateFeeIsCollectedOnce)
{
    mode("0");
    auto lateFeeOf = [this](const QString &ysbm) {
        return money(reader().selectValue(QStringLiteral("select fdn_zlj from v_cw_qkmxb where fds_ysbm = ?"), {ysbm}));
    };
    const QString fee = lateFeeOf(kFee), current = lateFeeOf(kCurrent);
    ASSERT_NE(fee, QStringLiteral("0.00"));
    ASSERT_NE(current, QStringLiteral("0.00"));
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("40"));
    ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    QString serial;
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("501"));
        EXPECT_TRUE(save(r).isEmpty());
        serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    auto lines = [this](const QString &sklsh) {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_ejfybm, fdn_mxje from tb_cw_skmx where fds_sklsh = ? order by fds_skmxbm"), {sklsh});
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u' ' + money(c->value(1));
        return out;
    };
    EXPECT_EQ(lines(serial), (QStringList{QStringLiteral("001001004 40.00"), QStringLiteral("001005001 ") + fee}));
    QVariantList collected;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_ysbm, fdn_zlj, fdd_zlrq from tb_cw_zljmx where fds_sklsh = ?"), {serial}, collected), 0);
    EXPECT_EQ(collected.value(0).toString().trimmed(), kFee);
    EXPECT_EQ(money(collected.value(1)), fee);
    EXPECT_EQ(collected.value(2).toDateTime(), QDateTime(reader().serverNow().date(), QTime(0, 0)));
    // The 60 still owed owes no late fee for the days collected, at the desk as in the view.
    EXPECT_EQ(owed(w, kFee), QStringLiteral("60.00"));
    EXPECT_EQ(w->dw_1->getItemNumber(rowOf(w->dw_1, QStringLiteral("fds_ysbm"), kFee), QStringLiteral("fdn_zlj")).toString(2),
              QStringLiteral("0.00"));
    EXPECT_EQ(lateFeeOf(kFee), QStringLiteral("0.00"));

    // Another cashier collects the late fee of the current month's fee meanwhile.
    pay(w, kCurrent, QStringLiteral("20"));
    if (!w->cbx_1->isChecked()) {
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    }
    auto other = secondConnection();
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("502"));
        const QStringList said = save(r, [&] {
            const ReceiptSaveOutcome o =
                otherCashierSaves(*other, kCurrent, QStringLiteral("10"), QStringLiteral("55.55"), QStringLiteral("602"), current);
            EXPECT_EQ(o.result, ReceiptSaveResult::Saved);
        });
        EXPECT_EQ(said, QStringList{QStringLiteral("应收款已被其他操作员处理，请重新提取！")});
        responder.answer(2, QStringLiteral("有数据未存盘"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    EXPECT_EQ(receipts(), 2);
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select sum(fdn_mxje) from tb_cw_skmx where fds_ejfybm = '001005001'"))),
              money(QVariant::fromValue(Decimal::fromString(fee) + Decimal::fromString(current))));
    EXPECT_EQ(lateFeeOf(kCurrent), QStringLiteral("0.00"));
}

// The receipt on screen shows at its foot what the paper will: the amount received (117.50, and
// 120.00 once the cashier types it), the settlement way and the cashier by name.
TEST_F(ReceiptDb, TheScreensFootShowsTheAmountReceivedTheWayAndTheCashierAsThePaperDoes)
{
    mode("0");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("17.5"));
    collect(w, [&](w_cw_sksj *r) {
        const auto foot = [r](const char *column) {
            return cellText(r, QStringLiteral("dw_1"), r->dw_1->rowCount(), QString::fromLatin1(column)).trimmed();
        };
        EXPECT_EQ(foot("tb_cw_skzd_fdn_ssje"), QStringLiteral("117.50"));
        EXPECT_EQ(foot("fds_jsfs"), QStringLiteral("现金"));
        EXPECT_EQ(foot("fds_czybm"), QStringLiteral("李四"));
        ASSERT_TRUE(enterInCell(r, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_ssje"), QStringLiteral("120")));
        EXPECT_EQ(foot("tb_cw_skzd_fdn_ssje"), QStringLiteral("120.00"));
    });
}

// With no printer, printing the saved receipt says so and offers the set-up: declined, nothing is
// printed; accepted with a PDF file chosen there, the receipt goes into it.
TEST_F(ReceiptDb, PrintingWithNoPrinterSaysSoAndOffersTheSetUp)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    mode("1");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    const QString pdf = workDir() + QStringLiteral("offered.pdf");
    const QString asked = QStringLiteral("没有可用的打印机，收据未能打印。现在设置打印机（或打印到PDF文件）吗？");
    collect(w, [&](w_cw_sksj *r) {
        ASSERT_TRUE(save(r).isEmpty());
        responder.answer(2, asked);
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_EQ(responder.messageTexts().value(responder.messageTexts().size() - 1), asked);
        EXPECT_FALSE(QFile::exists(pdf));
        responder.answer(1, asked);
        responder.answerPrinter(1, pdf);
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(QFile::exists(pdf));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
}

TEST_F(ReceiptDb, TheHeaderTakesTheCurrencyTheDateAndTheCollectionPrecision)
{
    mode("0");
    execute("update tb_gy_xtcsb set fdn_skjs = 0");
    execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fdn_bzhl) values ('002', '美元', 6.825), ('003', '无汇率', 0), "
            "('004', '空汇率', null), ('005', '已删除', 2)");
    execute("update tb_cw_bzb set fdb_scbs = 1 where fds_bzbm = '005'");
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("17.5"));
    collect(w, [&](w_cw_sksj *r) {
        // Received: the sum to whole yuan; settled: the exact sum.
        EXPECT_EQ(r->dw_2->getItemNumber(1, QStringLiteral("fdn_ssje")).toString(2), QStringLiteral("118.00"));
        EXPECT_EQ(r->dw_2->getItemNumber(1, QStringLiteral("fdn_fkje")).toString(2), QStringLiteral("117.50"));
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_bzbm")).trimmed(), QStringLiteral("001"));
        EXPECT_EQ(r->dw_2->getItemString(1, QStringLiteral("fds_jsfs")).trimmed(), QStringLiteral("020002"));
        // The live currencies only.
        dw::DataStore *child = nullptr;
        ASSERT_EQ(r->dw_2->dataStore()->getChild(QStringLiteral("fds_bzbm"), child), 1);
        EXPECT_EQ(child->rowCount(), 4);
        // 117.50 / 6.825 = 17.216..., kept at two places; a rate of 0 or none leaves it.
        for (const auto &[currency, expected] : {std::pair{"002", "17.22"}, std::pair{"003", "17.22"}, std::pair{"004", "17.22"}}) {
            setField(r->dw_2, QStringLiteral("fds_bzbm"), QString::fromLatin1(currency));
            EXPECT_EQ(money(r->dw_2->getItem(1, QStringLiteral("fdn_ybje"))), QString::fromLatin1(expected)) << currency;
        }
        setField(r->dw_2, QStringLiteral("fds_bzbm"), QStringLiteral("002"));
        EXPECT_EQ(r->dw_2->getItemNumber(1, QStringLiteral("fdn_ssje")).toString(2), QStringLiteral("118.00"));
        // The date reaches the receipt; without one nothing is asked.
        setField(r->dw_2, QStringLiteral("fdd_sfrq"), QStringLiteral("2024-02-03"));
        EXPECT_EQ(r->dw_1->getItemDateTime(1, QStringLiteral("fdd_sfrq")).date(), QDate(2024, 2, 3));
        const QVariant day = r->dw_2->getItem(1, QStringLiteral("fdd_sfrq"));
        r->dw_2->setItem(1, QStringLiteral("fdd_sfrq"), QVariant());
        const int before = int(responder.messageTexts().size());
        responder.answer(1, QStringLiteral("请输入收费日期！"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        EXPECT_EQ(responder.messageTexts().mid(before), QStringList{QStringLiteral("请输入收费日期！")});
        r->dw_2->setItem(1, QStringLiteral("fdd_sfrq"), day);
        // Blanks typed as the number keep the number on the receipt.
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral(" 7 "));
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("   "));
        EXPECT_EQ(r->dw_1->getItemString(1, QStringLiteral("fds_sjh")), year() + QStringLiteral("-0000007"));
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("7"));
        // Closing before the save hands back nothing; so "否" changes nothing.
        responder.answer(2, QStringLiteral("你确定要保存收据吗！"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        EXPECT_EQ(receipts(), 0);
        EXPECT_TRUE(save(r).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    QVariantList h;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fds_bzbm, fdn_ybje, fdn_fkje, fdn_ssje, fdd_sfrq, fds_sjh from tb_cw_skzd"), {}, h), 0);
    EXPECT_EQ(h.value(0).toString().trimmed(), QStringLiteral("002"));
    EXPECT_EQ(money(h.value(1)), QStringLiteral("17.22"));
    EXPECT_EQ(money(h.value(2)), QStringLiteral("117.50"));
    EXPECT_EQ(money(h.value(3)), QStringLiteral("118.00"));
    EXPECT_EQ(h.value(4).toDateTime().date(), QDate(2024, 2, 3));
    EXPECT_EQ(h.value(5).toString().trimmed(), year() + QStringLiteral("-0000007"));
}

struct PayerCase {
    const char *name;
    const char *account;    // as the opener hands it over
    const char *payer;      // the receipt's payer name
    const char *stored;     // the receipt's account code
};

void PrintTo(const PayerCase &c, std::ostream *os) { *os << c.name; }

class ReceiptPayerDb : public ReceiptDb, public testing::WithParamInterface<PayerCase> {};

// Rows of the desk's shape as another opener (the lease registration) hands them over.
TEST_P(ReceiptPayerDb, ThePayersNameComesFromTheAccountWheneverTheCodeNamesOne)
{
    const PayerCase &c = GetParam();
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100002', '李雷', '0', 0)");
    execute("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('ZHA00002', 'KH00100002')");
    db().commit();
    frame = login(kRights);
    ASSERT_TRUE(frame);
    ui::DwControl rows;
    rows.setDataObject(QStringLiteral("d_cw_qkmxb"));
    const int r = rows.insertRow(0);
    rows.setItem(r, QStringLiteral("fds_fcbm"), kRoom);
    rows.setItem(r, QStringLiteral("fds_zhbm"), QString::fromUtf8(c.account));
    rows.setItem(r, QStringLiteral("fds_ejfybm"), QStringLiteral("001001004"));
    rows.setItem(r, QStringLiteral("fds_ysbm"), kFee);
    rows.setItem(r, QStringLiteral("fds_yf"), QStringLiteral("202312"));
    rows.setItem(r, QStringLiteral("bcfkje"), Decimal(10));
    rows.setItem(r, QStringLiteral("fds_ksyf"), QStringLiteral("2024-01-01"));
    rows.setItem(r, QStringLiteral("fds_jsyf"), QStringLiteral("2024-13-01"));
    rows.setItem(r, QStringLiteral("fds_zlmxbm"), QStringLiteral("   "));
    bool opened = false;
    responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *win) {
        opened = true;
        auto *receipt = dynamic_cast<w_cw_sksj *>(win);
        ASSERT_TRUE(receipt);
        EXPECT_EQ(receipt->dw_2->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QString::fromUtf8(c.payer));
        EXPECT_EQ(receipt->dw_2->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QString::fromUtf8(c.stored));
        EXPECT_EQ(receipt->dw_2->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("1-101"));
        EXPECT_EQ(receipt->dw_2->getItemString(1, QStringLiteral("fds_yf")).trimmed(), QStringLiteral("202401"));
        // A period that is no date reads 1900-01-01; blanks are no lease line.
        EXPECT_EQ(receipt->dw_5->getItemDateTime(1, QStringLiteral("fdd_ksrq")), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        EXPECT_EQ(receipt->dw_5->getItemDateTime(1, QStringLiteral("fdd_jsrq")), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        EXPECT_TRUE(receipt->dw_5->isItemNull(1, QStringLiteral("fds_zlmxbm")));
        receipt->forceClose();
    });
    ui::openWindow(QStringLiteral("w_cw_sksj"), QVariant::fromValue<QObject *>(&rows), frame);
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptPayerDb,
                         testing::Values(PayerCase{"numeric_account", "00100001", "王五", "00100001"},
                                         PayerCase{"account_of_letters", "ZHA00002", "李雷", "ZHA00002"},
                                         PayerCase{"a_name_names_no_account", "张三", "张三", ""},
                                         PayerCase{"numeric_naming_none", "00999999", "", "00999999"}),
                         [](const testing::TestParamInfo<PayerCase> &i) { return std::string(i.param.name); });


TEST_F(ReceiptDb, AnOverlayTemplatePrintsThePrePrintedFormsFieldsFilledToItsLines)
{
    mode("0");
    execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '01'");
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    const QString pdf = workDir() + QStringLiteral("overlay.pdf");
    printTo(pdf);
    pay(w, kFee, QStringLiteral("100"));
    pay(w, kWater, QStringLiteral("17.5"));
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("300"));
        setField(r->dw_2, QStringLiteral("fds_bz"), QStringLiteral("转账"));
        EXPECT_TRUE(save(r).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        // Two lines, then blank ones up to the form's 8; the last carries the operator and the remark.
        ASSERT_EQ(r->dw_4->rowCount(), 8);
        EXPECT_EQ(r->dw_4->getItemString(3, QStringLiteral("fds_ejfybm")), QString(3, u' '));
        EXPECT_EQ(r->dw_4->getItemString(8, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")), QString(8, u' '));
        EXPECT_EQ(r->dw_4->getItemString(8, QStringLiteral("fds_czybm")).trimmed(), gs_czybm);
        EXPECT_EQ(r->dw_4->getItemString(8, QStringLiteral("fds_bz")), QStringLiteral("转账"));
        EXPECT_EQ(r->dw_4->getItemNumber(5, QStringLiteral("fdn_mxje")).toString(2), QStringLiteral("0.00"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    // The form's own captions are printed on it already: only the fields print.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(year() + QStringLiteral("-0000300"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("物业管理费"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("117.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("转账"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("收费项目"))) << text.toStdString();
}

// Where pdftotext -bbox puts the left edge of a word, in points; -1 when it is not printed.
double wordLeft(const QString &pdf, const QString &word)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto m = re.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        if (hit.captured(2) == word)
            return hit.captured(1).toDouble();
    }
    return -1;
}

TEST_F(ReceiptDb, AFieldMovedAndSavedInThePositionEditorPrintsWhereItWasMoved)
{
    mode("0");
    execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '01'");
    db().commit();
    // In "套打位置调整" the receipt number is dragged 600 units to the left and the page saved.
    responder.onWindow(QStringLiteral("w_wztz"), [&](ui::Window *win) {
        auto *w = dynamic_cast<w_wztz *>(win);
        ASSERT_TRUE(w);
        w->show();
        processEvents();
        auto *p = dynamic_cast<uo_tdset *>(w->tab_1->widget(0));
        ASSERT_TRUE(p);
        ui::DwControl *dw = p->dw_1;
        auto n = [dw](const char *what) { return dw->describe(QString::fromLatin1(what)).toInt(); };
        const QPoint from(n("fds_sjh.X") + 100, n("fds_sjh.Y") + n("fds_sjh.Height") / 2);
        auto send = [dw](QEvent::Type type, QPoint layout, Qt::MouseButton button, Qt::MouseButtons held) {
            QWidget *v = dw->viewport();
            const QPoint at = ui::units::toPixels(layout) - QPoint(dw->horizontalScrollBar()->value(), dw->verticalScrollBar()->value());
            QMouseEvent e(type, QPointF(at), QPointF(v->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from - QPoint(300, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, from - QPoint(600, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from - QPoint(600, 0), Qt::LeftButton, Qt::NoButton);
        processEvents();
        EXPECT_NEAR(n("fds_sjh.X"), 2270 - 600, 6);
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(p, QStringLiteral("cb_3")));
        w->forceClose();
    });
    gstru_cs parm;
    parm.s[1] = QStringLiteral("01");
    parm.s[2] = QStringLiteral("收据示范");
    open(QStringLiteral("w_wztz"), QVariant::fromValue(parm));
    processEvents();
    ui::DwControl saved;
    saved.create(dw::libraryExport(workDir() + QStringLiteral("vqwy_td.pbl"), QStringLiteral("d_cw_sksj_td")));
    const int moved = saved.describe(QStringLiteral("fds_sjh.X")).toInt();
    EXPECT_LT(moved, 1700);

    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    const QString pdf = workDir() + QStringLiteral("moved.pdf");
    printTo(pdf);
    pay(w, kFee, QStringLiteral("100"));
    collect(w, [&](w_cw_sksj *r) {
        setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("300"));
        EXPECT_TRUE(save(r).isEmpty());
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    // The number now stands left of the customer's name (at 1090), the room number where it was.
    const double number = wordLeft(pdf, year() + QStringLiteral("-0000300")), room = wordLeft(pdf, QStringLiteral("1-101"));
    ASSERT_GT(number, 0);
    ASSERT_GT(room, 0);
    const double expected = ui::units::toMillimetresX(moved - 250) * 72.0 / 25.4;
    EXPECT_NEAR(number - room, expected, 3.0);
}

} // namespace

// The template windows reached from "套打位置调整" decide the receipt: the sample in use which
// window the desk opens, the print type whether the form's own texts are printed with the fields.
TEST_F(ReceiptDb, TheSampleAndThePrintTypeSetInTheTemplateWindowsDecideTheReceipt)
{
    mode("0");
    w_cw_skgl *w = openDesk(kRights + QStringList{QStringLiteral("05_09_01")});
    ASSERT_TRUE(w);
    // "样张预览" on the first template, "收据"; there the print type, and the sample when given.
    auto throughTemplates = [&](const QString &printType, const QString &sample) {
        bool reached = false;
        responder.onWindow(QStringLiteral("w_tdsz"), [&](ui::Window *tdsz) {
            responder.onWindow(QStringLiteral("w_tdyzxz"), [&](ui::Window *sheet) {
                reached = true;
                ASSERT_TRUE(click(sheet, printType));
                if (!sample.isEmpty()) {
                    ASSERT_TRUE(click(sheet, QStringLiteral("cb_1")));
                    auto *choice = dynamic_cast<w_tdxz *>(ui::findOpenWindow(QStringLiteral("w_tdxz")));
                    ASSERT_TRUE(choice);
                    const int r = rowOf(choice->dw_1, QStringLiteral("tb_gy_tdyz_fds_yzmc"), sample);
                    ASSERT_GT(r, 0);
                    ASSERT_TRUE(clickRow(choice, QStringLiteral("dw_1"), r, QStringLiteral("tb_gy_tdyz_fds_yzmc")));
                    ASSERT_TRUE(click(choice, QStringLiteral("cb_3")));
                    choice->close();
                }
                sheet->close();
            });
            ASSERT_TRUE(click(tdsz, QStringLiteral("cb_1")));
            tdsz->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_套打位置调整")));
        processEvents();
        EXPECT_TRUE(reached);
    };
    const QString day = reader().serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        const char *name;
        const char *printType;
        const char *paid;
        const char *number;
        QStringList lines;   // the printed lines, blanks between words run together
    };
    const Case cases[] = {
        {"直接打印", "rb_1", "0012024010100001", "301",
         {QStringLiteral("收款收据"), QStringLiteral("房号: 1-101 交款人: 王五 收据号: %1-0000301").arg(year()),
          QStringLiteral("日期: ") + day, QStringLiteral("收费项目 金额"), QStringLiteral("物业管理费 10.00"),
          QStringLiteral("合计金额: 壹拾元整 10.00"), QStringLiteral("实收金额: 10.00 壹拾元整"),
          QStringLiteral("备注: 结算方式: 现金 收款人: 李四")}},
        // On the pre-printed form only the fields print, to the form's eight lines.
        {"套打", "rb_2", "0012024010100003", "302",
         QStringList{QStringLiteral("1-101 王五 %1-0000302").arg(year()), day, QStringLiteral("物业管理费 10.00")}
             + QStringList(7, QStringLiteral("0.00"))
             + QStringList{QStringLiteral("壹拾元整 10.00"), QStringLiteral("10.00 壹拾元整"), QStringLiteral("现金 李四")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        throughTemplates(QString::fromLatin1(c.printType), QString());
        EXPECT_EQ(stored(QStringLiteral("select fdb_dylx from tb_gy_tdmc where fds_tdbm = '01'")),
                  c.lines.size() == 8 ? QStringLiteral("0") : QStringLiteral("1"));
        const QString pdf = workDir() + QString::fromLatin1(c.printType) + QStringLiteral(".pdf");
        printTo(pdf);
        pay(w, QString::fromLatin1(c.paid), QStringLiteral("10"));
        collect(w, [&](w_cw_sksj *r) {
            setField(r->dw_2, QStringLiteral("fds_sjh"), QString::fromLatin1(c.number));
            EXPECT_TRUE(save(r).isEmpty());
            ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
            ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        QStringList printed;
        for (const QString &l : pdfText(pdf).split(u'\n'))
            if (const QString words = l.simplified(); !words.isEmpty())
                printed << words;
        EXPECT_EQ(printed, c.lines);
    }
    // "收据2" in use: the desk opens the itemised receipt window.
    throughTemplates(QStringLiteral("rb_1"), QStringLiteral("收据2"));
    EXPECT_EQ(stored(QStringLiteral("select fds_yzmc from tb_gy_tdmc where fds_tdbm = '01'")), QStringLiteral("收据2"));
    pay(w, kWater, QStringLiteral("10"));
    bool itemised = false;
    responder.onWindow(QStringLiteral("w_cw_sksj1"), [&](ui::Window *r) {
        itemised = true;
        r->close();
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    processEvents();
    EXPECT_TRUE(itemised);
}

// Late fees on a day set, worked by hand: 物业管理费 0.05 % a day from its due date, no days of
// delay. On 2024-02-10 the 100.00 due 2023-12-31 is 41 days late: 100.00 × 0.0005 × 41 = 2.05; on
// 2024-02-11, 42 days: 2.10. With 40.00 paid, the 60.00 left owes 60.00 × 0.0005 × 41 = 1.23.
namespace {

// The clock moved, and with it the server's clock of the connections already open.
void clockTo(const QDateTime &t, std::initializer_list<Transaction *> open)
{
    clock::set(t);
    for (Transaction *c : open)
        if (c->isConnected() && c->dbms() == Dbms::PostgreSQL) {
            c->execute(QStringLiteral("select set_config('vq.clock_offset', ?, false)"), {QStringLiteral("%1 milliseconds").arg(clock::offset())});
            c->commit();
        }
}

struct KeptClock {
    qint64 run = clock::offset();
    ~KeptClock() { clock::set(QDateTime::currentDateTime().addMSecs(run)); }
};

class LateFeeDb : public ReceiptDb {
protected:
    void SetUp() override
    {
        ReceiptDb::SetUp();
        // The operator's book numbers the receipt in either window.
        mode("1");
    }
    w_cw_skgl *deskOn(const QDateTime &day)
    {
        clockTo(day, {&sqlca(), &db(), &reader()});
        return openDesk();
    }
    // "收据2" opens the detailed receipt, any other sample the plain one.
    void sample(const char *yzmc)
    {
        execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '01'", {QString::fromUtf8(yzmc)});
        db().commit();
    }
    // Presses "收款(&S)...", then "确定(&O)" in whichever receipt window opens; the messages said.
    QStringList collectAndSave(w_cw_skgl *w, const QString &window, std::function<void()> meanwhile = {})
    {
        QStringList said;
        bool opened = false;
        responder.onWindow(window, [&](ui::Window *r) {
            opened = true;
            processEvents();
            const int before = int(responder.messageTexts().size());
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"), meanwhile);
            responder.answer(1);
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            said = responder.messageTexts().mid(before);
            said.removeAll(QStringLiteral("你确定要保存收据吗！"));
            responder.clear();
            if (ui::isValid(r) && r->isOpen()) {
                EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
            }
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(opened) << window.toStdString();
        return said;
    }
    void reloadRoom(w_cw_skgl *w)
    {
        long h = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        for (const char *label : {"花园", "住宅", "A座", "1-101"}) {
            h = treeChild(*w->tv_1, h, QString::fromUtf8(label));
            chooseTreeItem(*w->tv_1, h);
            processEvents();
        }
    }
    QString listedFee(w_cw_skgl *w, const QString &ysbm)
    {
        const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
        return r > 0 ? w->dw_1->getItemNumber(r, QStringLiteral("fdn_zlj")).toString(2) : QStringLiteral("gone");
    }
    // The stored late-fee lines and collections: "line 3.00", "kept 0012024010100001 3.00 2024-02-10".
    QStringList lateFeesStored()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fdn_mxje from tb_cw_skmx where fds_ejfybm = '001005001' order by fds_skmxbm"));
        while (c->fetch() == 0)
            out << QStringLiteral("line ") + money(c->value(0));
        c = reader().open(QStringLiteral("select fds_ysbm, fdn_zlj, fdd_zlrq from tb_cw_zljmx order by fds_sklsh"));
        while (c->fetch() == 0)
            out << QStringLiteral("kept %1 %2 %3").arg(c->value(0).toString().trimmed(), money(c->value(1)),
                                                       c->value(2).toDateTime().date().toString(Qt::ISODate));
        return out;
    }
    QString feeNow(const QString &ysbm)
    {
        return money(reader().selectValue(QStringLiteral("select fdn_zlj from v_cw_qkmxb where fds_ysbm = ?"), {ysbm}));
    }
    KeptClock kept;
};

struct TypedLateFee {
    const char *name;
    const char *sample;     // "收据2": w_cw_sksj1
    const char *typed;      // over the listed 2.05; null: left as listed
    bool ticked;            // "滞纳金"
    bool otherCollects;     // another cashier collects the late fee between the question and the save
    QStringList said;
    QStringList stored;
    const char *feeAfter;   // the 60.00 left, in the view
};

void PrintTo(const TypedLateFee &c, std::ostream *os) { *os << c.name; }

class TypedLateFeeDb : public LateFeeDb, public testing::WithParamInterface<TypedLateFee> {};

}

// The cashier may change a row's late fee: the fee typed is collected as typed, in either receipt
// window, and the days up to the collection count as settled (the rest is waived); a typed 0 or an
// unticked switch collects none and settles no day. Only a fee listed that is no longer due (another
// cashier collected it) refuses the receipt, nothing of it stored.
TEST_P(TypedLateFeeDb, IsCollectedAsTypedAndSettlesTheDaysUpToTheCollection)
{
    const TypedLateFee &c = GetParam();
    sample(c.sample);
    w_cw_skgl *w = deskOn(QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    ASSERT_TRUE(w);
    EXPECT_EQ(listedFee(w, kFee), QStringLiteral("2.05"));
    pay(w, kFee, QStringLiteral("40"));
    if (c.typed) {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_ysbm"), kFee), QStringLiteral("fdn_zlj"),
                                QString::fromLatin1(c.typed)));
    }
    if (c.ticked) {
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    }
    std::unique_ptr<Transaction> other = c.otherCollects ? secondConnection() : nullptr;
    const QStringList said = collectAndSave(w, std::string_view(c.sample) == "收据2" ? QStringLiteral("w_cw_sksj1") : QStringLiteral("w_cw_sksj"), [&] {
        if (other) {
            const ReceiptSaveOutcome o = otherCashierSaves(*other, kFee, QStringLiteral("10"), QStringLiteral("100.00"),
                                                           QStringLiteral("601"), QStringLiteral("2.05"));
            EXPECT_EQ(o.result, ReceiptSaveResult::Saved);
        }
    });
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(lateFeesStored(), c.stored);
    EXPECT_EQ(feeNow(kFee), QString::fromLatin1(c.feeAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, TypedLateFeeDb,
    testing::Values(
        TypedLateFee{"typed_below_plain", "收据示范", "3", true, false, {}, {"line 3.00", "kept 0012024010100001 3.00 2024-02-10"}, "0.00"},
        TypedLateFee{"typed_above_detailed", "收据2", "9.99", true, false, {}, {"line 9.99", "kept 0012024010100001 9.99 2024-02-10"}, "0.00"},
        TypedLateFee{"typed_below_detailed", "收据2", "3", true, false, {}, {"line 3.00", "kept 0012024010100001 3.00 2024-02-10"}, "0.00"},
        TypedLateFee{"as_listed_plain", "收据示范", nullptr, true, false, {}, {"line 2.05", "kept 0012024010100001 2.05 2024-02-10"}, "0.00"},
        TypedLateFee{"typed_zero_plain", "收据示范", "0", true, false, {}, {}, "1.23"},
        TypedLateFee{"unticked_detailed", "收据2", "3", false, false, {}, {}, "1.23"},
        // The other's 10.00 with its 2.05: 90.00 left, its days settled.
        TypedLateFee{"collected_meanwhile_plain", "收据示范", "3", true, true, {"应收款已被其他操作员处理，请重新提取！"},
                     {"line 2.05", "kept 0012024010100001 2.05 2024-02-10"}, "0.00"},
        TypedLateFee{"collected_meanwhile_detailed", "收据2", "3", true, true, {"应收款已被其他操作员处理，请重新提取！"},
                     {"line 2.05", "kept 0012024010100001 2.05 2024-02-10"}, "0.00"}),
    [](const testing::TestParamInfo<TypedLateFee> &i) { return std::string(i.param.name); });

// A desk left open past midnight: the late fee it listed yesterday is no longer due today. The
// receipt, in either window, says so with today's fee, nothing stored; the desk read again
// collects today's.
namespace {
struct Midnight {
    const char *name;
    const char *sample;
    const char *window;
};
void PrintTo(const Midnight &c, std::ostream *os) { *os << c.name; }
class MidnightDb : public LateFeeDb, public testing::WithParamInterface<Midnight> {};
}

TEST_P(MidnightDb, ADeskLeftOpenPastMidnightIsToldTheLateFeeChangedWithTheDay)
{
    sample(GetParam().sample);
    const QString window = QString::fromLatin1(GetParam().window);
    w_cw_skgl *w = deskOn(QDateTime(QDate(2024, 2, 10), QTime(23, 59, 0)));
    ASSERT_TRUE(w);
    pay(w, kFee, QStringLiteral("40"));
    ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    EXPECT_EQ(w->dw_1->getItemNumber(1, QStringLiteral("zljjs")).toString(2), QStringLiteral("2.05"));
    clockTo(QDateTime(QDate(2024, 2, 11), QTime(0, 0, 30)), {&sqlca(), &db(), &reader()});
    EXPECT_EQ(collectAndSave(w, window), QStringList{QStringLiteral("滞纳金已随日期变化，现为2.10，请重新提取！")});
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(lateFeesStored(), QStringList());

    reloadRoom(w);
    EXPECT_EQ(listedFee(w, kFee), QStringLiteral("2.10"));
    pay(w, kFee, QStringLiteral("40"));
    if (!w->cbx_1->isChecked()) {
        ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    }
    EXPECT_EQ(collectAndSave(w, window), QStringList());
    EXPECT_EQ(lateFeesStored(), (QStringList{QStringLiteral("line 2.10"), QStringLiteral("kept 0012024010100001 2.10 2024-02-11")}));
    EXPECT_EQ(owed(w, kFee), QStringLiteral("60.00"));
}

INSTANTIATE_TEST_SUITE_P(Receipts, MidnightDb,
                         testing::Values(Midnight{"plain", "收据示范", "w_cw_sksj"}, Midnight{"detailed", "收据2", "w_cw_sksj1"}),
                         [](const testing::TestParamInfo<Midnight> &i) { return std::string(i.param.name); });

// A refund owed back paid beyond it at the desk (the desk lets a row owing below 0 take any
// amount): the save refuses it as paid beyond what is owed, nothing stored.
TEST_F(LateFeeDb, ARefundPaidBackBeyondWhatItOwesBackIsRefused)
{
    const QString refund = QStringLiteral("0012024010100009");
    owedBack(refund, QStringLiteral("00100001"), kRoom, QStringLiteral("202401"));
    w_cw_skgl *w = deskOn(QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    ASSERT_TRUE(w);
    pay(w, refund, QStringLiteral("-600"));
    EXPECT_EQ(collectAndSave(w, QStringLiteral("w_cw_sksj")), QStringList{QStringLiteral("付款金额不能大于尚欠金额，请检查！")});
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(owed(w, refund), QStringLiteral("-500.00"));
    pay(w, refund, QStringLiteral("-500"));
    EXPECT_EQ(collectAndSave(w, QStringLiteral("w_cw_sksj")), QStringList());
    EXPECT_EQ(money(reader().selectValue(QStringLiteral("select fdn_sqje from v_cw_qkmxb where fds_ysbm = ?"), {refund})), QStringLiteral("0.00"));
}
