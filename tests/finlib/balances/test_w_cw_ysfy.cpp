// "费用选择" as the cashier reaches it from "财务收款": page "其它费用收取", "收款(&S)...". The fee list
// of each case and its narrowing line by line, the questions a fee choice asks, the start month
// proposed in the accounting month June 2010, the amount of the months typed, and the hand-over
// to the receipt window the template's sample names, saved and printed.
#include "finlib/DeskFixture.h"
#include "support/PdfText.h"

#include "finlib/receipts/w_cw_sksj.h"
#include "finlib/receipts/w_cw_sksj1.h"
#include "finlib/balances/w_cw_ysfy.h"
#include "fun/amounts/f_xxzdx.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"

#include <QComboBox>
#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

const QString kAccount = QStringLiteral("00100001");
const QString kManagement = QStringLiteral("001001004");   // 物业管理费, periodic: 55.50 a month on 1-101
const QString kWater = QStringLiteral("001002001");        // 水费, metered
const QString kDeposit = QStringLiteral("001003001");      // 押金, one-off

QString money(const QVariant &v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->toString(2) : QStringLiteral("null");
}

QString day(ui::DwControl *dw, int row, const char *column)
{
    const QString c = QString::fromLatin1(column);
    return dw->isItemNull(row, c) ? QStringLiteral("-") : dw->getItemDateTime(row, c).date().toString(Qt::ISODate);
}

// The desk of DeskDb in the accounting month June 2010, 王五's arrears of 物业管理费 settled, and
// 1-101 charged 55.50 a month for it.
class FeePickerDb : public DeskDb {
protected:
    void SetUp() override
    {
        DeskDb::SetUp();
        execute("update tb_cw_yjb set fds_yf = '201006'");
        execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values ('0012024010100003', '0012024010100001', '减免', 100)");
        execute("update tb_zl_fybzb set fdb_sffs = 0, fdn_qfje = 55.5 where fds_fybzbm = '00100100401'");
        execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values "
                "('001001001001001001004', '001001001001', '001001004', '00100100401', '00100001')");
        db().commit();
    }
    // The desk on "其它费用收取": 王五 on `number`, or no room at all (the project chosen).
    w_cw_skgl *openPage(const QString &number = QStringLiteral("1-101"))
    {
        w_cw_skgl *w = openDesk();
        if (!w)
            return nullptr;
        if (number.isEmpty()) {
            project(w);
        } else {
            room(w, number);
            w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), kAccount);
        }
        w->tab_1->selectTab(2);
        processEvents();
        return w;
    }
    // Presses "收款(&S)..." with the picker scripted.
    void pick(w_cw_skgl *w, std::function<void(w_cw_ysfy *)> script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_cw_ysfy"), [&opened, script](ui::Window *p) {
            opened = true;
            auto *y = dynamic_cast<w_cw_ysfy *>(p);
            ASSERT_TRUE(y);
            processEvents();
            script(y);
            if (ui::isValid(y) && y->isOpen())
                y->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        processEvents();
        EXPECT_TRUE(opened);
    }
    // The codes the form's fee column offers.
    static QStringList offered(w_cw_ysfy *y)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (y->dw_1->dataStore()->getChild(QStringLiteral("fds_ejfybm"), child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed();
        out.sort();
        return out;
    }
    // Each message expected is answered OK.
    void expect(const QStringList &said)
    {
        for (const QString &text : said)
            responder.answer(1, text);
    }
    // Chooses a fee by name in the current line's form as the cashier does, and leaves the field;
    // the messages it gave.
    QStringList choose(w_cw_ysfy *y, const QString &name)
    {
        const int before = int(responder.messageTexts().size());
        EXPECT_TRUE(focusCell(y, QStringLiteral("dw_1"), y->dw_1->getRow(), QStringLiteral("fds_ejfybm")));
        auto *combo = qobject_cast<QComboBox *>(y->dw_1->editor());
        EXPECT_TRUE(combo);
        if (!combo)
            return {};
        const int i = combo->findText(name);
        EXPECT_GE(i, 0) << name.toStdString();
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        QTest::keyClick(combo, Qt::Key_Tab);
        processEvents();
        return responder.messageTexts().mid(before);
    }
    // Types into a column of the current line and leaves it; the messages it gave.
    QStringList enter(w_cw_ysfy *y, const char *column, const QString &typed, const QStringList &said = {})
    {
        expect(said);
        const int before = int(responder.messageTexts().size());
        EXPECT_TRUE(enterInCell(y, QStringLiteral("dw_1"), y->dw_1->getRow(), QString::fromLatin1(column), typed));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    QStringList press(w_cw_ysfy *y, const char *button, const QStringList &said = {})
    {
        expect(said);
        const int before = int(responder.messageTexts().size());
        EXPECT_TRUE(click(y, QString::fromLatin1(button)));
        processEvents();
        return responder.messageTexts().mid(before);
    }
    static QString fee(w_cw_ysfy *y, int row) { return y->dw_1->getItemString(row, QStringLiteral("fds_ejfybm")).trimmed(); }
    static QString amount(w_cw_ysfy *y, int row) { return money(y->dw_1->getItem(row, QStringLiteral("fdn_fkje"))); }
    // Whether the current line's column takes typing, as its protection gives it.
    static bool editable(w_cw_ysfy *y, const char *column)
    {
        QString p = y->dw_1->describe(QString::fromLatin1(column) + QStringLiteral(".protect"));
        const qsizetype t = p.indexOf(QLatin1String("~t"));
        if (t >= 0) {
            p = p.mid(t + 2);
            if (p.endsWith(QLatin1Char('"')))
                p.chop(1);
            p = y->dw_1->describe(QStringLiteral("Evaluate(\"%1\", %2)").arg(p).arg(y->dw_1->getRow()));
        }
        return p.trimmed() == u"0";
    }
    void receipt(const char *serial, const char *number, const char *state, const char *end)
    {
        execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt, fds_yf, fds_xmbm) values (?, ?, ?, ?, ?, '201005', '001001')",
                {QString::fromLatin1(serial), QString::fromLatin1(number), kAccount, kRoom, QString::fromLatin1(state)});
        if (end)
            execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values (?, ?, ?, 55.5, ?, ?)",
                    {QString::fromLatin1(serial) + QStringLiteral("01"), QString::fromLatin1(serial), kManagement,
                     QDateTime(QDate(2010, 1, 1), QTime(0, 0)), QDateTime(QDate::fromString(QString::fromLatin1(end), Qt::ISODate), QTime(0, 0))});
    }
};

// ---- the fee list -------------------------------------------------------------------------------

struct ListCase {
    const char *name;
    const char *room;          // "": none chosen on the desk
    QStringList offered;       // sorted
    bool payerProtected;
    const char *number;        // the line's room number
    const char *payer;         // the line's payer
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class FeeListDb : public FeePickerDb, public testing::WithParamInterface<ListCase> {};

TEST_P(FeeListDb, TheCaseOfTheDeskGivesTheFeesThePayerAndOneEmptyLine)
{
    const ListCase &c = GetParam();
    w_cw_skgl *w = openPage(QString::fromUtf8(c.room));
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        EXPECT_EQ(y->title(), QStringLiteral("费用选择"));
        ASSERT_EQ(y->dw_1->rowCount(), 1);
        EXPECT_EQ(y->dw_2->rowCount(), 1);
        EXPECT_EQ(y->dw_1->describe(QStringLiteral("title.text")), QStringLiteral("收款记录"));
        for (const char *hidden : {"t_1", "t_4", "t_9", "fdd_sfrq", "fds_sjh", "fds_czybm"})
            EXPECT_EQ(y->dw_1->describe(QString::fromLatin1(hidden) + QStringLiteral(".visible")), QStringLiteral("0")) << hidden;
        EXPECT_EQ(offered(y), c.offered);
        EXPECT_EQ(editable(y, "fds_zhbm"), !c.payerProtected);
        EXPECT_EQ(y->dw_1->describe(QStringLiteral("fds_zhbm.dddw.name")).isEmpty(), !c.payerProtected);
        EXPECT_EQ(y->dw_1->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QString::fromUtf8(c.number));
        EXPECT_EQ(y->dw_1->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QString::fromUtf8(c.payer));
        // The month columns start protected.
        EXPECT_FALSE(editable(y, "fdd_ksyf"));
    });
}

QStringList everyLiveFee()
{
    return {QStringLiteral("001001004"), QStringLiteral("001001005"), QStringLiteral("001002001"), QStringLiteral("001002002"),
            QStringLiteral("001002003"), QStringLiteral("001003001"), QStringLiteral("001004001"), QStringLiteral("001005001"),
            QStringLiteral("009009008"), QStringLiteral("009009009")};
}

INSTANTIATE_TEST_SUITE_P(
    Picker, FeeListDb,
    testing::Values(ListCase{"room", "1-101", everyLiveFee(), true, "1-101", "00100001"},
                    ListCase{"no_room", "", {QStringLiteral("001003001"), QStringLiteral("009009008"), QStringLiteral("009009009")}, false, "", ""}),
    [](const testing::TestParamInfo<ListCase> &i) { return std::string(i.param.name); });

TEST_F(FeePickerDb, EachNewLineLeavesOutTheOtherLinesFeesAndTheLastOneLeftComesChosen)
{
    execute("update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = '009009009'");
    db().commit();
    w_cw_skgl *w = openPage(QString());
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        // Without a room the payer is typed, and every line follows it.
        EXPECT_TRUE(enter(y, "fds_zhbm", QStringLiteral("李四")).isEmpty());
        EXPECT_EQ(y->dw_1->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("李四"));
        EXPECT_TRUE(choose(y, QStringLiteral("押金")).isEmpty());
        EXPECT_EQ(amount(y, 1), QStringLiteral("0.00"));
        EXPECT_TRUE(enter(y, "fdn_fkje", QStringLiteral("300")).isEmpty());
        EXPECT_TRUE(press(y, "cb_3").isEmpty());
        ASSERT_EQ(y->dw_1->rowCount(), 2);
        EXPECT_EQ(y->dw_1->getRow(), 2);
        EXPECT_EQ(y->dw_2->getRow(), 2);
        EXPECT_EQ(y->dw_1->getItemString(2, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("李四"));
        // One live one-off fee is left: the line comes with it, but with no amount.
        EXPECT_EQ(offered(y), QStringList{QStringLiteral("009009008")});
        EXPECT_EQ(fee(y, 2), QStringLiteral("009009008"));
        EXPECT_EQ(press(y, "cb_1", {QStringLiteral("应收金额不能为空，请检查！")}), QStringList{QStringLiteral("应收金额不能为空，请检查！")});
        EXPECT_EQ(y->dw_1->getColumnName(), QStringLiteral("fdn_fkje"));
        // Back on the first line the list of the case is whole again.
        ASSERT_TRUE(clickRow(y, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_fkje")));
        EXPECT_EQ(y->dw_1->getRow(), 1);
        EXPECT_EQ(offered(y), (QStringList{QStringLiteral("001003001"), QStringLiteral("009009008")}));
        EXPECT_TRUE(enter(y, "fds_zhbm", QStringLiteral("张三")).isEmpty());
        EXPECT_EQ(y->dw_1->getItemString(2, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("张三"));
        // A third line offers neither.
        ASSERT_TRUE(clickRow(y, QStringLiteral("dw_2"), 2, QStringLiteral("fdn_fkje")));
        EXPECT_TRUE(enter(y, "fdn_fkje", QStringLiteral("20")).isEmpty());
        EXPECT_TRUE(press(y, "cb_3").isEmpty());
        EXPECT_TRUE(offered(y).isEmpty());
        EXPECT_EQ(press(y, "cb_1", {QStringLiteral("费用名称不能为空，请检查！")}), QStringList{QStringLiteral("费用名称不能为空，请检查！")});
        // Deleting the empty line leaves two; the list marks the line the form now shows, whose fee
        // it names. Nothing was handed over.
        EXPECT_TRUE(press(y, "cb_4").isEmpty());
        EXPECT_EQ(y->dw_2->rowCount(), 2);
        EXPECT_EQ(y->dw_2->getRow(), y->dw_1->getRow());
        EXPECT_EQ(cellText(y, QStringLiteral("dw_1"), y->dw_1->getRow(), QStringLiteral("fds_ejfybm")), QStringLiteral("本体维修基金"));
        EXPECT_EQ(y->dw_2->describe(QStringLiteral("Evaluate('compute_2', 1)")), QStringLiteral("320"));
        EXPECT_EQ(w->dw_6->rowCount(), 0);
    });
    EXPECT_EQ(w->dw_6->rowCount(), 0);
}

// ---- choosing a fee -----------------------------------------------------------------------------

struct ChoiceCase {
    const char *name;
    bool periodicFirst;        // the line holds 物业管理费 over 3 months, else 押金 of 300.00
    const char *chosen;        // the fee then chosen, by name
    bool arrears;              // 王五 owes on 物业管理费
    const char *question;      // asked; null: none
    int answer;                // 1 Yes, 2 No
    const char *fee;           // the line's fee afterwards
    bool monthsOpen;           // the month columns editable
    const char *start;         // "-": empty
    const char *amount;
};

void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class FeeChoiceDb : public FeePickerDb, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(FeeChoiceDb, AFeeChosenAsksWhatItMustAndSetsTheMonthsAndTheAmount)
{
    const ChoiceCase &c = GetParam();
    if (c.arrears) {
        execute("delete from tb_cw_srjlb where fds_srbm = '0012024010100003'");
        db().commit();
    }
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        if (c.periodicFirst) {
            EXPECT_TRUE(choose(y, QStringLiteral("物业管理费")).isEmpty());
            EXPECT_TRUE(enter(y, "fdd_jsyf", QStringLiteral("2010-08")).isEmpty());
            ASSERT_EQ(amount(y, 1), QStringLiteral("166.50"));
        } else {
            EXPECT_TRUE(choose(y, QStringLiteral("押金")).isEmpty());
            EXPECT_TRUE(enter(y, "fdn_fkje", QStringLiteral("300")).isEmpty());
        }
        if (c.question)
            responder.answer(c.answer, QString::fromUtf8(c.question));
        const QStringList said = choose(y, QString::fromUtf8(c.chosen));
        EXPECT_EQ(said, c.question ? QStringList{QString::fromUtf8(c.question)} : QStringList{}) << said.join(u'|').toStdString();
        EXPECT_EQ(fee(y, 1), QString::fromLatin1(c.fee));
        EXPECT_EQ(day(y->dw_1, 1, "fdd_ksyf"), QString::fromLatin1(c.start));
        EXPECT_EQ(amount(y, 1), QString::fromLatin1(c.amount));
        EXPECT_EQ(editable(y, "fdd_jsyf"), c.monthsOpen);
        // The month columns are set as a whole: a new line shows the same.
        EXPECT_TRUE(press(y, "cb_3").isEmpty());
        EXPECT_EQ(editable(y, "fdd_ksyf"), c.monthsOpen);
        EXPECT_EQ(y->dw_1->describe(QStringLiteral("fdd_ksyf.background.color")),
                  c.monthsOpen ? QStringLiteral("16777215") : QString::number(gl_backcolor));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Picker, FeeChoiceDb,
    testing::Values(
        ChoiceCase{"metered_no_keeps_the_fee", false, "水费", false, "录入的金额可对以后发生的水费进行冲销，要预交吗？", 2, "001003001", false, "-",
                   "300.00"},
        ChoiceCase{"metered_yes", true, "水费", false, "录入的金额可对以后发生的水费进行冲销，要预交吗？", 1, "001002001", false, "-", "0.00"},
        ChoiceCase{"one_off", true, "押金", false, nullptr, 1, "001003001", false, "-", "0.00"},
        ChoiceCase{"periodic", false, "物业管理费", false, nullptr, 1, "001001004", true, "2010-06-01", "300.00"},
        ChoiceCase{"periodic_owing_yes", false, "物业管理费", true, "该费用有往月欠款，你要进行预交吗？", 1, "001001004", true, "2010-06-01", "300.00"},
        ChoiceCase{"periodic_owing_no_keeps_the_fee", false, "物业管理费", true, "该费用有往月欠款，你要进行预交吗？", 2, "001003001", false, "-",
                   "300.00"}),
    [](const testing::TestParamInfo<ChoiceCase> &i) { return std::string(i.param.name); });

// ---- the start month ----------------------------------------------------------------------------

struct StartCase {
    const char *name;
    bool charged;              // a receivable of the fee in June 2010
    const char *paidTo;        // a valid receipt's period end; null: none
    const char *sameNumber;    // the state of another receipt under that number; null: none
    bool monthGone;            // the project's month row deleted while the picker is open
    const char *start;         // "-": none
};

void PrintTo(const StartCase &c, std::ostream *os) { *os << c.name; }

class StartMonthDb : public FeePickerDb, public testing::WithParamInterface<StartCase> {};

TEST_P(StartMonthDb, ThePeriodicFeeStartsAfterWhatIsChargedOrPaid)
{
    const StartCase &c = GetParam();
    if (c.charged)
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
                "('0012010060100001', '00100001', '001001001001', '201006', '001001004', 55.5, '2010-06-30')");
    if (c.paidTo)
        receipt("001201005200001", "2010-0000001", "0", c.paidTo);
    if (c.sameNumber)
        receipt("001201005210001", "2010-0000001", c.sameNumber, nullptr);
    db().commit();
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        if (c.monthGone) {
            ASSERT_EQ(reader().execute(QStringLiteral("delete from tb_cw_yjb where fds_xmbm = '001001'")), 0);
        }
        // A receivable of June is owing too.
        if (c.charged)
            responder.answer(1, QStringLiteral("往月欠款"));
        choose(y, QStringLiteral("物业管理费"));
        EXPECT_EQ(day(y->dw_1, 1, "fdd_ksyf"), QString::fromLatin1(c.start));
        EXPECT_TRUE(editable(y, "fdd_ksyf"));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Picker, StartMonthDb,
    testing::Values(StartCase{"the_accounting_month", false, nullptr, nullptr, false, "2010-06-01"},
                    StartCase{"the_month_charged", true, nullptr, nullptr, false, "2010-07-01"},
                    StartCase{"paid_through_september", true, "2010-09-01", nullptr, false, "2010-10-01"},
                    StartCase{"paid_before_the_month", false, "2010-04-01", nullptr, false, "2010-06-01"},
                    StartCase{"its_number_refunded", false, "2010-09-01", "1", false, "2010-06-01"},
                    StartCase{"its_number_void", false, "2010-09-01", "2", false, "2010-06-01"},
                    StartCase{"no_month_paid_through", false, "2010-09-01", nullptr, true, "2010-10-01"},
                    StartCase{"no_month_nothing_paid", false, nullptr, nullptr, true, "-"}),
    [](const testing::TestParamInfo<StartCase> &i) { return std::string(i.param.name); });

// ---- the amount of the months -------------------------------------------------------------------

struct AmountCase {
    const char *name;
    bool monthGone;            // no accounting month when the fee is chosen: no start proposed
    const char *start;         // typed after the amount of June alone; null: none typed
    const char *end;
    QStringList said;
    const char *amount;
    const char *endAfter;      // "-": empty
};

void PrintTo(const AmountCase &c, std::ostream *os) { *os << c.name; }

class MonthsAmountDb : public FeePickerDb, public testing::WithParamInterface<AmountCase> {};

TEST_P(MonthsAmountDb, TheAmountIsTheMonthlyFeeTimesTheMonthsBothIncluded)
{
    const AmountCase &c = GetParam();
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        if (c.monthGone) {
            ASSERT_EQ(reader().execute(QStringLiteral("delete from tb_cw_yjb where fds_xmbm = '001001'")), 0);
        }
        choose(y, QStringLiteral("物业管理费"));
        if (!c.monthGone) {
            // June alone first; a start typed afterwards leaves the amount as it was.
            EXPECT_TRUE(enter(y, "fdd_jsyf", QStringLiteral("2010-06")).isEmpty());
            EXPECT_EQ(amount(y, 1), QStringLiteral("55.50"));
            if (c.start) {
                EXPECT_TRUE(enter(y, "fdd_ksyf", QString::fromLatin1(c.start)).isEmpty());
                EXPECT_EQ(amount(y, 1), QStringLiteral("55.50"));
            }
        }
        EXPECT_EQ(enter(y, "fdd_jsyf", QString::fromLatin1(c.end), c.said), c.said);
        if (!c.said.isEmpty())
            y->dw_1->cancelEdit();
        EXPECT_EQ(amount(y, 1), QString::fromLatin1(c.amount));
        EXPECT_EQ(day(y->dw_1, 1, "fdd_jsyf"), QString::fromLatin1(c.endAfter));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Picker, MonthsAmountDb,
    testing::Values(AmountCase{"three_months", false, nullptr, "2010-08", {}, "166.50", "2010-08-01"},
                    AmountCase{"the_start_month_alone", false, nullptr, "2010-06", {}, "55.50", "2010-06-01"},
                    AmountCase{"into_the_next_year", false, "2010-11", "2011-02", {}, "222.00", "2011-02-01"},
                    AmountCase{"from_a_start_typed_earlier", false, "2010-03", "2010-07", {}, "277.50", "2010-07-01"},
                    AmountCase{"before_the_start", false, nullptr, "2010-05", {QStringLiteral("结束月份必须大于开始月份！")}, "55.50",
                               "2010-06-01"},
                    AmountCase{"no_start", true, nullptr, "2010-09", {}, "null", "2010-09-01"}),
    [](const testing::TestParamInfo<AmountCase> &i) { return std::string(i.param.name); });

// A line priced for one periodic fee and then given another: 租金 at 120.00 a month.
struct RefeeCase {
    const char *name;
    const char *rentPaidTo;    // a valid receipt's period end for 租金; null: none
    const char *start;
    const char *end;           // "-": empty
    const char *amount;
};

void PrintTo(const RefeeCase &c, std::ostream *os) { *os << c.name; }

class RefeeDb : public FeePickerDb, public testing::WithParamInterface<RefeeCase> {};

TEST_P(RefeeDb, AnotherPeriodicFeeIsPricedOverTheMonthsShownOrTheirEndAskedForAgain)
{
    const RefeeCase &c = GetParam();
    execute("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '金额 = 120' where fds_fybzbm = '00100100501'");
    execute("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values "
            "('001001001001001001005', '001001001001', '001001005', '00100100501', '00100001')");
    if (c.rentPaidTo) {
        receipt("001201005200001", "2010-0000001", "0", nullptr);
        execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values "
                "('00120100520000101', '001201005200001', '001001005', 120, ?, ?)",
                {QDateTime(QDate(2010, 1, 1), QTime(0, 0)), QDateTime(QDate::fromString(QString::fromLatin1(c.rentPaidTo), Qt::ISODate), QTime(0, 0))});
    }
    db().commit();
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        choose(y, QStringLiteral("物业管理费"));
        EXPECT_TRUE(enter(y, "fdd_jsyf", QStringLiteral("2010-08")).isEmpty());
        ASSERT_EQ(amount(y, 1), QStringLiteral("166.50"));
        EXPECT_TRUE(choose(y, QStringLiteral("租金")).isEmpty());
        EXPECT_EQ(fee(y, 1), QStringLiteral("001001005"));
        EXPECT_EQ(day(y->dw_1, 1, "fdd_ksyf"), QString::fromLatin1(c.start));
        EXPECT_EQ(day(y->dw_1, 1, "fdd_jsyf"), QString::fromLatin1(c.end));
        EXPECT_EQ(amount(y, 1), QString::fromLatin1(c.amount));
    });
}

INSTANTIATE_TEST_SUITE_P(Picker, RefeeDb,
                         testing::Values(RefeeCase{"the_same_months", nullptr, "2010-06-01", "2010-08-01", "360.00"},
                                         RefeeCase{"paid_past_the_end", "2010-09-01", "2010-10-01", "-", "0.00"}),
                         [](const testing::TestParamInfo<RefeeCase> &i) { return std::string(i.param.name); });

TEST_F(FeePickerDb, AnEndMonthBeforeAnyFeeIsRefusedAndTheFeeAskedFor)
{
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        // The periodic fee of the first line opens the month columns of every line.
        choose(y, QStringLiteral("物业管理费"));
        EXPECT_TRUE(press(y, "cb_3").isEmpty());
        ASSERT_EQ(y->dw_1->getRow(), 2);
        EXPECT_EQ(enter(y, "fdd_jsyf", QStringLiteral("2010-08"), {QStringLiteral("请先选择预交的费用！")}),
                  QStringList{QStringLiteral("请先选择预交的费用！")});
        EXPECT_EQ(y->dw_1->getColumnName(), QStringLiteral("fds_ejfybm"));
        EXPECT_EQ(day(y->dw_1, 2, "fdd_jsyf"), QStringLiteral("-"));
        EXPECT_EQ(amount(y, 2), QStringLiteral("null"));
    });
}

TEST_F(FeePickerDb, APeriodicFeeTheRoomHasNoStandardForIsFreeAndAPeriodicLineNeedsBothMonths)
{
    execute("delete from tb_zl_fcfyb where fds_ejfybm = '001001004'");
    db().commit();
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        choose(y, QStringLiteral("物业管理费"));
        EXPECT_TRUE(enter(y, "fdd_jsyf", QStringLiteral("2010-12")).isEmpty());
        EXPECT_EQ(amount(y, 1), QStringLiteral("0.00"));
        EXPECT_EQ(press(y, "cb_1", {QStringLiteral("应收金额不能为空，请检查！")}), QStringList{QStringLiteral("应收金额不能为空，请检查！")});
        EXPECT_TRUE(enter(y, "fdn_fkje", QStringLiteral("120")).isEmpty());
        y->dw_1->setItem(1, QStringLiteral("fdd_jsyf"), QVariant());
        EXPECT_EQ(press(y, "cb_1", {QStringLiteral("结束月份为空，请检查！")}), QStringList{QStringLiteral("结束月份为空，请检查！")});
        EXPECT_EQ(y->dw_1->getColumnName(), QStringLiteral("fdd_jsyf"));
        y->dw_1->setItem(1, QStringLiteral("fdd_ksyf"), QVariant());
        EXPECT_EQ(press(y, "cb_1", {QStringLiteral("开始月份为空，请检查！")}), QStringList{QStringLiteral("开始月份为空，请检查！")});
        EXPECT_EQ(w->dw_6->rowCount(), 0);
        // "关闭(&C)" hands nothing over.
        EXPECT_TRUE(press(y, "cb_2").isEmpty());
    });
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_TRUE(message().StringParm.isEmpty());
}

// ---- the hand-over ------------------------------------------------------------------------------

struct HandOverCase {
    const char *name;
    const char *sample;        // the receipt template's sample in use; null: none
    const char *window;
    bool printed;              // the sample has a layout to print
    bool periodPrinted;        // it prints the period and the amount in capitals
};

void PrintTo(const HandOverCase &c, std::ostream *os) { *os << c.name; }

class HandOverDb : public FeePickerDb, public testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverDb, TheLinesGoToTheDeskInOrderAndTheReceiptOfTheSampleIssuesThem)
{
    const HandOverCase &c = GetParam();
    if (c.sample)
        execute("update tb_gy_tdmc set fds_yzmc = ? where fds_tdbm = '01'", {QString::fromUtf8(c.sample)});
    else
        execute("update tb_gy_tdmc set fds_yzmc = null where fds_tdbm = '01'");
    execute("update tb_gy_xtcsb set fds_sjdy = '0', fdn_zd1 = 8, fdn_zd2 = 0, fdn_skjs = 2, fds_zd5 = '1'");
    db().commit();
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), workDir() + QStringLiteral("vqwy_td.pbl")));
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    const QString pdf = workDir() + QStringLiteral("prepaid.pdf");
    responder.answerPrinter(1, pdf);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));

    QString serial;
    bool issued = false;
    responder.onWindow(QString::fromLatin1(c.window), [&](ui::Window *r) {
        issued = true;
        processEvents();
        auto *form = control<ui::DwControl>(r, QStringLiteral("dw_2"));
        ASSERT_TRUE(form);
        setField(form, QStringLiteral("fds_sjh"), QStringLiteral("66"));
        const int before = int(responder.messageTexts().size());
        responder.answer(1, QStringLiteral("你确定要保存收据吗！"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        processEvents();
        QStringList said = responder.messageTexts().mid(before);
        said.removeAll(QStringLiteral("你确定要保存收据吗！"));
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        serial = form->getItemString(1, QStringLiteral("fds_sklsh"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
    });
    pick(w, [&](w_cw_ysfy *y) {
        choose(y, QStringLiteral("物业管理费"));
        EXPECT_TRUE(enter(y, "fdd_jsyf", QStringLiteral("2010-08")).isEmpty());
        EXPECT_TRUE(enter(y, "fds_bz", QStringLiteral("预交三个月")).isEmpty());
        EXPECT_TRUE(press(y, "cb_3").isEmpty());
        choose(y, QStringLiteral("押金"));
        EXPECT_TRUE(enter(y, "fdn_fkje", QStringLiteral("500")).isEmpty());
        EXPECT_FALSE(grab(y, QStringLiteral("w_cw_ysfy_two_lines.png")).isEmpty());
        ASSERT_TRUE(click(y, QStringLiteral("cb_1")));
        processEvents();
        EXPECT_FALSE(ui::isValid(y) && y->isOpen());
    });
    EXPECT_TRUE(issued);
    EXPECT_EQ(message().StringParm, QStringLiteral("确定"));

    // The lines were handed over as the desk's list holds them: in list order, no receivable, no month.
    // (The desk reads its list again after the receipt; what was stored shows it.)
    QStringList lines;
    std::unique_ptr<Cursor> l = reader().open(
        QStringLiteral("select fds_ejfybm, fdn_mxje, fds_ysbm, fds_ysyf, fdd_ksrq, fdd_jsrq, fds_zy from tb_cw_skmx where fds_sklsh = ? "
                       "order by fds_skmxbm"),
        {serial});
    while (l->fetch() == 0) {
        auto d = [&](int i) { return l->value(i).isNull() ? QStringLiteral("-") : l->value(i).toDateTime().date().toString(Qt::ISODate); };
        lines << QStringList{l->value(0).toString().trimmed(), money(l->value(1)), l->value(2).toString().trimmed(),
                             l->value(3).toString().trimmed(), d(4), d(5), l->value(6).toString().trimmed()}
                     .join(u' ');
    }
    l.reset();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("001001004 166.50   2010-06-01 2010-08-01 预交三个月"),
                                  QStringLiteral("001003001 500.00   - - ")}));
    QVariantList h;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select fdn_fkje, fds_yf, fds_zhbm, fds_fjh from tb_cw_skzd where fds_sklsh = ?"), {serial}, h), 0);
    EXPECT_EQ(money(h.value(0)), QStringLiteral("666.50"));
    EXPECT_EQ(h.value(1).toString().trimmed(), QStringLiteral("201006"));
    EXPECT_EQ(h.value(2).toString().trimmed(), kAccount);
    EXPECT_EQ(h.value(3).toString().trimmed(), QStringLiteral("1-101"));

    if (!c.printed)
        return;
    const QString text = pdfText(pdf);
    QStringList wanted{QStringLiteral("物业管理费"), QStringLiteral("押金"), QStringLiteral("166.50"), QStringLiteral("500.00"),
                       QStringLiteral("666.50")};
    if (c.periodPrinted)
        wanted << QStringLiteral("2010-06-01") << QStringLiteral("2010-08-01") << f_xxzdx(Decimal::fromString(QStringLiteral("666.50")));
    for (const QString &want : wanted)
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Picker, HandOverDb,
                         testing::Values(HandOverCase{"sample_receipt", "收据示范", "w_cw_sksj", true, false},
                                         HandOverCase{"no_sample", nullptr, "w_cw_sksj", false, false},
                                         HandOverCase{"itemised_sample", "收据2", "w_cw_sksj1", true, true}),
                         [](const testing::TestParamInfo<HandOverCase> &i) { return std::string(i.param.name); });

TEST_F(FeePickerDb, OkWithEveryLineDeletedDoesNothing)
{
    w_cw_skgl *w = openPage();
    ASSERT_TRUE(w);
    pick(w, [&](w_cw_ysfy *y) {
        EXPECT_TRUE(press(y, "cb_4").isEmpty());
        EXPECT_EQ(y->dw_2->rowCount(), 0);
        EXPECT_TRUE(press(y, "cb_1").isEmpty());
        EXPECT_TRUE(y->isOpen());
        EXPECT_TRUE(press(y, "cb_2").isEmpty());
    });
    EXPECT_EQ(w->dw_6->rowCount(), 0);
}

} // namespace
