// The fee calculator in full, as uo_cwcal::create() gives it once the fee library is linked: due
// dates, the billing cycle, prepaid sums, the comparisons of rule texts, the reduction of plain
// arithmetic, and charge texts evaluated against the system parameters.

#include "finlib/charges/uo_cwcal.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class FullCalculatorDb : public test::DbTest {
protected:
    std::unique_ptr<finlib::uo_cwcal> calc()
    {
        std::unique_ptr<vq::uo_cwcal> c = vq::uo_cwcal::create();
        auto *full = dynamic_cast<finlib::uo_cwcal *>(c.get());
        EXPECT_NE(full, nullptr) << "the fee library's form is not the registered one";
        c.release();
        return std::unique_ptr<finlib::uo_cwcal>(full);
    }
    // The calculator reads stored rows: seeded as a stored database holds them, fee rows and
    // accounts of rooms and customers the fixture does not make included.
    void exec(const char *sql)
    {
        ASSERT_EQ(test::seedAsStored(db(), QString::fromUtf8(sql)), 0) << sql << " " << db().SQLErrText.toStdString();
    }
    // A standard `code` with its offset, day, cycle and start (a null written as "null").
    void standard(const char *code, const char *offset, const char *day, const char *cycle, const char *start)
    {
        exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fdn_ysyf, fdn_ysrq, fdn_sfzq, "
                            "fdn_sfkqy) values ('%1', 'X01', 0, 50, %2, %3, %4, %5)")
                 .arg(QString::fromUtf8(code), QString::fromUtf8(offset), QString::fromUtf8(day),
                      QString::fromUtf8(cycle), QString::fromUtf8(start))
                 .toUtf8().constData());
    }
};

TEST_F(FullCalculatorDb, DueDates)
{
    standard("S1", "1", "31", "1", "0");
    standard("S2", "2", "0", "1", "0");
    standard("S3", "0", "0", "1", "0");
    standard("S4", "12", "15", "1", "0");
    standard("SN", "0", "null", "1", "0");
    standard("S5", "12", "0", "1", "0");
    standard("S6", "2", "30", "1", "0");
    auto c = calc();
    struct Case { const char *code; int y, m; const char *due; };
    const Case cases[] = {
        {"S1", 2024, 1, "2024-02-29"}, {"S2", 2023, 11, "2024-01-31"}, {"S3", 2023, 12, "2023-12-31"},
        {"S4", 2023, 6, "2024-06-15"}, {"S1", 2023, 1, "2023-02-28"},
        {"NONE", 2024, 4, "2024-04-30"},   // no such standard: the last day of the base month
        {"SN", 2024, 4, ""},               // a null day: no due date
        {"S1", 0, 0, ""},                  // no base month: no due date
        {"S5", 2023, 12, "2024-12-31"},    // twelve months on, the year turning once
        {"S6", 2023, 11, "2024-01-30"},
    };
    for (const Case &k : cases) {
        const QDateTime d = c->uf_getjkrq(QString::fromUtf8(k.code), k.y, k.m);
        EXPECT_EQ(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(), QString::fromUtf8(k.due)) << k.code << " " << k.m;
        if (d.isValid()) {
            EXPECT_EQ(d.time(), QTime(0, 0));
        }
    }
    // From the room's project's accounting month.
    exec("insert into tb_zl_fczlb (fds_fcbm, fds_xmbm) values ('R1', 'P1')");
    exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('P1', '202401')");
    EXPECT_EQ(c->uf_getjkrq(QStringLiteral("S1"), QStringLiteral("R1")).date(), QDate(2024, 2, 29));
    EXPECT_FALSE(c->uf_getjkrq(QStringLiteral("S1"), QStringLiteral("NOROOM")).isValid());
    exec("update tb_cw_yjb set fds_yf = '202402'");
    EXPECT_EQ(c->uf_getjkrq(QStringLiteral("S3"), QStringLiteral("R1")).date(), QDate(2024, 2, 29));
}

TEST_F(FullCalculatorDb, BillingCycle)
{
    standard("Q1", "0", "0", "3", "1");
    standard("Y0", "0", "0", "12", "0");
    standard("H6", "0", "0", "6", "6");
    standard("Z0", "0", "0", "0", "0");
    standard("ZN", "0", "0", "null", "0");
    const char *rooms[] = {"Q1", "Y0", "H6", "Z0", "ZN"};
    for (const char *s : rooms)
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values ('%1X01', '%1', 'X01', '%1', 'A1')")
                 .arg(QString::fromUtf8(s)).toUtf8().constData());
    auto c = calc();
    auto due = [&](const char *room) {
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            if (c->uf_sccheck(QString::fromUtf8(room), QStringLiteral("A1"), QStringLiteral("X01"),
                              QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0'))) > 0)
                months << QString::number(m);
        return months.join(QLatin1Char(','));
    };
    EXPECT_EQ(due("Q1"), QStringLiteral("1,4,7,10"));
    EXPECT_EQ(due("Y0"), QStringLiteral("12"));
    EXPECT_EQ(due("H6"), QString());
    EXPECT_EQ(due("Z0"), QString());   // a cycle of 0 never falls due
    EXPECT_EQ(due("ZN"), QString());
    EXPECT_EQ(due("NOROOM"), QString());
    EXPECT_EQ(c->uf_sccheck(QStringLiteral("Q1"), QString(), QStringLiteral("X01"), QStringLiteral("202404")), 3);
}

TEST_F(FullCalculatorDb, PrepaidSumOverTheCycle)
{
    standard("Q", "0", "0", "3", "2");
    exec("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values ('R1X01', 'R1', 'X01', 'Q', 'A1')");
    exec("insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) values "
         "('M000000000000001', 'R1', 'A1', 'X01', '202310', 100, 0), ('M000000000000003', 'R1', 'A1', 'X01', '202311', 100, 0), "
         "('M000000000000002', 'R1', 'A1', 'X01', '202401', 50, 0), ('M000000000000009', 'R1', 'A1', 'X01', '202402', 70, 0), "
         "('M000000000000008', 'R1', 'A1', 'X01', '202311', 30, 1), ('M000000000000007', 'R1', 'A2', 'X01', '202311', 30, 0)");
    auto c = calc();
    // November's quarter holds November to January; October belongs to the quarter before it.
    const finlib::uo_cwcal::Prepaid nov = c->uf_getyjje(QStringLiteral("R1"), QStringLiteral("A1"), QStringLiteral("X01"), QStringLiteral("202311"));
    ASSERT_TRUE(nov.sum);
    EXPECT_EQ(nov.sum->toString(), QStringLiteral("150.00"));
    EXPECT_EQ(nov.code, QStringLiteral("M000000000000003"));
    const finlib::uo_cwcal::Prepaid none = c->uf_getyjje(QStringLiteral("R1"), QStringLiteral("A9"), QStringLiteral("X01"), QStringLiteral("202311"));
    EXPECT_FALSE(none.sum);
    EXPECT_TRUE(none.code.isEmpty());
}

TEST(FullCalculatorText, DeletionCountsAndComparisons)
{
    using C = finlib::uo_cwcal;
    EXPECT_EQ(C::wf_delchar(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
    EXPECT_EQ(C::wf_delchar(QStringLiteral(" 如 果 用量 "), QStringLiteral(" ")), QStringLiteral("如果用量"));
    EXPECT_EQ(C::wf_delchar(QString(), QStringLiteral(" ")), QString());
    EXPECT_EQ(C::wf_getcharnum(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(C::wf_getcharnum(QStringLiteral("用量+用量"), QStringLiteral("用量")), 2);
    EXPECT_EQ(C::wf_getcharnum(QStringLiteral("abc"), QString()), 0);

    struct Case { const char *condition; const char *q; int db; };
    const Case cases[] = {
        {"用量>=100", "100", 1}, {"用量>=100", "120", 1}, {"用量>=100", "99.99", 0}, {"用量<>0", "0", 0},
        {"用量<>0", "3", 1},     {"用量=(50)", "50", 1},  {"用量<=100", "100", 1},  {"用量<100", "100", 0},
        {"用量", "5", 0},
    };
    for (const Case &k : cases)
        EXPECT_EQ(C::wf_db(Decimal::fromString(QString::fromUtf8(k.q)), QString::fromUtf8(k.condition)), k.db) << k.condition << " " << k.q;
    EXPECT_EQ(C::wf_bjtj(Decimal(150), QStringLiteral("用量>100并且用量<=200"), QStringLiteral("并且")), 1);
    EXPECT_EQ(C::wf_bjtj(Decimal(250), QStringLiteral("用量>100并且用量<=200"), QStringLiteral("并且")), 2);
    EXPECT_EQ(C::wf_bjtj(Decimal(5), QStringLiteral("用量<10或者用量>200"), QStringLiteral("或者")), 1);
    EXPECT_EQ(C::wf_bjtj(Decimal(50), QStringLiteral("用量<10或者用量>200"), QStringLiteral("或者")), 2);
    EXPECT_EQ(C::wf_bjtj(Decimal(50), QStringLiteral("用量<10"), QStringLiteral("并且")), -1);
    EXPECT_EQ(C::uf_gtcal(0, QString(), QString(), Decimal(9)), Decimal(1));
}

TEST(FullCalculatorText, PlainArithmeticReduced)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"2 * 3 + 4", "10"}, {"7 / 2", "3.5"},   {"8 / 2 * 2", "2"},  {"5 - 2 + 1", "2"}, {"3 - 5", "-2"},
        {"-3 + 1", "-2"},    // the leading sign is the first number's
        {"1 - 2 - 3", "-4"}, {"10 / 3", "3.33"}, {"12", "12"},
        {"4 / 0", "4 / 0"},  // a zero divisor leaves the text
        {"(1+2)", "(1+2)"},  {"2 *", "2 *"},     {"", ""},
    };
    for (const Case &k : cases) {
        QString t = QString::fromUtf8(k.in);
        EXPECT_EQ(finlib::uo_cwcal::wf_jjxc(t), QString::fromUtf8(k.out)) << k.in;
        EXPECT_EQ(t, QString::fromUtf8(k.out)) << k.in;
    }
}

TEST_F(FullCalculatorDb, ChargeTextsEvaluatedAgainstTheParameters)
{
    exec("delete from tb_gy_xtcsb");
    exec("insert into tb_gy_xtcsb (fds_ywdbm, fdn_jejs, fdn_bxjll) values ('001', 3, 1.25)");
    test::Responder responder;
    auto c = calc();
    EXPECT_EQ(c->uf_getcalnum(QStringLiteral("(2 + 3) * 4")), Decimal(20));
    EXPECT_EQ(c->uf_getcalnum(QStringLiteral("fdn_jejs * 10 + FDN_BXJLL")).normalized().toString(), QStringLiteral("31.25"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_FALSE(c->ib_failed);
    // A name that is no parameter, or a statement, cannot be computed: told, and flagged.
    for (const char *bad : {"nosuchcolumn * 2", "1; delete from tb_gy_xtcsb", "2 +"}) {
        c->ib_failed = false;
        responder.clear();
        responder.answer(1);
        EXPECT_EQ(c->uf_getcalnum(QString::fromUtf8(bad)), Decimal(0)) << bad;
        EXPECT_TRUE(c->ib_failed) << bad;
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("计算费用失败!")}) << bad;
    }
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_gy_xtcsb")).toInt(), 1);
    // Quiet: flagged, not told (a run tells it once).
    responder.clear();
    c->ib_quiet = true;
    c->ib_failed = false;
    EXPECT_EQ(c->uf_getcalnum(QStringLiteral("nosuchcolumn")), Decimal(0));
    EXPECT_TRUE(c->ib_failed);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(c->uf_getcalnum(QString()), Decimal(0));
}

TEST_F(FullCalculatorDb, CalculationWritesBackItsArguments)
{
    exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('P', '周期类', 2)");
    test::Responder responder;
    auto c = calc();
    c->is_fybm = QStringLiteral("P");
    QString placeholder = QStringLiteral(" 用量 ");
    QString room = QStringLiteral("R1&&202405");
    EXPECT_EQ(c->wf_cal(QStringLiteral("用量 * 1.234"), placeholder, Decimal(2), room).normalized().toString(), QStringLiteral("2.47"));
    EXPECT_EQ(placeholder, QStringLiteral("用量"));
    EXPECT_EQ(room, QStringLiteral("R1"));
    EXPECT_EQ(c->is_yf, QStringLiteral("202405"));
    room = QStringLiteral("R1&&3");
    EXPECT_EQ(c->wf_cal(QStringLiteral("用量 * 1.234"), placeholder, Decimal(2), room).normalized().toString(), QStringLiteral("2.468"));
    // A bare room keeps the month flag of the call before.
    EXPECT_EQ(c->wf_cal(QStringLiteral("1.234"), placeholder, Decimal(1), room).normalized().toString(), QStringLiteral("1.234"));
    EXPECT_EQ(c->wf_cal(QStringLiteral("  "), placeholder, Decimal(1), room), Decimal(0));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(FullCalculatorDb, StandardsAndTheirChargeTexts)
{
    exec("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs) values "
         "('F1', 'X01', 0, 85.5, null), ('G1', 'X01', 1, 0, '如 果 用量 > 10 金 额 = 20 | 如果 用量 <= 10 金额 = 用量 * 2'), "
         "('N1', 'X01', null, 7, '金额=3')");
    exec("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values ('R1X01', 'R1', 'X01', 'F1', 'A1')");
    auto c = calc();
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(Decimal(99), QStringLiteral("F1"))), Decimal::fromString(QStringLiteral("85.5")));
    EXPECT_EQ(c->wf_getgs(Decimal(11), QStringLiteral("G1")), QStringLiteral("20"));
    EXPECT_EQ(c->wf_getgs(Decimal(5), QStringLiteral("G1")), QStringLiteral("用量*2"));
    EXPECT_EQ(c->wf_getgs(Decimal(5), QStringLiteral("N1")), QStringLiteral("3"));   // a null way of charging is a rule text
    EXPECT_EQ(c->wf_getgs(Decimal(5), QStringLiteral("NONE")), QStringLiteral("0"));
    // Form C: the standard given, quantity 1.
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(QStringLiteral("F1"), QStringLiteral("X01"), QStringLiteral("A1"), QString())),
              Decimal::fromString(QStringLiteral("85.5")));
    EXPECT_EQ(c->is_fybm, QStringLiteral("X01"));
    EXPECT_EQ(c->wf_getgs(QStringLiteral("G1"), QStringLiteral("X01"), QStringLiteral("A1"), QString()), QStringLiteral("用量*2"));
    EXPECT_EQ(c->wf_getgs(QString(QLatin1String("")), QStringLiteral("X01"), QStringLiteral("A1"), QString()), QString());
    // No standard code at all charges nothing: "0", not the empty text.
    EXPECT_EQ(c->wf_getgs(QString(), QStringLiteral("X01"), QStringLiteral("A1"), QString()), QStringLiteral("0"));
    // The rent item asks the lease, not the fixed amount; without a leased registration "0".
    EXPECT_EQ(c->wf_getgs(QStringLiteral("F1"), QStringLiteral("001001005"), QStringLiteral("A1"), QString()), QStringLiteral("0"));
    EXPECT_EQ(c->uf_getbz(QStringLiteral("X01"), QString(), QStringLiteral("R1")), QStringLiteral("F1"));
    EXPECT_EQ(c->uf_getbz(QStringLiteral("X02"), QString(), QStringLiteral("R1")), QString());
}

TEST(FullCalculatorText, TheFirstHoldingClauseChoosesTheAmount)
{
    using C = finlib::uo_cwcal;
    const QString three = QStringLiteral("如果 用量 <= 100 金额 = 用量 * 0.5 | 如果 用量 > 100 并且 用量 <= 200 金额 = 50 + (用量 - 100) * 0.8 "
                                         "| 如果 用量 > 200 金额 = 130 + (用量 - 200) * 1.2");
    struct Case { const QString formula; const char *q; const char *chosen; };
    const Case cases[] = {
        {three, "100", "用量*0.5"},
        {three, "150", "50+(用量-100)*0.8"},
        {three, "250", "130+(用量-200)*1.2"},
        {QStringLiteral("如果 用量 > 0 金额 = 1 | 如果 用量 > 5 金额 = 2"), "10", "1"},       // the first that holds wins
        {QStringLiteral("如果 用量 < 10 或者 用量 > 200 金额 = 7"), "300", "7"},
        {QStringLiteral("如果 用量 > 100 并且 用量 < 50 金额 = 7 | 金额 = 3"), "150", "3"},  // a failing 并且 is not one comparison
        {QStringLiteral("如果 用量 > 0 | 如果 用量 > 5 金额 = 10"), "10", "10"},              // a clause without 金额= never applies
        {QStringLiteral("如果 用量 > 0"), "10", ""},
        {QStringLiteral("金额 = 200"), "-5", "200"},
        {QStringLiteral("如果 用量 > 0 金额 = 10"), "-5", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(C::uf_midgs(k.formula, Decimal::fromString(QString::fromUtf8(k.q))), QString::fromUtf8(k.chosen))
            << k.formula.toStdString() << " " << k.q;
}

TEST_F(FullCalculatorDb, RentFromTheLeaseOfThePricedRoomElseTheGreatestLeaseCode)
{
    exec("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values ('A1', 'K1', 0), ('A2', 'K2', 0)");
    // K1 leases three rooms; the registration numbers run against the lease codes.
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")}), 0);
    ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("K1"), QStringLiteral("K2")}), 0);
    exec("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values "
         "('ZL1', 'R1', 'K1', 1000.5, 0), ('ZL2', 'R2', 'K1', 2000.25, 0), ('ZL3', 'R3', 'K1', 3000, 0), ('ZL4', 'R4', 'K2', null, 0)");
    exec("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fdb_scbs) values "
         "('DJ3', 'K1', 'R1', 'ZL1', 0), ('DJ2', 'K1', 'R2', 'ZL2', 0), ('DJ1', 'K1', 'R3', 'ZL3', 0), ('DJ4', 'K2', 'R4', 'ZL4', 0)");
    exec("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) values "
         "('R2001001005', 'R2', '001001005', '00100100501', 'A1', 0), ('R9001001005', 'R9', '001001005', '00100100501', 'A1', 0), "
         "('R4001001005', 'R4', '001001005', '00100100501', 'A2', 0)");
    auto c = calc();
    const QString rent = QStringLiteral("001001005");
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(Decimal(1), rent, QStringLiteral("A1"), QStringLiteral("R2"))), Decimal::fromString(QStringLiteral("2000.25")));
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(Decimal(1), rent, QStringLiteral("A1"), QStringLiteral("R9"))), Decimal(3000));
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(Decimal(1), rent, QStringLiteral("A2"), QStringLiteral("R4"))), Decimal(0));
    // Form C and the rent form B.
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(QStringLiteral("00100100501"), rent, QStringLiteral("A1"), QStringLiteral("R1"))),
              Decimal::fromString(QStringLiteral("1000.5")));
    EXPECT_EQ(Decimal::fromString(c->wf_getgs(QStringLiteral("00100100501"), QStringLiteral("A1"), Decimal(1))), Decimal(3000));
    // Priced through the calculator: the lease's rent, rounded by the item's rule.
    c->is_fybm = rent;
    QString none, room = QStringLiteral("R2&&202401");
    EXPECT_EQ(c->wf_cal(c->wf_getgs(Decimal(1), rent, QStringLiteral("A1"), QStringLiteral("R2")), none, Decimal(1), room).toString(2),
              QStringLiteral("2000.25"));
}

// A metered charge by rule text takes the quantity it is handed for 用量 and for the item's own usage
// variable, in a run as outside; another item's usage, a usage in a periodic charge and a longer
// name that holds the item's own fail the charge loudly, never 0.
TEST_F(FullCalculatorDb, AMeteredRuleTextIsChargedTheUsageHandedIn)
{
    exec("insert into tb_zl_gszdb (fds_zdc, fds_zde, fds_table, fdb_sybs, fds_zdlx) values ('热水用量', '001002009', 'tb_cw_ysmxb', 1, '2')");
    exec("insert into tb_zl_fczlb (fds_fcbm, fdn_jzmj, fdb_scbs) values ('R1', 80, 0)");
    test::Responder responder;
    auto c = calc();
    struct Case { const char *item, *rule, *usage, *amount; };
    const Case cases[] = {
        {"001002001", "如果 水用量 > 5 金额 = 水用量 * 3 | 如果 水用量 <= 5 金额 = 10", "10", "30"},
        {"001002001", "如果 水用量 > 5 金额 = 水用量 * 3 | 如果 水用量 <= 5 金额 = 10", "4", "10"},
        {"001002001", "如果 用量 > 5 金额 = 用量 * 2.5 + 建筑面积 / 10", "12.4", "39"},
        {"001002002", "如果 用量 > 0 金额 = 电用量 * 0.6", "7.5", "4.5"},
        {"001002001", "如果 用量 > 0 金额 = 电用量 * 3", "10", nullptr},
        {"001002001", "如果 用量 > 0 金额 = 热水用量 * 3", "10", nullptr},
        {"001002001", "如果 用量 > 0 金额 = 水金额 + 1", "10", nullptr},
        {"001001004", "如果 用量 > 0 金额 = 水用量 * 3", "1", nullptr},
    };
    for (bool run : {false, true}) {
        if (run)
            c->beginRun();
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.rule) + " at " + k.usage + (run ? " in a run" : ""));
            const Decimal usage = Decimal::fromString(QString::fromLatin1(k.usage));
            c->is_fybm = QString::fromLatin1(k.item);
            const QString charge = c->uf_midgs(QString::fromUtf8(k.rule), usage);
            responder.clear();
            if (!k.amount)
                responder.answer(1, QStringLiteral("计算费用失败!"));
            QString placeholder, room = QStringLiteral("R1");
            const Decimal amount = c->wf_cal(charge, placeholder, usage, room);
            EXPECT_EQ(c->ib_failed, !k.amount);
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(amount.normalized().toString(), k.amount ? QString::fromLatin1(k.amount) : QStringLiteral("0"));
        }
    }
    c->endRun();
}

// A run (the month's generation) reads standards, fee items, formula variables and parameters once
// and each room's own values per room: its amounts are those of single calls, and once it ends a
// change of the reference data counts again.
TEST_F(FullCalculatorDb, ARunGivesTheAmountsOfSingleCalls)
{
    exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values ('X01', '周期类', 1), ('X02', '周期类', 2)");
    exec("insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs) values "
         "('A1', 'X01', 1, 0, '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5 | 如果 建筑面积 <= 0 金额 = 0'), "
         "('B1', 'X02', 0, 33.333, null)");
    exec("insert into tb_zl_fczlb (fds_fcbm, fdn_jzmj, fdb_scbs) values ('R1', 88.25, 0), ('R2', 60, 0)");
    test::Responder responder;
    auto c = calc();
    auto amount = [&](const char *standard, const char *item, const char *room) {
        const QString charge = c->wf_getgs(QString::fromUtf8(standard), QString::fromUtf8(item), QStringLiteral("A"), QString::fromUtf8(room));
        return c->wf_cal(charge, QString(), Decimal(1), QString::fromUtf8(room) + QStringLiteral("&&202403")).normalized().toString();
    };
    struct Case { const char *standard, *item, *room, *amount; };
    const Case cases[] = {{"A1", "X01", "R1", "132.4"}, {"A1", "X01", "R2", "90"}, {"B1", "X02", "R1", "33.33"}, {"A1", "X01", "R1", "132.4"}};
    for (bool run : {false, true}) {
        if (run)
            c->beginRun();
        for (const Case &k : cases)
            EXPECT_EQ(amount(k.standard, k.item, k.room), QString::fromUtf8(k.amount)) << k.room << (run ? " in a run" : "");
    }
    EXPECT_EQ(c->roundByItem(QStringLiteral("X02"), Decimal::fromString(QStringLiteral("1.005"))), Decimal::fromString(QStringLiteral("1.01")));
    // A room without its row cannot be computed, in a run as outside.
    c->ib_quiet = true;
    EXPECT_EQ(amount("A1", "X01", "R9"), QStringLiteral("0"));
    EXPECT_TRUE(c->ib_failed);
    // Within the run the standard was read once; after it the change counts.
    exec("update tb_zl_fybzb set fds_qfgs = '如果 建筑面积 > 0 金额 = 建筑面积 * 2' where fds_fybzbm = 'A1'");
    EXPECT_EQ(amount("A1", "X01", "R2"), QStringLiteral("90"));
    c->endRun();
    EXPECT_FALSE(c->inRun());
    EXPECT_EQ(amount("A1", "X01", "R2"), QStringLiteral("120"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

} // namespace
