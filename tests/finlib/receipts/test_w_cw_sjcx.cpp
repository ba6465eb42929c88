// The receipt query "收据查询" as the operator reaches it from the main menu: the receipts the desk
// saved listed with their states and totals, the current one shown through the receipt template
// (filled up to the form's lines, metered fees alone on template "02"), numbers and dates
// corrected and saved by an operator holding "02_09_01" (a number in use and a refunded receipt
// refused), and the receipt printed again into the program's printer.
#include "finlib/DeskFixture.h"
#include "support/PdfText.h"

#include "finlib/receipts/w_cw_sjcx.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_sksj1.h"
#include "fun/amounts/f_xxzdx.h"
#include "fun/globals.h"
#include "main/kit/m_work.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/wroot_dw_query.h"

#include <QFile>
#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

const QString kFee = QStringLiteral("0012024010100001");     // 物业管理费 202312, 100.00
const QString kWater = QStringLiteral("0012024010100002");   // 水费 202401, 217.50, read 100 → 140
const QString kCurrent = QStringLiteral("0012024010100008"); // 物业管理费 202401, 55.55
const QString kRight = QStringLiteral("02_09_01");
const QStringList kDesk = {QStringLiteral("02_07_08"), QStringLiteral("02_07_11")};

class ReceiptQueryDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 6, fdn_zd2 = 1, fdn_skjs = 2, fds_zd5 = '1'");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
                "('0012024010100008', '00100001', '001001001001', '202401', '001001004', 55.55, '2024-01-31')");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
        db().commit();
    }

    // Logs in the cashier "00000009" holding the desk and, when asked, the query's right; the
    // query's module is his either way.
    void loginCashier(bool holdsRight)
    {
        if (!holdsRight) {
            execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', '02_09', '02', 'T')");
            db().commit();
        }
        QStringList rights = kDesk;
        if (holdsRight)
            rights << kRight;
        frame = loginHolding(rights);
    }
    void loginSuperUser(bool holdsRight)
    {
        addSuperUser(QStringLiteral("SU1"));
        if (holdsRight)
            execute("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000000', ?, '02_09')", {kRight});
        db().commit();
        frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("su1"));
    }

    // Collects at "财务收款" and saves the receipt under the typed number; its serial.
    QString saveAtDesk(const QList<std::pair<QString, QString>> &pays, const QString &number, const QString &remark = QString())
    {
        w_cw_skgl *w = reach();
        if (!w)
            return {};
        room(w, QStringLiteral("1-101"));
        for (const auto &[ysbm, amount] : pays) {
            const int r = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), ysbm);
            EXPECT_GT(r, 0);
            EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), r, QStringLiteral("bcfkje"), amount));
        }
        QString serial;
        responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *win) {
            auto *r = dynamic_cast<w_cw_sksj *>(win);
            ASSERT_TRUE(r);
            processEvents();
            setField(r->dw_2, QStringLiteral("fds_sjh"), number);
            if (!remark.isEmpty())
                setField(r->dw_2, QStringLiteral("fds_bz"), remark);
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        w->forceClose();
        processEvents();
        EXPECT_FALSE(serial.isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        responder.clear();
        return serial;
    }

    w_cw_sjcx *openQuery()
    {
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_收据查询")));
        processEvents();
        auto *q = dynamic_cast<w_cw_sjcx *>(ui::findOpenWindow(QStringLiteral("w_cw_sjcx")));
        EXPECT_TRUE(q);
        return q;
    }
    void refresh(w_cw_sjcx *q)
    {
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_refrash")));
        processEvents();
    }
    static int rowOfSerial(w_cw_sjcx *q, const QString &serial) { return rowOf(q->dw_5, QStringLiteral("fds_sklsh"), serial); }
    static QString colour(ui::DwControl *dw, const char *object, int row)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(object));
        return o ? dw->painter().property(*o, u"color", row) : QStringLiteral("none");
    }
    // A sample of template "01" in use whose first page holds the shipped demonstration layouts
    // (a layout serves one page only).
    void useSample(const QString &sample, int overlay = 1)
    {
        execute("delete from tb_gy_tdyz where fds_tdbm = '01' and fds_yzmc = ? and fds_sjck <> 'd_cw_sksj_td'", {sample});
        execute("update tb_gy_tdyz set fds_yzmc = ? where fds_tdbm = '01' and fds_sjck = 'd_cw_sksj_td'", {sample});
        execute("update tb_gy_tdmc set fds_yzmc = ?, fdb_dylx = ? where fds_tdbm = '01'", {sample, overlay});
        db().commit();
    }
    void printTo(const QString &pdf)
    {
        responder.answerPrinter(1, pdf);
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    }
    // A header written as another writer of the table would (a refund reversal, another site's receipt).
    void header(const char *serial, const QVariant &number, const char *state, const char *amount, const char *czybm = "00000009",
                const char *xmbm = "001001")
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, fdn_ybje, fds_yf, "
                "fds_jsfs, fdd_sfrq, fds_sjzt, fds_czybm, fds_ywdbm, fds_xmbm) values (?, ?, '00100001', '001001001001', '王五', '1-101', ?, ?, '001', ?, "
                "'202401', '020002', '2024-01-15', ?, ?, '001', ?)",
                {QString::fromLatin1(serial), number, QString::fromLatin1(amount), QString::fromLatin1(amount), QString::fromLatin1(amount),
                 QString::fromLatin1(state), QString::fromLatin1(czybm), QString::fromLatin1(xmbm)});
    }
    QString storedNumber(const QString &serial)
    {
        return reader().selectValue(QStringLiteral("select fds_sjh from tb_cw_skzd where fds_sklsh = ?"), {serial}).toString().trimmed();
    }
    // What a reprint must leave as it was.
    QStringList headerAsStored(const QString &serial)
    {
        QVariantList h;
        reader().selectInto(QStringLiteral("select fds_sjh, fdn_ssje, fds_sjzt, fdd_sfrq, fds_bz from tb_cw_skzd where fds_sklsh = ?"), {serial}, h);
        QStringList out;
        for (const QVariant &v : h)
            out << v.toString().trimmed();
        return out;
    }
    QString year() { return QString::number(reader().serverNow().date().year()); }
};

// ---- rights --------------------------------------------------------------------------------------

struct Rights {
    const char *name;
    bool superUser;
    bool holdsRight;
};

void PrintTo(const Rights &c, std::ostream *os) { *os << c.name; }

class ReceiptQueryRightsDb : public ReceiptQueryDb, public testing::WithParamInterface<Rights> {};

TEST_P(ReceiptQueryRightsDb, OnlyTheRightOpensTheNumberAndTheDateToCorrection)
{
    const Rights &c = GetParam();
    if (c.superUser)
        loginSuperUser(c.holdsRight);
    else
        loginCashier(c.holdsRight);
    ASSERT_TRUE(frame);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->title(), QStringLiteral("收款收据"));
    ASSERT_TRUE(q->im_work);
    auto item = [q](const char *n) { return q->im_work->find(QString::fromLatin1(n)); };
    for (const char *n : {"m_operation_add", "m_operation_modify", "m_operation_del", "m_operation_addcopy", "m_operation_reselectrow"}) {
        ASSERT_TRUE(item(n)) << n;
        EXPECT_FALSE(item(n)->visible()) << n;
        EXPECT_FALSE(item(n)->toolbarItemVisible()) << n;
    }
    EXPECT_FALSE(item("m_rept")->visible());
    for (const char *n : {"m_operation_refrash", "m_operation_query", "m_operation_print", "m_f"})
        EXPECT_TRUE(item(n)->visible()) << n;
    EXPECT_EQ(item("m_operation_save")->visible(), c.holdsRight);
    EXPECT_EQ(item("m_operation_save")->toolbarItemVisible(), c.holdsRight);
    for (const char *column : {"fds_fjh", "fds_khmc", "fdn_ssje", "fds_bzbm", "fds_jsfs", "fds_sjzt", "fds_czybm", "fds_yf"})
        EXPECT_EQ(q->dw_5->describe(QString::fromLatin1(column) + QStringLiteral(".TabSequence")), QStringLiteral("0")) << column;
    EXPECT_EQ(q->dw_5->describe(QStringLiteral("fds_sjh.TabSequence")), c.holdsRight ? QStringLiteral("10") : QStringLiteral("0"));
    EXPECT_EQ(q->dw_5->describe(QStringLiteral("fdd_sfrq.TabSequence")), c.holdsRight ? QStringLiteral("20") : QStringLiteral("0"));
    // The list stays empty until it is refreshed.
    EXPECT_EQ(q->dw_5->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operators, ReceiptQueryRightsDb,
                         testing::Values(Rights{"cashier_with_right", false, true}, Rights{"cashier_without", false, false},
                                         Rights{"super_user_without_row", true, false}, Rights{"super_user_with_row", true, true}),
                         [](const auto &i) { return std::string(i.param.name); });

// ---- list ----------------------------------------------------------------------------------------

TEST_F(ReceiptQueryDb, TheListShowsEveryNumberedReceiptWithItsStateTotalsAndTheMarker)
{
    header("001202401150001", QStringLiteral("2024-0000001"), "0", "100.10");
    header("001202401150002", QStringLiteral("2024-0000001"), "1", "-100.10", "00000007");
    header("002202401150001", QStringLiteral("2024-0000002"), "2", "12.34", "00000007", "002001");
    header("001202401150003", QStringLiteral(""), "0", "50.00");
    header("001202401150004", QVariant(), "0", "60.00");
    db().commit();
    loginCashier(true);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    refresh(q);
    ASSERT_EQ(q->dw_5->rowCount(), 3);
    struct Want {
        const char *serial, *state;
        bool red;
    };
    for (const Want &w : {Want{"001202401150001", "收费", false}, Want{"001202401150002", "退费", true}, Want{"002202401150001", "作废", true}}) {
        const int r = rowOfSerial(q, QString::fromLatin1(w.serial));
        ASSERT_GT(r, 0) << w.serial;
        EXPECT_EQ(cellText(q, QStringLiteral("dw_5"), r, QStringLiteral("fds_sjzt")), QString::fromUtf8(w.state)) << w.serial;
        EXPECT_EQ(colour(q->dw_5, "fds_sjh", r), w.red ? QStringLiteral("255") : QStringLiteral("0")) << w.serial;
    }
    EXPECT_EQ(q->dw_5->describe(QStringLiteral("Evaluate('rowcount()', 1)")), QStringLiteral("3"));
    EXPECT_EQ(q->dw_5->describe(QStringLiteral("Evaluate('sum(fdn_ssje for all)', 1)")), QStringLiteral("12.34"));
    // The marker takes its colour on the current row only and moves with it.
    EXPECT_EQ(q->dw_5->getRow(), 1);
    EXPECT_EQ(colour(q->dw_5, "compute_1", 1), QString::number(128 + 64 * 65536));
    EXPECT_NE(colour(q->dw_5, "compute_1", 2), QString::number(128 + 64 * 65536));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_move_last")));
    EXPECT_EQ(q->dw_5->getRow(), 3);
    EXPECT_EQ(colour(q->dw_5, "compute_1", 3), QString::number(128 + 64 * 65536));
    EXPECT_NE(colour(q->dw_5, "compute_1", 1), QString::number(128 + 64 * 65536));
    // Next on the last row and prior on the first leave the row.
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_move_next")));
    EXPECT_EQ(q->dw_5->getRow(), 3);
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_move_first")));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_move_prior")));
    EXPECT_EQ(q->dw_5->getRow(), 1);
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_move_next")));
    EXPECT_EQ(q->dw_5->getRow(), 2);
    // A click on a column that takes no typing makes its row current and edits nothing.
    ASSERT_TRUE(clickRow(q, QStringLiteral("dw_5"), 3, QStringLiteral("fds_khmc")));
    EXPECT_EQ(q->dw_5->getRow(), 3);
    EXPECT_NE(q->dw_5->getColumnName(), QStringLiteral("fds_khmc"));
    ASSERT_TRUE(clickRow(q, QStringLiteral("dw_5"), 1, QStringLiteral("fds_sjh")));
    EXPECT_EQ(q->dw_5->getRow(), 1);
    EXPECT_EQ(q->dw_5->getColumnName(), QStringLiteral("fds_sjh"));

    // The hidden header form's check: the number first, then the date, a missing date not taken for a bad one.
    struct Check {
        QVariant number, date;
        const char *said;
    };
    for (const Check &c : {Check{QVariant(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), "请输入收据号！"},
                           Check{QStringLiteral("2024-0000001"), QVariant(), "请输入收费日期！"},
                           Check{QStringLiteral("2024-0000001"), QDateTime(QDate(2024, 1, 2), QTime(0, 0)), nullptr}}) {
        q->dw_2->setItem(1, QStringLiteral("fds_sjh"), c.number);
        q->dw_2->setItem(1, QStringLiteral("fdd_sfrq"), c.date);
        responder.answer(1);
        EXPECT_EQ(q->wf_check_save(), !c.said);
        EXPECT_EQ(responder.messageTexts(), c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
        responder.clear();
    }
}

// ---- display -------------------------------------------------------------------------------------

// A larger window shows more: the list widens by what the window gains, the receipt below takes
// the rest both ways, and both come back when the window does.
TEST_F(ReceiptQueryDb, TheListAndTheReceiptGrowWithTheWindow)
{
    loginCashier(true);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->subWindow());
    const QRect list = q->dw_5->geometry(), shown = q->dw_1->geometry();
    const QSize designed = q->subWindow()->size();
    q->subWindow()->resize(designed + QSize(300, 200));
    processEvents();
    EXPECT_EQ(q->dw_5->geometry(), QRect(list.topLeft(), list.size() + QSize(300, 0)));
    EXPECT_EQ(q->dw_1->geometry(), QRect(shown.topLeft(), shown.size() + QSize(300, 200)));
    EXPECT_EQ(q->dw_3->geometry(), q->dw_1->geometry());
    q->subWindow()->resize(designed);
    processEvents();
    EXPECT_EQ(q->dw_5->geometry(), list);
    EXPECT_EQ(q->dw_1->geometry(), shown);
}

TEST_F(ReceiptQueryDb, EachReceiptIsShownFilledToTheFormAndMeteredFeesAloneOnTemplate02)
{
    loginCashier(false);
    // Before any receipt the form stands empty with its six lines.
    {
        w_cw_sjcx *q = openQuery();
        ASSERT_TRUE(q);
        refresh(q);
        EXPECT_EQ(q->dw_5->rowCount(), 0);
        ASSERT_EQ(q->dw_1->rowCount(), 6);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(q->dw_1->getItemString(n, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")), QString(n, u' '));
        q->forceClose();
        processEvents();
    }
    const QString mixed = saveAtDesk({{kFee, QStringLiteral("100")}, {kWater, QStringLiteral("17.5")}}, QStringLiteral("88"));
    const QString metered = saveAtDesk({{kWater, QStringLiteral("200")}}, QStringLiteral("89"));
    ASSERT_FALSE(mixed.isEmpty());
    ASSERT_FALSE(metered.isEmpty());

    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->dw_1->printPreview());
    refresh(q);
    ASSERT_EQ(q->dw_5->rowCount(), 2);
    const int rm = rowOfSerial(q, mixed), rw = rowOfSerial(q, metered);
    auto show = [&q](int row) {
        q->dw_5->setRow(row);
        processEvents();
    };
    show(rm);
    EXPECT_FALSE(q->dw_1->isHidden());
    EXPECT_TRUE(q->dw_3->isHidden());
    ASSERT_EQ(q->dw_1->rowCount(), 6);
    EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), year() + QStringLiteral("-0000088"));
    EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")).trimmed(), QStringLiteral("物业管理费"));
    EXPECT_EQ(q->dw_1->getItemString(2, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")).trimmed(), QStringLiteral("水费"));
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(q->dw_1->getItemString(n, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")), QString(n, u' ')) << n;
    // The form's last line carries the cashier the layout shows; the view takes no typing.
    EXPECT_EQ(q->dw_1->getItemString(6, QStringLiteral("fds_czybm")), QStringLiteral("00000009"));
    EXPECT_EQ(q->dw_1->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));
    EXPECT_EQ(q->dw_3->describe(QStringLiteral("DataWindow.ReadOnly")).toLower(), QStringLiteral("yes"));

    show(rw);
    EXPECT_TRUE(q->dw_1->isHidden());
    EXPECT_FALSE(q->dw_3->isHidden());
    ASSERT_EQ(q->dw_3->rowCount(), 6);
    EXPECT_EQ(q->dw_3->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("001002001"));
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(q->dw_3->getItemString(n, QStringLiteral("fds_ejfybm")), QString(n, u' ')) << n;
    show(rm);
    EXPECT_FALSE(q->dw_1->isHidden());
    EXPECT_TRUE(q->dw_3->isHidden());

    // Without metered receipts of their own every receipt is shown on dw_1.
    execute("update tb_gy_xtcsb set fdn_zd2 = 0");
    db().commit();
    show(rw);
    EXPECT_FALSE(q->dw_1->isHidden());
    EXPECT_TRUE(q->dw_3->isHidden());
    ASSERT_EQ(q->dw_1->rowCount(), 6);
    EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("tb_zl_ejfyb_fds_ejfymc")).trimmed(), QStringLiteral("水费"));

    // A receipt that fills the form, or more than fills it, gets no blank line.
    for (int lines : {2, 1}) {
        execute("update tb_gy_xtcsb set fdn_zd1 = ?", {lines});
        db().commit();
        show(rw);
        show(rm);
        EXPECT_EQ(q->dw_1->rowCount(), 2) << lines;
    }
    q->forceClose();
    processEvents();

    // An itemised sample shows the receipt as retrieved, in print preview without margins.
    execute("update tb_gy_xtcsb set fdn_zd1 = 6, fdn_zd2 = 1");
    useSample(QStringLiteral("收据2"));
    q = openQuery();
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->dw_1->printPreview());
    EXPECT_EQ(q->dw_1->describe(QStringLiteral("DataWindow.Print.Margin.Left")), QStringLiteral("0"));
    EXPECT_EQ(q->dw_1->describe(QStringLiteral("DataWindow.Print.Margin.Top")), QStringLiteral("0"));
    refresh(q);
    show(rowOfSerial(q, metered));
    EXPECT_FALSE(q->dw_1->isHidden());
    EXPECT_EQ(q->dw_1->rowCount(), 1);
    show(rowOfSerial(q, mixed));
    EXPECT_EQ(q->dw_1->rowCount(), 2);
}

// ---- corrections ---------------------------------------------------------------------------------

TEST_F(ReceiptQueryDb, CorrectionsAreSavedAndANumberInUseOrARefundedOneIsRefused)
{
    loginCashier(true);
    const QString first = saveAtDesk({{kFee, QStringLiteral("100")}}, QStringLiteral("88"));
    const QString second = saveAtDesk({{kCurrent, QStringLiteral("55.55")}}, QStringLiteral("89"));
    const QString refunded = saveAtDesk({{kWater, QStringLiteral("17.5")}}, QStringLiteral("90"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_FALSE(refunded.isEmpty());
    const QString y = year();
    // The refund window's reversal of the third: the same number in state "1".
    header("001202401150009", y + QStringLiteral("-0000090"), "1", "-17.50");
    db().commit();

    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    struct Case {
        const char *name;
        QString serial;
        QString typed;
        const char *said;      // null: saved
        QString firstAfter;    // the stored numbers afterwards
        QString secondAfter;
    };
    const QString n88 = y + QStringLiteral("-0000088"), n89 = y + QStringLiteral("-0000089"), n90 = y + QStringLiteral("-0000090");
    const QString corrected = y + QStringLiteral("-0000188");
    const Case cases[] = {
        {"another receipt's number", first, n89, "收据号使用重复，请检查！", n88, n89},
        {"a refunded receipt's number", first, n90, "收据号使用重复，请检查！", n88, n89},
        {"the refunded receipt renumbered", refunded, corrected, "已退费的收据不能修改收据号！", n88, n89},
        {"its reversal renumbered", QStringLiteral("001202401150009"), corrected, "已退费的收据不能修改收据号！", n88, n89},
        {"a blank number", first, QStringLiteral(" "), "请输入收据号！", n88, n89},
        {"a number of its own", first, corrected, nullptr, corrected, n89},
        {"the freed number taken by another", second, n88, nullptr, corrected, n88},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The refused correction before is still pending: the refresh asks, and No drops it.
        if (q->dw_5->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否存盘?"));
        refresh(q);
        EXPECT_EQ(responder.pending(), 0);
        responder.clear();
        const int r = rowOfSerial(q, c.serial);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(enterInCell(q, QStringLiteral("dw_5"), r, QStringLiteral("fds_sjh"), c.typed));
        responder.answer(1);
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_save")));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
        responder.clear();
        EXPECT_EQ(storedNumber(first), c.firstAfter);
        EXPECT_EQ(storedNumber(second), c.secondAfter);
        EXPECT_EQ(storedNumber(refunded), n90);
        EXPECT_EQ(storedNumber(QStringLiteral("001202401150009")), n90);
        // A refused correction stays in the list for another try; a saved one is no longer pending.
        EXPECT_EQ(q->dw_5->dataStore()->modifiedCount(), c.said ? 1 : 0);
    }

    // The collection date, saved alone.
    refresh(q);
    const int r = rowOfSerial(q, second);
    ASSERT_TRUE(enterInCell(q, QStringLiteral("dw_5"), r, QStringLiteral("fdd_sfrq"), QStringLiteral("2024-02-03")));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(reader().selectValue(QStringLiteral("select fdd_sfrq from tb_cw_skzd where fds_sklsh = ?"), {second}).toDateTime().date(),
              QDate(2024, 2, 3));
    EXPECT_EQ(storedNumber(second), y + QStringLiteral("-0000088"));
    // Saving with nothing changed says nothing.
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty());

    // A write the database refuses stores nothing and keeps the correction for another try.
    if (db().dbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(db().execute("create function test_refuse() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$"), 0);
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_cw_skzd for each row execute function test_refuse()"), 0);
    } else {
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_cw_skzd begin select raise(abort, 'refused'); end"), 0);
    }
    db().commit();
    refresh(q);
    ASSERT_TRUE(enterInCell(q, QStringLiteral("dw_5"), rowOfSerial(q, second), QStringLiteral("fds_sjh"), y + QStringLiteral("-0000300")));
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_save")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存失败！")});
    EXPECT_EQ(storedNumber(second), y + QStringLiteral("-0000088"));
    EXPECT_EQ(q->dw_5->dataStore()->modifiedCount(), 1);
}

// The correction's right is read at every way to its save, the super user's too: taken away on a
// second workstation while the list stands, 数据存盘, its key and the refresh's Yes each refuse with
// the text once and store nothing; granted again, the same act stores once. Without the right at the
// open the hidden 数据存盘's key does nothing and says nothing.
TEST_F(ReceiptQueryDb, TheCorrectionsRightIsReadAtEveryWayToTheSave)
{
    loginCashier(true);
    const QString serial = saveAtDesk({{kFee, QStringLiteral("100")}}, QStringLiteral("88"));
    ASSERT_FALSE(serial.isEmpty());
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    const QString y = year();
    const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    const QString question = QStringLiteral("数据已更改,是否存盘?");
    auto other = secondConnection();
    const auto grant = [&](bool on) {
        ASSERT_EQ(other->execute(on ? QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values ('00000009', ?, '02_09')")
                                    : QStringLiteral("delete from user_power where user_id = '00000009' and gn_mk_id = ?"),
                                 {kRight}),
                  0);
        other->commit();
    };
    struct Way {
        const char *name;
        std::function<void()> act;
        QStringList said;   // without the right
    };
    refresh(q);
    const Way ways[] = {
        {"数据存盘", [&] { ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_save"))); }, {refused}},
        {"Ctrl+S", [&] { shortcut(q, QKeySequence(Qt::CTRL | Qt::Key_S)); }, {refused}},
        {"数据刷新's Yes", [&] { ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_refrash"))); }, {question, refused}},
    };
    int n = 100;
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        const QString stored = storedNumber(serial);
        const QString typed = y + QStringLiteral("-0000") + QString::number(++n);
        ASSERT_TRUE(enterInCell(q, QStringLiteral("dw_5"), rowOfSerial(q, serial), QStringLiteral("fds_sjh"), typed));
        grant(false);
        responder.clear();
        for (const QString &box : w.said)
            responder.answer(1, box);
        w.act();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), w.said);
        EXPECT_EQ(storedNumber(serial), stored);
        EXPECT_EQ(q->dw_5->dataStore()->modifiedCount(), 1) << "the typing kept";
        grant(true);
        responder.clear();
        const QStringList asked = w.said.mid(0, w.said.size() - 1);
        for (const QString &box : asked)
            responder.answer(1, box);
        w.act();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), asked);
        EXPECT_EQ(storedNumber(serial), typed) << "stored once the right is back";
    }
    q->forceClose();
    processEvents();

    // Without the right at the open: the key of the hidden item takes nothing, says nothing.
    grant(false);
    const QString stored = storedNumber(serial);
    q = openQuery();
    ASSERT_TRUE(q);
    refresh(q);
    const int r = rowOfSerial(q, serial);
    ASSERT_GT(r, 0);
    q->dw_5->setItem(r, QStringLiteral("fds_sjh"), y + QStringLiteral("-0000999"));
    responder.clear();
    shortcut(q, QKeySequence(Qt::CTRL | Qt::Key_S));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(storedNumber(serial), stored);
    q->dw_5->dataStore()->resetUpdate();
}

TEST_F(ReceiptQueryDb, TheLocatingQueryActsOnTheList)
{
    loginCashier(false);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    bool opened = false;
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *w) {
        opened = true;
        auto *d = dynamic_cast<ui::wroot_dw_query *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->parm.adw_result, q->dw_5);
        EXPECT_EQ(d->parm.adw_column, q->dw_5);
        w->forceClose();
    });
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_query")));
    processEvents();
    EXPECT_TRUE(opened);
}

// A number typed without its year shows on the receipt with it, as the save stores it; the refund
// and the receipt query find it typed either way.
TEST_F(ReceiptQueryDb, AReceiptNumberShowsAsStoredAndIsFoundTypedEitherWay)
{
    execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000009', '02_09', '02', 'T')");
    db().commit();
    frame = loginHolding(kDesk + QStringList{QStringLiteral("02_07_12")});
    ASSERT_TRUE(frame);
    const QString y = year();
    w_cw_skgl *w = reach();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    amount(w, kFee, QStringLiteral("40"));
    responder.onWindow(QStringLiteral("w_cw_sksj"), [&](ui::Window *win) {
        auto *r = dynamic_cast<w_cw_sksj *>(win);
        ASSERT_TRUE(r);
        processEvents();
        for (const auto &[typed, shown] : {std::pair{"45", "-0000045"}, std::pair{" T0001 ", "-T0001"}}) {
            ASSERT_TRUE(enterInCell(r, QStringLiteral("dw_2"), 1, QStringLiteral("fds_sjh"), QString::fromLatin1(typed)));
            EXPECT_EQ(r->dw_1->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), y + QString::fromLatin1(shown));
            EXPECT_EQ(cellText(r, QStringLiteral("dw_1"), 1, QStringLiteral("fds_sjh")).trimmed(), y + QString::fromLatin1(shown));
        }
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
        EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    processEvents();
    ASSERT_EQ(storedNumber(reader().selectValue(QStringLiteral("select fds_sklsh from tb_cw_skzd")).toString()), y + QStringLiteral("-T0001"));

    // The refund finds it either way; another number is not on file.
    responder.onWindow(QStringLiteral("w_cw_tf"), [&](ui::Window *tf) {
        auto *dw_2 = control<ui::DwControl>(tf, QStringLiteral("dw_2"));
        for (const QString &typed : {QStringLiteral("T0001"), y + QStringLiteral("-T0001"), QStringLiteral("T0002")}) {
            SCOPED_TRACE(typed.toStdString());
            dw_2->reset();
            const bool found = typed != u"T0002";
            if (!found)
                responder.answer(1, QStringLiteral("没有你输入的收据号，请检查！"));
            ASSERT_TRUE(type(tf, QStringLiteral("sle_1"), typed));
            key(tf, QStringLiteral("sle_1"), Qt::Key_Return);
            processEvents();
            ASSERT_EQ(dw_2->rowCount(), found ? 1 : 0);
            if (found) {
                EXPECT_EQ(dw_2->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), y + QStringLiteral("-T0001"));
            }
        }
        EXPECT_EQ(responder.pending(), 0);
        ASSERT_TRUE(click(tf, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    processEvents();
    w->forceClose();
    processEvents();

    // The receipt query's locating query on "收据号" finds it either way too.
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    refresh(q);
    for (const QString &typed : {QStringLiteral("T0001"), y + QStringLiteral("-T0001"), QStringLiteral("T0002")}) {
        SCOPED_TRACE(typed.toStdString());
        responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *win) {
            auto *d = dynamic_cast<ui::wroot_dw_query *>(win);
            ASSERT_TRUE(d);
            d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("收据号")));
            ASSERT_GE(d->ddlb_col[0]->currentIndex(), 0);
            d->ddlb_op[0]->setCurrentIndex(0);
            ASSERT_TRUE(type(d, QStringLiteral("sle_value1"), typed));
            ASSERT_TRUE(click(d, QStringLiteral("cb_ok")));
        });
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_query")));
        processEvents();
        EXPECT_EQ(q->dw_5->rowCount(), typed == u"T0002" ? 0 : 1);
    }
}

// The query dialog offers the list's columns under their headings, in the list's order, and no
// column that has none (the serial, the remark kept for the program).
TEST_F(ReceiptQueryDb, TheQueryDialogOffersTheColumnsUnderTheirHeadingsOnly)
{
    loginCashier(true);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    QStringList offered;
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *win) {
        auto *d = dynamic_cast<ui::wroot_dw_query *>(win);
        ASSERT_TRUE(d);
        for (int i = 0; i < d->ddlb_col[0]->count(); ++i)
            offered << d->ddlb_col[0]->itemText(i);
        ASSERT_TRUE(click(d, QStringLiteral("cb_cancel")));
    });
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_query")));
    processEvents();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("收据号"), QStringLiteral("客户名称"), QStringLiteral("房间号"), QStringLiteral("币种"),
                                    QStringLiteral("实收金额"), QStringLiteral("原币金额"), QStringLiteral("收据状态"), QStringLiteral("收款日期"),
                                    QStringLiteral("收款人"), QStringLiteral("结算方式"), QStringLiteral("收款月份")}));
}

// ---- reprint -------------------------------------------------------------------------------------

TEST_F(ReceiptQueryDb, TheReprintAsksThenPrintsTheStoredReceiptFilledToTheFormTwiceAlike)
{
    const ui::RawBytesKeptBesideFiles rawKept; // the printer codes read back below
    loginCashier(false);
    const QString serial = saveAtDesk({{kFee, QStringLiteral("100")}, {kWater, QStringLiteral("17.5")}}, QStringLiteral("88"), QStringLiteral("现金付讫"));
    ASSERT_FALSE(serial.isEmpty());
    execute("update tb_cw_skzd set fdn_sywj = 3.25, fdn_bywj = 1.75 where fds_sklsh = ?", {serial});
    execute("update tb_gy_xtcsb set fds_zd5 = '0'");
    useSample(QStringLiteral("收据3"));
    const QString pdf = workDir() + QStringLiteral("reprint.pdf");
    printTo(pdf);

    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    // No receipt chosen: nothing asked, nothing printed.
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));

    refresh(q);
    ASSERT_EQ(q->dw_5->rowCount(), 1);
    responder.answer(2, QStringLiteral("你确定要重新打印该收据吗？"));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
    processEvents();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().value(0).title, gs_ts);
    EXPECT_EQ(q->dw_6->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    responder.clear();

    const QStringList stored = headerAsStored(serial);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QFile::remove(pdf);
        QFile::remove(pdf + QStringLiteral(".raw"));
        responder.answer(1, QStringLiteral("你确定要重新打印该收据吗？"));
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("你确定要重新打印该收据吗？")});
        responder.clear();
        // Two lines retrieved, four blank ones up to the form's six, never piling up.
        ASSERT_EQ(q->dw_6->rowCount(), 6);
        for (int n = 3; n <= 6; ++n) {
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_ejfymc")), QString(n, u' ')) << n;
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_czybm")), QStringLiteral("00000009")) << n;
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_bz")).trimmed(), QStringLiteral("现金付讫")) << n;
            EXPECT_EQ(q->dw_6->getItemNumber(n, QStringLiteral("tb_cw_skzd_fdn_ssje")).toString(2), QStringLiteral("117.50")) << n;
            EXPECT_EQ(q->dw_6->getItemNumber(n, QStringLiteral("tb_cw_skzd_fdn_sywj")).toString(2), QStringLiteral("3.25")) << n;
            EXPECT_EQ(q->dw_6->getItemNumber(n, QStringLiteral("tb_cw_skzd_fdn_bywj")).toString(2), QStringLiteral("1.75")) << n;
        }
        // As the PDF holds it: a search of the archived receipt finds each of them.
        const QString text = pdfTextAsPrinted(pdf);
        for (const QString &s : {year() + QStringLiteral("-0000088"), QStringLiteral("1-101"), QStringLiteral("王五"), QStringLiteral("物业管理费"),
                                 QStringLiteral("水费"), QStringLiteral("100.00"), QStringLiteral("17.50"), QStringLiteral("117.50")})
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        // "即打即停": the receipt printer's codes first, in the same job.
        QFile raw(pdf + QStringLiteral(".raw"));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw.readAll(), QByteArray("\x1b\x14\x1b\x43\x0c", 5));
    }
    // The reprint only reads.
    EXPECT_EQ(headerAsStored(serial), stored);
}

TEST_F(ReceiptQueryDb, TheReprintFillsOnlyAnOverlayFormOfTheSamplesThatAskIt)
{
    loginCashier(false);
    const QString serial = saveAtDesk({{kFee, QStringLiteral("100")}}, QStringLiteral("88"));
    ASSERT_FALSE(serial.isEmpty());
    execute("update tb_cw_skzd set fdn_sywj = 3.25 where fds_sklsh = ?", {serial});
    const QString pdf = workDir() + QStringLiteral("reprint.pdf");
    printTo(pdf);
    struct Case {
        const char *sample;
        int overlay;
        int lines;       // fdn_zd1
        int rows;        // of the print copy
        bool balances;   // sywj copied onto the blank lines
    };
    for (const Case &c : {Case{"收据2", 1, 6, 6, false}, Case{"收据2", 0, 6, 1, false}, Case{"收据2", 1, 1, 1, false},
                          Case{"收据示范", 1, 6, 1, false}, Case{"收据3", 1, 4, 4, true}}) {
        SCOPED_TRACE(std::string(c.sample) + " " + std::to_string(c.overlay) + " " + std::to_string(c.lines));
        useSample(QString::fromUtf8(c.sample), c.overlay);
        execute("update tb_gy_xtcsb set fdn_zd1 = ?", {c.lines});
        db().commit();
        w_cw_sjcx *q = openQuery();
        ASSERT_TRUE(q);
        refresh(q);
        responder.answer(1, QStringLiteral("你确定要重新打印该收据吗？"));
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
        processEvents();
        responder.clear();
        ASSERT_EQ(q->dw_6->rowCount(), c.rows);
        if (c.rows > 1) {
            EXPECT_EQ(q->dw_6->getItemString(c.rows, QStringLiteral("fds_ejfymc")), QString(c.rows, u' '));
            EXPECT_EQ(!q->dw_6->isItemNull(c.rows, QStringLiteral("tb_cw_skzd_fdn_sywj")), c.balances);
        }
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("物业管理费")));
        QFile::remove(pdf);
        q->forceClose();
        processEvents();
    }
}

// ---- the shipped detailed samples ----------------------------------------------------------------

// A sample shipped with its own layouts in the template library, in use on an overlay form of six
// lines, metered receipts on a receipt of their own: receipts saved from the desk through
// "收款收据" on that sample, then shown and reprinted from the query.
struct Shipped {
    const char *sample;
    const char *display;   // the layout the sample's row names
    int rows;                      // of dw_1 for the receipt of two lines and the one of one line
    int meteredRows;
};

void PrintTo(const Shipped &c, std::ostream *os) { *os << c.sample; }

class ShippedSampleQueryDb : public ReceiptQueryDb, public testing::WithParamInterface<Shipped> {
protected:
    void SetUp() override
    {
        ReceiptQueryDb::SetUp();
        execute("update tb_zl_rzdjb set fdn_jyje = 0.40 where fds_djbh = '001202401010001'");
        execute("update tb_gy_tdmc set fds_yzmc = ?, fdb_dylx = 1 where fds_tdbm = '01'", {QString::fromUtf8(GetParam().sample)});
        db().commit();
    }
    bool three() const { return std::string_view(GetParam().sample) == "收据3"; }
    // Collects at "财务收款" into the detailed receipt and saves it under the typed number ("收据3"
    // receiving `received` when given); its serial.
    QString saveDetailed(const QList<std::pair<QString, QString>> &pays, const QString &number, const QString &received = QString())
    {
        w_cw_skgl *w = reach();
        if (!w)
            return {};
        room(w, QStringLiteral("1-101"));
        for (const auto &[ysbm, typed] : pays)
            amount(w, ysbm, typed);
        QString serial;
        responder.onWindow(QStringLiteral("w_cw_sksj1"), [&](ui::Window *win) {
            auto *r = dynamic_cast<w_cw_sksj1 *>(win);
            ASSERT_TRUE(r);
            processEvents();
            setField(r->dw_2, QStringLiteral("fds_sjh"), number);
            setField(r->dw_2, QStringLiteral("fds_bz"), QStringLiteral("现金付讫"));
            if (!received.isEmpty())
                setField(r->dw_2, QStringLiteral("fdn_ssje"), received);
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        w->forceClose();
        processEvents();
        EXPECT_FALSE(serial.isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        responder.clear();
        return serial;
    }
    // A column down the rows of a view, as text (numbers at two places, "-" for none).
    static QStringList column(ui::DwControl *dw, const char *name, bool number = false)
    {
        QStringList out;
        const QString c = QString::fromLatin1(name);
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << (dw->isItemNull(r, c) ? QStringLiteral("-") : number ? dw->getItemNumber(r, c).toString(2) : dw->getItemString(r, c).trimmed());
        return out;
    }
};

TEST_P(ShippedSampleQueryDb, TheReceiptIsShownAndReprintedOnTheSamplesOwnLayouts)
{
    const Shipped &c = GetParam();
    loginCashier(false);
    // "收据3" brings in 0.40: 117.90 to receive, 110 received, 7.90 carried to the water receipt.
    const QString mixed = saveDetailed({{kFee, QStringLiteral("100")}, {kWater, QStringLiteral("17.5")}}, QStringLiteral("88"),
                                       three() ? QStringLiteral("110") : QString());
    const QString metered = saveDetailed({{kWater, QStringLiteral("200")}}, QStringLiteral("89"));
    ASSERT_FALSE(mixed.isEmpty());
    ASSERT_FALSE(metered.isEmpty());
    // Issued by another cashier: the reprint's blank lines carry who reprints.
    execute("update tb_cw_skzd set fds_czybm = '00000007'");
    db().commit();
    const QString pdf = workDir() + QStringLiteral("reprint.pdf");
    printTo(pdf);

    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->is_yzmc, QString::fromUtf8(c.sample));
    // The display layout carries the form's labels, the overlay print layouts none.
    EXPECT_EQ(q->dw_1->describe(QStringLiteral("t_title.text")), QStringLiteral("收款收据"));
    for (ui::DwControl *print : {q->dw_3, q->dw_6}) {
        EXPECT_EQ(print->describe(QStringLiteral("t_title.text")), QStringLiteral("!"));
        EXPECT_EQ(print->describe(QStringLiteral("hs.type")), QStringLiteral("compute"));
    }
    EXPECT_TRUE(q->dw_3->isHidden());
    const bool grouped = std::string_view(c.sample) == "收据1";
    EXPECT_EQ(q->dw_1->printPreview(), !grouped);
    // Before a receipt is chosen "收据1" shows its form's fixed rows, the itemised ones nothing.
    EXPECT_EQ(q->dw_1->rowCount(), grouped ? c.rows : 0);
    if (grouped) {
        EXPECT_EQ(column(q->dw_1, "fdn_mxje", true), QStringList(c.rows, QStringLiteral("-")));
    }

    refresh(q);
    ASSERT_EQ(q->dw_5->rowCount(), 2);
    const QString y = year();
    const auto show = [q](int row) {
        q->dw_5->setRow(row);
        processEvents();
    };
    show(rowOfSerial(q, mixed));
    ASSERT_EQ(q->dw_1->rowCount(), c.rows);
    EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), y + QStringLiteral("-0000088"));
    EXPECT_EQ(q->dw_1->getItemString(c.rows, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
    if (grouped) {
        EXPECT_EQ(column(q->dw_1, "tb_zl_ejfyb_fds_ejfymc"),
                  (QStringList{QStringLiteral("物业管理费"), QStringLiteral("租金"), QStringLiteral("水"), QStringLiteral("电"),
                               QStringLiteral("气"), QStringLiteral("滞纳金"), QStringLiteral("其它")}));
        EXPECT_EQ(column(q->dw_1, "fdn_mxje", true), (QStringList{QStringLiteral("100.00"), QStringLiteral("-"), QStringLiteral("17.50"),
                                                                 QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                                                 QStringLiteral("-")}));
        EXPECT_EQ(column(q->dw_1, "tb_cw_cbjlb_fdn_byds", true).value(2), QStringLiteral("140.00"));
    } else {
        // The itemised receipt as retrieved: no blank lines.
        EXPECT_EQ(column(q->dw_1, "fds_ejfymc"), (QStringList{QStringLiteral("物业管理费"), QStringLiteral("水")}));
        EXPECT_EQ(column(q->dw_1, "fdn_mxje", true), (QStringList{QStringLiteral("100.00"), QStringLiteral("17.50")}));
        EXPECT_EQ(column(q->dw_1, "fdn_byds", true), (QStringList{QStringLiteral("-"), QStringLiteral("140.00")}));
        EXPECT_EQ(column(q->dw_1, "tb_cw_skzd_fdn_sywj", true).value(0), three() ? QStringLiteral("0.40") : QStringLiteral("0.00"));
        EXPECT_EQ(column(q->dw_1, "tb_cw_skzd_fdn_bywj", true).value(0), three() ? QStringLiteral("7.90") : QStringLiteral("0.00"));
    }
    // A receipt of metered fees only stays on the sample's own display: template "02" is for the others.
    show(rowOfSerial(q, metered));
    EXPECT_FALSE(q->dw_1->isHidden());
    EXPECT_TRUE(q->dw_3->isHidden());
    ASSERT_EQ(q->dw_1->rowCount(), c.meteredRows);
    EXPECT_EQ(q->dw_1->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), y + QStringLiteral("-0000089"));
    EXPECT_EQ(column(q->dw_1, "fdn_mxje", true).value(grouped ? 2 : 0), QStringLiteral("200.00"));
    if (three()) {
        EXPECT_EQ(column(q->dw_1, "tb_cw_skzd_fdn_sywj", true).value(0), QStringLiteral("7.90"));
    }

    // The reprint of the mixed receipt: "收据1" prints its rows as retrieved; the itemised ones
    // get blank lines 3 to 6 carrying the reprinting cashier, the remark and the amount received
    // ("收据3" its balances too).
    show(rowOfSerial(q, mixed));
    const QString received = three() ? QStringLiteral("110.00") : QStringLiteral("117.50");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QFile::remove(pdf);
        responder.answer(1, QStringLiteral("你确定要重新打印该收据吗？"));
        ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("你确定要重新打印该收据吗？")});
        responder.clear();
        ASSERT_EQ(q->dw_6->rowCount(), grouped ? c.rows : 6);
        EXPECT_EQ(q->dw_6->getItemString(1, QStringLiteral("fds_czybm")).trimmed(), QStringLiteral("00000007"));
        for (int n = 3; !grouped && n <= 6; ++n) {
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_ejfymc")), QString(n, u' ')) << n;
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_czybm")), QStringLiteral("00000009")) << n;
            EXPECT_EQ(q->dw_6->getItemString(n, QStringLiteral("fds_bz")).trimmed(), QStringLiteral("现金付讫")) << n;
            EXPECT_EQ(q->dw_6->getItemNumber(n, QStringLiteral("tb_cw_skzd_fdn_ssje")).toString(2), received) << n;
            EXPECT_EQ(column(q->dw_6, "tb_cw_skzd_fdn_sywj", true).value(n - 1), three() ? QStringLiteral("0.40") : QStringLiteral("-")) << n;
            EXPECT_EQ(column(q->dw_6, "tb_cw_skzd_fdn_bywj", true).value(n - 1), three() ? QStringLiteral("7.90") : QStringLiteral("-")) << n;
        }
        const QString text = pdfText(pdf);
        QStringList want = {y + QStringLiteral("-0000088"), QStringLiteral("1-101"), QStringLiteral("王五"), QStringLiteral("物业管理费"),
                            QStringLiteral("100.00"), QStringLiteral("17.50"), received, f_xxzdx(Decimal::fromString(received))};
        if (three())
            want << QStringLiteral("0.40") << QStringLiteral("7.90");
        for (const QString &s : want)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    if (three()) {
        EXPECT_FALSE(shot(q, QStringLiteral("w_cw_sjcx_shipped.png")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSampleQueryDb,
                         testing::Values(Shipped{"收据1", "d_cw_sksj1", 7, 7}, Shipped{"收据2", "d_cw_sksj2", 2, 1}, Shipped{"收据3", "d_cw_sksj3", 2, 1}),
                         [](const auto &i) { return std::string(i.param.display); });

} // namespace

// ---- a payer tied to two rooms -------------------------------------------------------------------

namespace {

// The printed text as lines, blanks run together, empty lines left out; "%Y" and "%D" in what a
// test expects stand for the year and the day of the receipt.
QStringList printedLines(const QString &pdf)
{
    return textLines(pdfText(pdf));
}

// 王五's account is tied to 1-101 and 1-102, so the payer-account view holds it twice. The receipt
// of 1-101 on each shipped detailed sample, on its display and its overlay layout, is printed when
// saved, shown in the query and reprinted there: each line once, the total once.
struct TwoRooms {
    const char *name;
    const char *sample;
    int overlay;
    QStringList printed;
    QStringList shown;   // the display's amounts down its rows ("-" none)
};

void PrintTo(const TwoRooms &c, std::ostream *os) { *os << c.name; }

class TwoRoomPayerDb : public ReceiptQueryDb, public testing::WithParamInterface<TwoRooms> {
protected:
    void SetUp() override
    {
        ReceiptQueryDb::SetUp();
        payerOnTwoRooms();
        execute("update tb_zl_khdab set fds_lxdh = '13912345678' where fds_khbm = 'KH00100001'");
        execute("update tb_gy_tdmc set fds_yzmc = ?, fdb_dylx = ? where fds_tdbm = '01'",
                {QString::fromUtf8(GetParam().sample), GetParam().overlay});
        db().commit();
    }
    // Collects 100.00 and 17.50 at "财务收款" into "收款收据", saves under 88 and prints; its serial.
    QString collectAndPrint()
    {
        w_cw_skgl *w = reach();
        if (!w)
            return {};
        room(w, QStringLiteral("1-101"));
        amount(w, kFee, QStringLiteral("100"));
        amount(w, kWater, QStringLiteral("17.5"));
        QString serial;
        responder.onWindow(QStringLiteral("w_cw_sksj1"), [&](ui::Window *win) {
            auto *r = dynamic_cast<w_cw_sksj1 *>(win);
            ASSERT_TRUE(r);
            processEvents();
            setField(r->dw_2, QStringLiteral("fds_sjh"), QStringLiteral("88"));
            responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
            processEvents();
            serial = r->dw_2->getItemString(1, QStringLiteral("fds_sklsh"));
            EXPECT_TRUE(click(r, QStringLiteral("cb_3")));
            processEvents();
            EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
        });
        EXPECT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        w->forceClose();
        processEvents();
        EXPECT_TRUE(responder.messages().size() == 1) << responder.messageTexts().join(u'|').toStdString();
        responder.clear();
        return serial;
    }
    QStringList expected()
    {
        const QDate day = reader().serverNow().date();
        QStringList out;
        for (const QString &l : GetParam().printed)
            out << QString(l).replace(QStringLiteral("%Y"), QString::number(day.year())).replace(QStringLiteral("%D"), day.toString(Qt::ISODate));
        return out;
    }
};

TEST_P(TwoRoomPayerDb, EachLineAndTheTotalArePrintedShownAndReprintedOnce)
{
    const TwoRooms &c = GetParam();
    loginCashier(false);
    const QString pdf = workDir() + QStringLiteral("receipt.pdf");
    printTo(pdf);
    ASSERT_FALSE(collectAndPrint().isEmpty());
    EXPECT_EQ(printedLines(pdf).join(u'\n').toStdString(), expected().join(u'\n').toStdString());
    const QString kept = QDir(outputDir()).filePath(QStringLiteral("two_room_%1_%2.pdf").arg(QLatin1String(c.name)).arg(int(db().dbms())));
    QFile::remove(kept);
    QFile::copy(pdf, kept);

    QFile::remove(pdf);
    w_cw_sjcx *q = openQuery();
    ASSERT_TRUE(q);
    refresh(q);
    ASSERT_EQ(q->dw_5->rowCount(), 1);
    q->dw_5->setRow(1);
    processEvents();
    QStringList shown;
    for (int r = 1; r <= q->dw_1->rowCount(); ++r)
        shown << (q->dw_1->isItemNull(r, QStringLiteral("fdn_mxje")) ? QStringLiteral("-")
                                                                    : q->dw_1->getItemNumber(r, QStringLiteral("fdn_mxje")).toString(2));
    EXPECT_EQ(shown, c.shown);
    responder.answer(1, QStringLiteral("你确定要重新打印该收据吗？"));
    ASSERT_TRUE(chooseMenu(q, QStringLiteral("m_operation_print")));
    processEvents();
    EXPECT_EQ(printedLines(pdf).join(u'\n').toStdString(), expected().join(u'\n').toStdString());
}

const QStringList kGroupedRows = {QStringLiteral("租金"), QStringLiteral("水 100 140 3 87 17.50"), QStringLiteral("电"), QStringLiteral("气"),
                                  QStringLiteral("滞纳金"), QStringLiteral("其它")};
const QStringList kGroupedShown = {QStringLiteral("100.00"), QStringLiteral("-"), QStringLiteral("17.50"), QStringLiteral("-"),
                                   QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
const QStringList kItemisedShown = {QStringLiteral("100.00"), QStringLiteral("17.50")};
const QStringList kFiller(4, QStringLiteral("0 0 0 0 0.00"));

INSTANTIATE_TEST_SUITE_P(
    Samples, TwoRoomPayerDb,
    testing::Values(
        TwoRooms{"grouped_shown", "收据1", 0,
                 QStringList{"收款收据", "房号: 1-101 交款人: 王五 收据号: %Y-0000088", "日期: %D 电话: 13912345678",
                             "收费项目 上次读数 本次读数 公摊 用量 金额", "物业管理费 100.00"}
                     + kGroupedRows
                     + QStringList{"合计金额: 壹佰壹拾柒元伍角 117.50", "实收金额: 117.50 壹佰壹拾柒元伍角", "备注: 谢谢惠顾 结算方式: 现金 收款人: 李四"},
                 kGroupedShown},
        TwoRooms{"grouped_overlay", "收据1", 1,
                 QStringList{"1-101 王五 %Y-0000088", "%D 13912345678", "物业管理费 100.00"} + kGroupedRows
                     + QStringList{"壹佰壹拾柒元伍角 117.50", "117.50 壹佰壹拾柒元伍角", "谢谢惠顾 现金 李四"},
                 kGroupedShown},
        TwoRooms{"itemised_shown", "收据2", 0,
                 {"收款收据", "房号: 1-101 交款人: 王五 收据号: %Y-0000088", "日期: %D 电话: 13912345678",
                  "收费项目 月份 起始日期 结束日期 上次读数 本次读数 公摊 用量 单位 金额", "物业管理费 202312 元 100.00",
                  "水 202401 100 140 3 87 立方米 17.50", "合计金额: 壹佰壹拾柒元伍角 117.50", "实收金额: 117.50 壹佰壹拾柒元伍角",
                  "备注: 结算方式: 现金 收款人: 李四"},
                 kItemisedShown},
        TwoRooms{"itemised_overlay", "收据2", 1,
                 QStringList{"1-101 王五 %Y-0000088", "%D 13912345678", "物业管理费 202312 元 100.00", "水 202401 100 140 3 87 立方米 17.50"}
                     + kFiller + QStringList{"壹佰壹拾柒元伍角 117.50", "117.50 壹佰壹拾柒元伍角", "现金 李四"},
                 kItemisedShown},
        TwoRooms{"carried_shown", "收据3", 0,
                 {"收款收据", "房号: 1-101 交款人: 王五 收据号: %Y-0000088", "日期: %D 电话: 13912345678",
                  "收费项目 月份 起始日期 结束日期 上次读数 本次读数 公摊 用量 单位 金额", "物业管理费 202312 元 100.00",
                  "水 202401 100 140 3 87 立方米 17.50", "合计金额: 壹佰壹拾柒元伍角 117.50", "实收金额: 117.50 壹佰壹拾柒元伍角",
                  "上次未缴: 0.00 本次未缴: 0.00", "备注: 结算方式: 现金 收款人: 李四"},
                 kItemisedShown},
        TwoRooms{"carried_overlay", "收据3", 1,
                 QStringList{"1-101 王五 %Y-0000088", "%D 13912345678", "物业管理费 202312 元 100.00", "水 202401 100 140 3 87 立方米 17.50"}
                     + kFiller + QStringList{"壹佰壹拾柒元伍角 117.50", "117.50 壹佰壹拾柒元伍角", "0.00 0.00", "现金 李四"},
                 kItemisedShown}),
    [](const testing::TestParamInfo<TwoRooms> &i) { return std::string(i.param.name); });

// Cash rounding on paper: with collections kept to the jiao, lines of 119.95 are collected as
// 120.00. Every shipped sample prints the lines' total in figures and capitals, the amount
// collected beside it, the settlement way (a receipt starts at 现金) and the cashier's name.
struct Paper {
    const char *name;
    const char *sample;
    int overlay;
    const char *window;
    bool metered;           // the water alone, on template "02"
    QStringList summary;    // the receipt's last lines as printed
};

void PrintTo(const Paper &c, std::ostream *os) { *os << c.name; }

class ReceiptPaperDb : public ReceiptQueryDb, public testing::WithParamInterface<Paper> {
protected:
    void SetUp() override
    {
        ReceiptQueryDb::SetUp();
        const Paper &c = GetParam();
        execute("update tb_gy_tdmc set fds_yzmc = ?, fdb_dylx = ? where fds_tdbm = '01'", {QString::fromUtf8(c.sample), c.overlay});
        execute("update tb_gy_tdmc set fdb_dylx = ? where fds_tdbm = '02'", {c.overlay});
        execute("update tb_gy_xtcsb set fdn_skjs = 1, fdn_zd2 = ?", {c.metered ? 1 : 0});
        db().commit();
    }
};

TEST_P(ReceiptPaperDb, TheReceiptPrintsTotalCollectedCapitalsSettlementAndCashier)
{
    const Paper &c = GetParam();
    loginCashier(false);
    const QString pdf = workDir() + QStringLiteral("receipt.pdf");
    printTo(pdf);
    w_cw_skgl *w = reach();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    if (c.metered) {
        amount(w, kWater, QStringLiteral("119.95"));
    } else {
        amount(w, kFee, QStringLiteral("100"));
        amount(w, kWater, QStringLiteral("19.95"));
    }
    bool ran = false;
    responder.onWindow(QString::fromLatin1(c.window), [&](ui::Window *r) {
        ran = true;
        processEvents();
        auto *dw_2 = control<ui::DwControl>(r, QStringLiteral("dw_2"));
        EXPECT_EQ(dw_2->getItemString(1, QStringLiteral("fds_jsfs")).trimmed(), QStringLiteral("020002"));
        EXPECT_EQ(cellText(r, QStringLiteral("dw_2"), 1, QStringLiteral("fds_jsfs")), QStringLiteral("现金"));
        EXPECT_EQ(dw_2->getItemNumber(1, QStringLiteral("fdn_ssje")).toString(2), QStringLiteral("120.00"));
        setField(dw_2, QStringLiteral("fds_sjh"), QStringLiteral("77"));
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
        EXPECT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_TRUE(click(r, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    processEvents();
    ASSERT_TRUE(ran);
    QVariantList stored;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fdn_fkje, fdn_ssje, fds_jsfs from tb_cw_skzd"), {}, stored), 0);
    EXPECT_EQ(Decimal::fromVariant(stored.value(0))->toString(2), QStringLiteral("119.95"));
    EXPECT_EQ(Decimal::fromVariant(stored.value(1))->toString(2), QStringLiteral("120.00"));
    EXPECT_EQ(stored.value(2).toString().trimmed(), QStringLiteral("020002"));
    const QStringList printed = printedLines(pdf);
    EXPECT_EQ(printed.mid(printed.size() - c.summary.size()).join(u'\n').toStdString(), c.summary.join(u'\n').toStdString());
}

const QString kTotal = QStringLiteral("合计金额: 壹佰壹拾玖元玖角伍分 119.95"), kCollected = QStringLiteral("实收金额: 120.00 壹佰贰拾元整");
const QString kTotalFigures = QStringLiteral("壹佰壹拾玖元玖角伍分 119.95"), kCollectedFigures = QStringLiteral("120.00 壹佰贰拾元整");
const QStringList kShownFoot = {kTotal, kCollected, QStringLiteral("备注: 结算方式: 现金 收款人: 李四")};
const QStringList kOverlayFoot = {kTotalFigures, kCollectedFigures, QStringLiteral("现金 李四")};

INSTANTIATE_TEST_SUITE_P(
    Samples, ReceiptPaperDb,
    testing::Values(Paper{"demonstration_shown", "收据示范", 0, "w_cw_sksj", false, kShownFoot},
                    Paper{"demonstration_overlay", "收据示范", 1, "w_cw_sksj", false, kOverlayFoot},
                    Paper{"metered_shown", "收据示范", 0, "w_cw_sksj", true, kShownFoot},
                    Paper{"metered_overlay", "收据示范", 1, "w_cw_sksj", true, kOverlayFoot},
                    Paper{"grouped_shown", "收据1", 0, "w_cw_sksj1", false,
                          {kTotal, kCollected, QStringLiteral("备注: 谢谢惠顾 结算方式: 现金 收款人: 李四")}},
                    Paper{"grouped_overlay", "收据1", 1, "w_cw_sksj1", false,
                          {kTotalFigures, kCollectedFigures, QStringLiteral("谢谢惠顾 现金 李四")}},
                    Paper{"itemised_shown", "收据2", 0, "w_cw_sksj1", false, kShownFoot},
                    Paper{"itemised_overlay", "收据2", 1, "w_cw_sksj1", false, kOverlayFoot},
                    Paper{"carried_shown", "收据3", 0, "w_cw_sksj1", false,
                          {kTotal, kCollected, QStringLiteral("上次未缴: 0.00 本次未缴: -0.05"), QStringLiteral("备注: 结算方式: 现金 收款人: 李四")}},
                    Paper{"carried_overlay", "收据3", 1, "w_cw_sksj1", false,
                          {kTotalFigures, kCollectedFigures, QStringLiteral("0.00 -0.05"), QStringLiteral("现金 李四")}}),
    [](const testing::TestParamInfo<Paper> &i) { return std::string(i.param.name); });

} // namespace
