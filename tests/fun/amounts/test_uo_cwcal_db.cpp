// The calculator's rounding by charge type: metered items and items without a charge type come
// back exact, the others rounded by their rule unless the room argument says "3".

#include "fun/amounts/uo_cwcal.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class CalculatorRoundingDb : public test::DbTest {};

TEST_F(CalculatorRoundingDb, ByChargeTypeAndMarker)
{
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values "
                                          "('P', '周期类', 2), ('M', '走表类', 2), ('N', null, 2), ('O', '一次性', 1), ('E', '', 2)")),
              0)
        << db().SQLErrText.toStdString();
    struct Case { const char *item; const char *room; const char *expected; };
    const Case cases[] = {
        {"P", "R1&&1", "2.47"},   {"P", "R1&&3", "2.468"}, {"M", "R1&&1", "2.468"}, {"N", "R1&&1", "2.468"},
        {"O", "R1", "2.5"},       {"X", "R1&&1", "2"},     // no such item: rounded as a missing rule, whole yuan
        {"E", "R1&&1", "2.47"},   // an empty charge type is a type, rounded
    };
    for (const Case &c : cases) {
        auto calc = uo_cwcal::create();
        calc->is_fybm = QString::fromUtf8(c.item);
        EXPECT_EQ(calc->wf_cal(QStringLiteral("1.234*2"), QString(), Decimal(1), QString::fromUtf8(c.room)).normalized().toString(),
                  QString::fromUtf8(c.expected))
            << c.item << " " << c.room;
    }
}

} // namespace

namespace {

TEST(CalculatorFormulaText, RulesReducedForAUsageAndCheckedByTheEvaluator)
{
    const QString rules = QStringLiteral("如果 水用量 <= 10 金额 = 水用量 * 2 | 如果 水用量 > 10 并且 水用量 < 100 金额 = 水用量 * 3");
    EXPECT_EQ(uo_cwcal::uf_midgs(rules, Decimal(5)), QStringLiteral("水用量*2"));
    EXPECT_EQ(uo_cwcal::uf_midgs(rules, Decimal(50)), QStringLiteral("水用量*3"));
    EXPECT_EQ(uo_cwcal::uf_midgs(rules, Decimal(500)), QString());
    EXPECT_EQ(uo_cwcal::uf_midgs(QString(), Decimal(1)), QString());
    // A bare amount charges its amount for any quantity, blanks anywhere; a text with neither
    // "如果" nor "金额=" charges nothing.
    EXPECT_EQ(uo_cwcal::uf_midgs(QStringLiteral("金 额 = 200"), Decimal(-5)), QStringLiteral("200"));
    EXPECT_EQ(uo_cwcal::uf_midgs(QStringLiteral(" 建筑面积 * 1.5 "), Decimal(1)), QString());
    EXPECT_EQ(uo_cwcal::uf_midgs(QStringLiteral("如果 用量 > 0 金额 = 10"), Decimal(-5)), QString());
    struct Case { const char *formula; bool ok; };
    const Case cases[] = {
        {"建筑面积*1.5", true}, {"(2+3)*4", true}, {"如果 水用量 > 0 金额 = 水用量 * 2", true},
        {"建筑面积*(1.5", false}, {"如果 水用量 > 0", false}, {"", false}, {"1; drop table tb_zl_ejfyb", false},
        {"建筑面积 +", false},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_EQ(uo_cwcal::uf_checkgs(QString::fromUtf8(c.formula), &why), c.ok) << c.formula << " " << why.toStdString();
    }
}

} // namespace

namespace {

// Conditions are decided as the rule-text comparisons decide them, every operator a comparison's
// text holds tried in turn (so "<>-5" also reads as "< 0"), and "金额=" is cut where the clause
// and the chosen amount hold it.
TEST(CalculatorFormulaText, ConditionsByTheComparisonsAndTheAmountAfterItsMark)
{
    struct Case { const char *rule, *quantity, *amount; };
    const Case cases[] = {
        {"如果用量<>-5金额=1", "-5", "1"},   // "<" against the text ">-5", which counts as 0
        {"如果用量<>-5金额=1", "3", "1"},
        {"如果用量<>0金额=1", "0", ""},
        {"如果用量>=100金额=1", "100", "1"},
        {"如果用量>=100金额=1", "99.99", ""},
        {"如果用量=(50)金额=1", "50", "1"},
        {"如果用量>10或者用量<0金额=2|如果用量>0金额=3", "-1", "2"},
        {"如果用量>10并且用量<0金额=2|如果用量>0金额=3", "11", "3"},   // a failing 并且 is not read as one comparison
        {"如果用量>0|如果用量>0金额=4", "1", "4"},                    // a clause without "金额=" never applies
        {"金额=金额=5", "1", "5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(uo_cwcal::uf_midgs(QString::fromUtf8(c.rule), Decimal::fromString(QString::fromLatin1(c.quantity))),
                  QString::fromUtf8(c.amount))
            << c.rule << " at " << c.quantity;
}

class CalculatorStandardDb : public test::DbTest {};

// A room's fee row whose standard is null charges the fixed 0; no fee row charges nothing.
TEST_F(CalculatorStandardDb, ANullStandardChargesZeroAndNoFeeRowNothing)
{
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("R1")}), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values "
                                          "('R1001001004', 'R1', '001001004', null, 'A1')")),
              0)
        << db().SQLErrText.toStdString();
    auto calc = uo_cwcal::create();
    const QString charged = calc->wf_getgs(Decimal(1), QStringLiteral("001001004"), QStringLiteral("A1"), QStringLiteral("R1"));
    EXPECT_EQ(charged, QStringLiteral("0"));
    const QString none = calc->wf_getgs(Decimal(1), QStringLiteral("001001004"), QStringLiteral("A1"), QStringLiteral("R2"));
    EXPECT_TRUE(none.isEmpty());
    // A standard code given: null charges the fixed 0; only the empty text gives the empty text.
    EXPECT_EQ(calc->wf_getgs(QString(), QStringLiteral("001001004"), QStringLiteral("A1"), QStringLiteral("R1")), QStringLiteral("0"));
    const QString empty = calc->wf_getgs(QString(QLatin1String("")), QStringLiteral("001001004"), QStringLiteral("A1"), QStringLiteral("R1"));
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
