// The collection desk's pages 2 to 4 (prepaid money, standing deposits, the income query with
// its months), the refund popup of the deposit and query lists, the receivables grid's double
// click, header sort and amount receivable written at once, and the late-fee and collect-all
// switches, all from "财务收款".
#include "finlib/DeskFixture.h"

#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAccount = QStringLiteral("00100001");

class DeskPagesDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        // 王五's receipts on 1-101: a deposit, a prepayment over Jan to Mar and a line paying a receivable;
        // a deposit refunded (its receipt and the refund under one number); a void deposit; December's
        // prepayment; 赵六's deposit. A carry-over of 10 and a reduction of 30 as income records.
        receipt("001202401050001", "2024-0000001", "0", kAccount, "202401", "2024-01-05");
        line("001202401050001", 1, "001003001", "500.00");
        line("001202401050001", 2, "001001004", "120.00", nullptr, "2024-01-01", "2024-03-31");
        line("001202401050001", 3, "001001004", "30.00", "0012024010100001");
        receipt("001202401050002", "2024-0000002", "0", kAccount, "202401", "2024-01-05");
        line("001202401050002", 1, "001003001", "300.00");
        receipt("001202401060001", "2024-0000002", "1", kAccount, "202401", "2024-01-06");
        line("001202401060001", 1, "001003001", "-300.00");
        receipt("001202401050003", "2024-0000003", "2", kAccount, "202401", "2024-01-05");
        line("001202401050003", 1, "001003001", "200.00");
        receipt("001202312200001", "2023-0000009", "0", kAccount, "202312", "2023-12-20");
        line("001202312200001", 1, "001001004", "45.00", nullptr, "2023-12-01", "2023-12-01");
        receipt("001202401050004", "2024-0000004", "0", QStringLiteral("00100002"), "202401", "2024-01-05");
        line("001202401050004", 1, "001003001", "900.00");
        execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje, fds_ysyf, fds_yf, fds_zhbm, fds_fcbm, fdd_srrq) values "
                "('0012024010600001', '0012024010100001', '001001004', '帐户结转', 10, '202312', '202401', '00100001', '001001001001', "
                "'2024-01-06 00:00:00'), "
                "('0012024010600002', '0012024010100001', '001001004', '减免', 30, '202312', '202401', '00100001', '001001001001', "
                "'2024-01-06 00:00:00')");
        db().commit();
    }
    void receipt(const char *serial, const char *number, const char *state, const QString &account, const char *month, const char *day)
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fds_sjzt, fdd_sfrq, fds_yf, fds_xmbm) "
                "values (?, ?, ?, ?, '王五', '1-101', ?, ?, ?, '001001')",
                {QString::fromLatin1(serial), QString::fromLatin1(number), account, kRoom, QString::fromLatin1(state),
                 QDateTime(QDate::fromString(QString::fromLatin1(day), Qt::ISODate), QTime(0, 0)), QString::fromLatin1(month)});
    }
    void line(const char *serial, int n, const char *item, const char *amount, const char *receivable = nullptr,
              const char *from = nullptr, const char *to = nullptr)
    {
        auto day = [](const char *d) {
            return d ? QVariant(QDateTime(QDate::fromString(QString::fromLatin1(d), Qt::ISODate), QTime(0, 0))) : QVariant();
        };
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ysyf, fdd_ksrq, fdd_jsrq) "
                "values (?, ?, ?, ?, ?, ?, ?, ?)",
                {QString::fromLatin1(serial) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), QString::fromLatin1(serial),
                 QString::fromLatin1(item), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount))),
                 receivable ? QVariant(QString::fromLatin1(receivable)) : QVariant(), receivable ? QVariant(QStringLiteral("202312")) : QVariant(),
                 day(from), day(to)});
    }
    static void page(w_cw_skgl *w, int n)
    {
        w->tab_1->selectTab(n);
        processEvents();
    }
    static QString fee(ui::DwControl *dw, int row)
    {
        return dw->describe(QStringLiteral("Evaluate('LookUpDisplay(fds_ejfybm)', %1)").arg(row));
    }
    static QString money(ui::DwControl *dw, int row, const char *column)
    {
        return dw->getItemNumber(row, QString::fromLatin1(column)).toString(2);
    }
    // The text colour of a row's fee name as its layout gives it.
    static QString feeColour(ui::DwControl *dw, int row)
    {
        QString e = dw->describe(QStringLiteral("fds_ejfybm.color"));
        e = e.mid(e.indexOf(QLatin1String("~t")) + 2);
        if (e.endsWith(QLatin1Char('"')))
            e.chop(1);
        return dw->describe(QStringLiteral("Evaluate(\"%1\", %2)").arg(e).arg(row));
    }
    // Deposits as listed: "number amount".
    static QStringList deposits(w_cw_skgl *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_3->rowCount(); ++r)
            out << w->dw_3->getItemString(r, QStringLiteral("fds_sjh")).trimmed() + QLatin1Char(' ') + money(w->dw_3, r, "fdn_mxje");
        out.sort();
        return out;
    }
    // The query list: "type|receipt|amount|receivable month|month booked|colour".
    static QStringList income(w_cw_skgl *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_7->rowCount(); ++r)
            out << QStringList{w->dw_7->getItemString(r, QStringLiteral("fds_srlx")).trimmed(),
                               w->dw_7->getItemString(r, QStringLiteral("fds_sjh")).trimmed(), money(w->dw_7, r, "fdn_mxje"),
                               w->dw_7->getItemString(r, QStringLiteral("fds_ysyf")).trimmed(),
                               w->dw_7->getItemString(r, QStringLiteral("fds_yf")).trimmed(), feeColour(w->dw_7, r)}
                       .join(QLatin1Char('|'));
        out.sort();
        return out;
    }
    static void doubleClick(ui::DwControl *dw, int row)
    {
        if (QApplication::activeWindow() != dw->window())
            QApplication::setActiveWindow(dw->window());
        QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, cellAt(dw, row, "fds_yf"));
        processEvents();
    }
    static void clickHeader(ui::DwControl *dw, const char *object)
    {
        const dw::DwObject *o = dw->dataStore()->layout().findObject(QString::fromLatin1(object));
        ASSERT_NE(o, nullptr) << object;
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->painter().objectRect(*o, 0).center() - QPoint(dw->horizontalScrollBar()->value(), 0));
        processEvents();
    }
    // The next opening of the refund window is run by `script`.
    void refundWindow(std::function<void(ui::Window *)> script)
    {
        responder.onWindow(QStringLiteral("w_cw_tf"), std::move(script));
    }
};

TEST_F(DeskPagesDb, PrepaidMoneyAndStandingDepositsOfTheRoomsAccount)
{
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    page(w, 2);
    EXPECT_EQ(w->idw_dw, w->dw_2);
    EXPECT_TRUE(w->cb_3->isEnabled());
    EXPECT_FALSE(w->cb_6->isEnabled());
    // Only the prepayment: deposits, receivables paid and 赵六's money are none of it.
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("001001004"));
    EXPECT_EQ(fee(w->dw_2, 1), stored("select fds_ejfymc from tb_zl_ejfyb where fds_ejfybm = '001001004'").trimmed());
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("Evaluate('LookUpDisplay(fds_zhbm)', 1)")), QStringLiteral("王五"));
    EXPECT_EQ(money(w->dw_2, 1, "fdn_ysje"), QStringLiteral("165.00"));
    EXPECT_EQ(money(w->dw_2, 1, "compute_2"), QStringLiteral("165.00"));

    page(w, 3);
    EXPECT_EQ(w->idw_dw, w->dw_3);
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_FALSE(w->cb_6->isEnabled());
    // The refunded deposit and its refund drop out; the void one stays.
    EXPECT_EQ(deposits(w), (QStringList{QStringLiteral("2024-0000001 500.00"), QStringLiteral("2024-0000003 200.00")}));
    EXPECT_EQ(money(w->dw_3, 1, "compute_2"), QStringLiteral("700.00"));
    // A click below the rows changes nothing; one on a row makes it current, the marker on it alone.
    w->dw_3->setRow(1);
    QTest::mouseClick(w->dw_3->viewport(), Qt::LeftButton, {}, QPoint(30, w->dw_3->viewport()->height() - 5));
    processEvents();
    EXPECT_EQ(w->dw_3->getRow(), 1);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_3"), 2, QStringLiteral("fds_sjh")));
    EXPECT_EQ(w->dw_3->describe(QStringLiteral("Evaluate('if(getrow()=currentrow(),rgb(0,0,0),f_getbackcolor())', 2)")), QStringLiteral("0"));
    EXPECT_NE(w->dw_3->describe(QStringLiteral("Evaluate('if(getrow()=currentrow(),rgb(0,0,0),f_getbackcolor())', 1)")), QStringLiteral("0"));
    // ... drawn in the list's own ground there, so it does not show.
    EXPECT_EQ(w->dw_3->describe(QStringLiteral("Evaluate('f_getbackcolor()', 1)")), w->dw_3->describe(QStringLiteral("datawindow.color")));

    // Back on page 1 both buttons come back; a project without a room empties pages 2 and 3.
    page(w, 1);
    EXPECT_TRUE(w->cb_3->isEnabled());
    EXPECT_TRUE(w->cb_6->isEnabled());
    project(w);
    page(w, 2);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    page(w, 3);
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_FALSE(w->cb_3->isEnabled());
    // Page 1 without a room is emptied and leaves the buttons as they were.
    page(w, 1);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->cb_3->isEnabled());
}

TEST_F(DeskPagesDb, TheQueryListsTheIncomeBookedBetweenTwoMonths)
{
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    page(w, 4);
    EXPECT_EQ(w->idw_dw, w->dw_7);
    EXPECT_FALSE(w->cb_3->isEnabled());
    EXPECT_FALSE(w->cb_6->isEnabled());
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024-01"));
    EXPECT_EQ(w->em_2->text(), QStringLiteral("2024-01"));
    // January: every receipt line and both income records; refunded and void receipts in red.
    const QStringList january = {
        QStringLiteral("减免||30.00|202312|202401|0"),
        QStringLiteral("帐户结转||10.00|202312|202401|0"),
        QStringLiteral("收款|2024-0000001|120.00||202401|0"),
        QStringLiteral("收款|2024-0000001|30.00|202312|202401|0"),
        QStringLiteral("收款|2024-0000001|500.00||202401|0"),
        QStringLiteral("收款|2024-0000002|-300.00||202401|255"),
        QStringLiteral("收款|2024-0000002|300.00||202401|0"),
        QStringLiteral("收款|2024-0000003|200.00||202401|255"),
    };
    EXPECT_EQ(income(w), january);
    EXPECT_EQ(money(w->dw_7, 1, "compute_2"), QStringLiteral("890.00"));
    // Each amount is shown as the total under it, at two places: "500.00", never "500" beside "-300.00".
    for (int r = 1; r <= w->dw_7->rowCount(); ++r)
        EXPECT_EQ(cellText(w, QStringLiteral("dw_7"), r, QStringLiteral("fdn_mxje")), money(w->dw_7, r, "fdn_mxje")) << r;
    // The period months: the start as year and month, the end in the default display.
    int row = 0;
    for (int r = 1; r <= w->dw_7->rowCount(); ++r)
        if (money(w->dw_7, r, "fdn_mxje") == QLatin1String("120.00"))
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_7"), row, QStringLiteral("fdd_ksrq")), QStringLiteral("2024-01"));
    EXPECT_TRUE(cellText(w, QStringLiteral("dw_7"), row, QStringLiteral("fdd_jsrq")).startsWith(QStringLiteral("2024-03-31")))
        << cellText(w, QStringLiteral("dw_7"), row, QStringLiteral("fdd_jsrq")).toStdString();

    // The cashier types December to January and goes through with Enter.
    w->em_1->setFocus();
    processEvents();
    w->em_1->selectAll();
    QTest::keyClicks(w->em_1, QStringLiteral("202312"));
    QTest::keyClick(w->em_1, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->em_2);
    QTest::keyClick(w->em_2, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->cb_5);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2023-12"));
    ASSERT_TRUE(click(w->tabpage_4, QStringLiteral("cb_5")));
    QStringList both = january;
    both << QStringLiteral("收款|2023-0000009|45.00||202312|0");
    both.sort();
    EXPECT_EQ(income(w), both);
    // A start after the end lists nothing and says nothing.
    w->em_1->setText(QStringLiteral("2024-02"));
    ASSERT_TRUE(click(w->tabpage_4, QStringLiteral("cb_5")));
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    // Choosing the page again puts the current month back.
    page(w, 1);
    page(w, 4);
    EXPECT_EQ(w->em_1->text(), QStringLiteral("2024-01"));
    EXPECT_EQ(income(w), january);
    // Without a room or project the query leaves the list alone.
    w->is_fds_xmbm.clear();
    w->is_fds_fcbm.clear();
    ASSERT_TRUE(click(w->tabpage_4, QStringLiteral("cb_5")));
    EXPECT_EQ(income(w), january);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(DeskPagesDb, TheRefundPopupHandsOnTheCurrentRowsReceipt)
{
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    page(w, 3);
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    // The popup offers "收据退费" alone.
    std::unique_ptr<ui::Menu> menu = w->refundMenu(w->dw_3);
    ASSERT_TRUE(menu);
    QStringList shown;
    for (ui::MenuItem *i : menu->item(QStringLiteral("m_a1"))->items())
        if (i->visible())
            shown << i->text() + (i->enabled() ? QString() : QStringLiteral(" (off)"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("收据退费")});

    const QString second = w->dw_3->getItemString(2, QStringLiteral("fds_sjh")).trimmed();
    int reloads = 0;
    w->dw_3->on(QStringLiteral("retrieveend"), [&reloads] { ++reloads; });

    // Dismissed: nothing opens.
    responder.answerPopup(QString());
    rightClick(w->dw_3, 1);
    EXPECT_EQ(reloads, 0);
    // Closed without a refund: not reloaded.
    refundWindow([](ui::Window *tf) { tf->closeWithReturn(QString()); });
    responder.answerPopup(QStringLiteral("m_edit"));
    rightClick(w->dw_3, 1);
    EXPECT_EQ(reloads, 0);
    // Left-click the second row, right-click the first: the second's receipt is refunded, the page reloaded.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_3"), 2, QStringLiteral("fds_sjh")));
    auto got = std::make_shared<QString>();
    refundWindow([this, got](ui::Window *tf) {
        *got = message().StringParm;
        auto other = secondConnection();
        EXPECT_EQ(other->execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_zhbm, fds_sjzt, fds_xmbm) "
                                                "values ('001202401070001', ?, ?, ?, '1', '001001')"),
                                 {*got, kRoom, kAccount}),
                  0);
        tf->closeWithReturn(QStringLiteral("确定"));
    });
    responder.answerPopup(QStringLiteral("m_edit"));
    rightClick(w->dw_3, 1);
    EXPECT_EQ(*got, second);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(w->dw_3->rowCount(), 1);
    EXPECT_NE(w->dw_3->getItemString(1, QStringLiteral("fds_sjh")).trimmed(), second);

    // The query list: an income record has no receipt, the window opens empty.
    page(w, 4);
    int record = 0;
    for (int r = 1; r <= w->dw_7->rowCount(); ++r)
        if (w->dw_7->getItemString(r, QStringLiteral("fds_srlx")).trimmed() == u"减免")
            record = r;
    ASSERT_GT(record, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_7"), record, QStringLiteral("fdn_mxje")));
    *got = QStringLiteral("<not opened>");
    refundWindow([got](ui::Window *tf) {
        *got = message().StringParm;
        tf->closeWithReturn(QString());
    });
    responder.answerPopup(QStringLiteral("m_edit"));
    rightClick(w->dw_7, record);
    EXPECT_EQ(*got, QString());

    // An empty list: the item is there but off; page 2 has no popup.
    w->dw_3->reset();
    menu = w->refundMenu(w->dw_3);
    EXPECT_FALSE(menu->item(QStringLiteral("m_a1"))->find(QStringLiteral("m_edit"))->enabled());
    page(w, 2);
    rightClick(w->dw_2, 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DeskPagesDb, TheHandInOpensFromAnyPage)
{
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    for (int p : {1, 4}) {
        SCOPED_TRACE(p);
        page(w, p);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        processEvents();
        ui::Window *handIn = ui::findOpenWindow(QStringLiteral("w_cw_jkcl"));
        ASSERT_TRUE(handIn);
        EXPECT_EQ(handIn->title(), QStringLiteral("出纳扎帐"));
        handIn->close();
        processEvents();
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_TRUE(ui::isValid(w));
}

// 王五's two rows on page 1: 202312 owes 100 less 30 received, 10 carried over and 30 reduced = 30 (row
// "01"), 202401's metered 217.50 (row "02"), with late fees the cashier types in.
class DeskGridDb : public DeskPagesDb {
protected:
    w_cw_skgl *openWithFees() { return withFees(openDesk()); }
    // 1-101 loaded for 王五 on the desk, and the late fees typed.
    w_cw_skgl *withFees(w_cw_skgl *w)
    {
        if (!w)
            return nullptr;
        room(w, QStringLiteral("1-101"));
        w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), kAccount);
        w->tabChanged(0, 1);
        unmetered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100001"));
        metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
        EXPECT_GT(unmetered, 0);
        EXPECT_GT(metered, 0);
        if (unmetered < 1 || metered < 1)
            return nullptr;
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_zlj"), QStringLiteral("1.25")));
        EXPECT_TRUE(enterInCell(w, QStringLiteral("dw_1"), metered, QStringLiteral("fdn_zlj"), QStringLiteral("2.5")));
        return w;
    }
    static QString lateFeeText(w_cw_skgl *w) { return w->dw_1->objectProperty(QStringLiteral("zlj"), QStringLiteral("text")); }
    static QStringList paid(w_cw_skgl *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).right(2) + QLatin1Char(' ') + money(w->dw_1, r, "bcfkje");
        out.sort();
        return out;
    }
    int unmetered = 0;
    int metered = 0;
};

TEST_F(DeskGridDb, DoubleClickPaysARowInFullOrClearsIt)
{
    w_cw_skgl *w = openWithFees();
    ASSERT_TRUE(w);
    EXPECT_EQ(money(w->dw_1, unmetered, "fdn_sqje"), QStringLiteral("30.00"));
    doubleClick(w->dw_1, unmetered);
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 30.00"), QStringLiteral("02 0.00")}));
    doubleClick(w->dw_1, unmetered);
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 0.00"), QStringLiteral("02 0.00")}));
    // What a row owes goes in as it is: nothing, or a negative amount.
    for (const char *owed : {"0", "-12.5"}) {
        SCOPED_TRACE(owed);
        w->dw_1->setItem(metered, QStringLiteral("fdn_sqje"), Decimal::fromString(QString::fromLatin1(owed)));
        doubleClick(w->dw_1, metered);
        EXPECT_EQ(money(w->dw_1, metered, "bcfkje"), Decimal::fromString(QString::fromLatin1(owed)).toString(2));
        w->dw_1->setItem(metered, QStringLiteral("bcfkje"), Decimal(0));
    }
    // Outside the rows nothing happens.
    QTest::mouseDClick(w->dw_1->viewport(), Qt::LeftButton, {}, QPoint(30, w->dw_1->viewport()->height() - 5));
    processEvents();
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 0.00"), QStringLiteral("02 0.00")}));
}

TEST_F(DeskGridDb, AHeaderSortsTheRowsAndAReadOnlyFieldKeepsTheFocus)
{
    w_cw_skgl *w = openWithFees();
    ASSERT_TRUE(w);
    auto order = [w] {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).right(2);
        return out;
    };
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_yf")));
    clickHeader(w->dw_1, "fdn_sqje_t");
    EXPECT_EQ(order(), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    clickHeader(w->dw_1, "fdn_sqje_t");
    EXPECT_EQ(order(), (QStringList{QStringLiteral("02"), QStringLiteral("01")}));
    // The meter records follow the receivable now on the current row.
    EXPECT_EQ(w->dw_4->getItemString(1, QStringLiteral("fds_cbbm")).trimmed(),
              w->dw_1->getItemString(w->dw_1->getRow(), QStringLiteral("fds_cbbm")).trimmed());

    // In the amount paid now, the typed text is selected; a read-only field of another row makes
    // that row current and leaves the editor in the amount paid.
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("bcfkje")));
    processEvents();
    auto *line = qobject_cast<QLineEdit *>(w->dw_1->editor());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->selectedText(), line->text());
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), 2, QStringLiteral("fds_yf")));
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("bcfkje"));
    // The editor left open while the cashier was in the room search: a click into it and "50" is 50.
    w->sle_1->setFocus();
    processEvents();
    line = qobject_cast<QLineEdit *>(w->dw_1->editor());
    ASSERT_TRUE(line);
    ASSERT_FALSE(line->hasFocus());
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
    processEvents();
    QTest::keyClicks(line, QStringLiteral("50"));
    QTest::keyClick(line, Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(money(w->dw_1, 2, "bcfkje"), QStringLiteral("50.00"));
}

TEST_F(DeskGridDb, AnUnmeteredAmountReceivableIsStoredAtOnce)
{
    w_cw_skgl *w = openWithFees();
    ASSERT_TRUE(w);
    // Not before the edit command, and never on a metered row.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje")));
    EXPECT_NE(w->dw_1->getColumnName(), QStringLiteral("fdn_ysje"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fdn_ysje")));
    EXPECT_NE(w->dw_1->getColumnName(), QStringLiteral("fdn_ysje"));

    auto other = secondConnection();
    auto storedAmount = [&other] {
        return Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100001'")))
            ->toString(2);
    };
    // 100 with 70 settled becomes 80: 10 owed; typed to three places it is kept at two.
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje"), QStringLiteral("80.005")));
    EXPECT_EQ(storedAmount(), QStringLiteral("80.01"));
    EXPECT_EQ(money(w->dw_1, unmetered, "fdn_ysje"), QStringLiteral("80.01"));
    EXPECT_EQ(money(w->dw_1, unmetered, "fdn_sqje"), QStringLiteral("10.01"));
    EXPECT_EQ(money(w->dw_1, unmetered, "fdn_zlj"), QStringLiteral("1.25"));
    // Thousands grouped, as the control takes them, count as the number.
    for (const char *typed : {"0", "-15", "1,080"}) {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje"), QString::fromLatin1(typed)));
        EXPECT_EQ(storedAmount(), Decimal::fromString(QString::fromLatin1(typed).remove(u',')).toString(2));
    }
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje"), QStringLiteral("80")));
    // Letters are refused without a word; the cell keeps them and the cursor.
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje"), QStringLiteral("abc")));
    EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_ysje"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje")), QStringLiteral("abc"));
    w->dw_1->cancelEdit();
    EXPECT_EQ(storedAmount(), QStringLiteral("80.00"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();

    // A write the database refuses, and a receivable another workstation removed: "修改失败！",
    // the row keeps its amounts.
    if (testDbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(other->execute(QStringLiteral("create function refuse_ys() returns trigger as $$ begin raise exception 'refused'; end $$ "
                                                "language plpgsql")),
                  0);
        ASSERT_EQ(other->execute(QStringLiteral("create trigger refuse before update on tb_cw_ysmxb for each row execute function refuse_ys()")), 0);
    } else {
        ASSERT_EQ(other->execute(QStringLiteral("create trigger refuse before update on tb_cw_ysmxb begin select raise(abort, 'refused'); end")), 0);
    }
    for (const char *why : {"refused", "removed"}) {
        SCOPED_TRACE(why);
        if (QByteArray(why) == "removed") {
            ASSERT_EQ(other->execute(QStringLiteral("drop trigger refuse") + (testDbms() == Dbms::PostgreSQL ? QStringLiteral(" on tb_cw_ysmxb") : QString())), 0);
            // Paid in part, so only a writer past the ties (a download) removes it.
            ASSERT_EQ(other->begin(QStringLiteral("removed"), true), 0);
            ASSERT_EQ(other->tiesOff(), 0);
            ASSERT_EQ(other->execute(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = '0012024010100001'")), 0);
            ASSERT_EQ(other->commit(), 0);
        }
        responder.answer(1, QStringLiteral("修改失败！"));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("fdn_ysje"), QStringLiteral("55")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("fdn_ysje"));
        w->dw_1->cancelEdit();
        EXPECT_EQ(money(w->dw_1, unmetered, "fdn_ysje"), QStringLiteral("80.00"));
        EXPECT_EQ(money(w->dw_1, unmetered, "fdn_sqje"), QStringLiteral("10.00"));
    }
    EXPECT_EQ(other->selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm = '0012024010100001'")).toInt(), 0);
}

TEST_F(DeskGridDb, TheLateFeeAndCollectAllSwitches)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    // Created off; a room without receivables keeps them off.
    EXPECT_FALSE(w->cbx_1->isEnabled());
    EXPECT_FALSE(w->cbx_2->isEnabled());
    EXPECT_EQ(w->cbx_1->text(), QStringLiteral("滞纳金 "));
    room(w, QStringLiteral("1-103"));
    EXPECT_FALSE(w->cbx_1->isEnabled());
    ASSERT_TRUE(withFees(w));
    EXPECT_TRUE(w->cbx_1->isEnabled());
    EXPECT_TRUE(w->cbx_2->isEnabled());
    // Nothing paid yet: 0.00; a part payment brings its whole late fee.
    ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    EXPECT_EQ(lateFeeText(w), QStringLiteral("0.00"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), unmetered, QStringLiteral("bcfkje"), QStringLiteral("10")));
    ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    EXPECT_EQ(lateFeeText(w), QString());
    ASSERT_TRUE(click(w, QStringLiteral("cbx_1")));
    EXPECT_EQ(lateFeeText(w), QStringLiteral("1.25"));
    // "全收" pays every row what it owes; the late-fee total on show stays until asked again.
    ASSERT_TRUE(click(w, QStringLiteral("cbx_2")));
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 30.00"), QStringLiteral("02 217.50")}));
    EXPECT_EQ(lateFeeText(w), QStringLiteral("1.25"));
    // The collection takes the new total (the receipt window, without a book, closes at once).
    responder.answer(1, QStringLiteral("请先进行收据设置！"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(lateFeeText(w), QStringLiteral("3.75"));
    // Moving to another row unticks "全收" and keeps the amounts; unticking clears typed ones too.
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), unmetered == 1 ? 2 : 1, QStringLiteral("fds_yf")));
    EXPECT_FALSE(w->cbx_2->isChecked());
    EXPECT_TRUE(w->cbx_1->isChecked());
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 30.00"), QStringLiteral("02 217.50")}));
    ASSERT_TRUE(click(w, QStringLiteral("cbx_2")));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), metered, QStringLiteral("bcfkje"), QStringLiteral("5")));
    ASSERT_TRUE(click(w, QStringLiteral("cbx_2")));
    EXPECT_EQ(paid(w), (QStringList{QStringLiteral("01 0.00"), QStringLiteral("02 0.00")}));
    // The page reloaded: the text empties, the late-fee switch stays ticked; a room without rows unticks both.
    w->tabChanged(0, 1);
    EXPECT_EQ(lateFeeText(w), QString());
    EXPECT_TRUE(w->cbx_1->isChecked());
    EXPECT_TRUE(w->cbx_1->isEnabled());
    room(w, QStringLiteral("1-103"));
    EXPECT_FALSE(w->cbx_1->isChecked());
    EXPECT_FALSE(w->cbx_1->isEnabled());
    EXPECT_FALSE(w->cbx_2->isEnabled());
    // The meter records: a receivable without a reading shows one empty record.
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), kAccount);
    w->tabChanged(0, 1);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100001")),
                         QStringLiteral("fds_yf")));
    ASSERT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_TRUE(w->dw_4->isItemNull(1, QStringLiteral("fds_cbbm")));
}

} // namespace
