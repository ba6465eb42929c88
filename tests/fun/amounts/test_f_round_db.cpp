// Rounding by the system parameters and by a fee item's rule, read afresh on every call.
#include "fun/amounts/f_round.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

std::optional<Decimal> dec(const char *s)
{
    return s ? Decimal::parse(s) : std::nullopt;
}

class RoundingDb : public test::DbTest {
protected:
    void parameters(const QVariant &jejs, const QVariant &mjjs, const QVariant &zjjq)
    {
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_gy_xtcsb")), 0);
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_xtcsb (fds_ywdbm, fdn_jejs, fdn_mjjs, fdn_zjjq) "
                                              "values ('001', ?, ?, ?)"),
                               {jejs, mjjs, zjjq}),
                  0)
            << db().SQLErrText.toStdString();
    }
    void feeItem(const QString &code, const QVariant &rule)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values (?, ?, ?)"),
                               {code, QStringLiteral("周期类"), rule}),
                  0)
            << db().SQLErrText.toStdString();
    }
};

struct QzCase {
    const char *name;
    int rule;  // -1: fdn_qz null; -2: no such fee item
    const char *amount;
    const char *expected;
};

void PrintTo(const QzCase &c, std::ostream *os) { *os << c.name; }

class QzDb : public RoundingDb, public testing::WithParamInterface<QzCase> {};

TEST_P(QzDb, RoundsByTheFeeItemRule)
{
    const QzCase &c = GetParam();
    if (c.rule >= 0)
        feeItem(QStringLiteral("001001001"), c.rule);
    else if (c.rule == -1)
        feeItem(QStringLiteral("001001001"), QVariant());
    const std::optional<Decimal> got = f_qz(QStringLiteral("001001001"), dec(c.amount));
    ASSERT_EQ(got.has_value(), c.expected != nullptr);
    if (got) {
        EXPECT_EQ(got->toString().toStdString(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, QzDb,
    testing::Values(QzCase{"fen_half_up", 2, "12.345", "12.35"},
                    QzCase{"fen_down", 2, "12.344", "12.34"},
                    QzCase{"fen_below_limit_unrounded", 2, "0.004", "0.004"},
                    QzCase{"fen_at_limit", 2, "0.005", "0.01"},
                    QzCase{"fen_zero", 2, "0", "0"},
                    QzCase{"fen_negative_unrounded", 2, "-3.456", "-3.456"},
                    QzCase{"jiao_down", 1, "12.34", "12.3"},
                    QzCase{"jiao_half_up", 1, "12.35", "12.4"},
                    QzCase{"jiao_below_limit", 1, "0.04", "0.04"},
                    QzCase{"jiao_at_limit", 1, "0.05", "0.1"},
                    QzCase{"yuan_half_up", 0, "12.5", "13"},
                    QzCase{"yuan_down", 0, "12.49", "12"},
                    QzCase{"yuan_below_limit", 0, "0.49", "0.49"},
                    QzCase{"yuan_at_limit", 0, "0.5", "1"},
                    QzCase{"yuan_negative_unrounded", 0, "-2.5", "-2.5"},
                    QzCase{"three_places", 3, "12.34567", "12.346"},
                    QzCase{"null_rule_as_fen", -1, "12.345", "12.35"},
                    QzCase{"null_rule_below_limit", -1, "0.004", "0.004"},
                    QzCase{"missing_item_as_yuan_small", -2, "0.4", "0.4"},
                    QzCase{"missing_item_as_yuan", -2, "7.6", "8"},
                    QzCase{"three_decimals_always_rounded", 3, "0.0004", "0.000"},
                    QzCase{"null_amount", 2, nullptr, nullptr}),
    [](const testing::TestParamInfo<QzCase> &i) { return std::string(i.param.name); });

struct RoundCase {
    const char *name;
    QVariant decimals;  // null: the column is null; "none": no parameter row
    const char *amount;
    const char *expected;
};

void PrintTo(const RoundCase &c, std::ostream *os) { *os << c.name; }

class RoundDb : public RoundingDb, public testing::WithParamInterface<RoundCase> {};

TEST_P(RoundDb, RoundsMoneyByTheAmountDecimals)
{
    const RoundCase &c = GetParam();
    if (c.decimals != QVariant(QStringLiteral("none")))
        parameters(c.decimals, 2, 2);
    const std::optional<Decimal> got = f_round(dec(c.amount));
    ASSERT_EQ(got.has_value(), c.expected != nullptr);
    if (got) {
        EXPECT_EQ(got->toString().toStdString(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, RoundDb,
    testing::Values(RoundCase{"jiao_down", 1, "12.34", "12.3"},
                    RoundCase{"jiao_half_up", 1, "12.35", "12.4"},
                    RoundCase{"jiao_negative_away_from_zero", 1, "-12.35", "-12.4"},
                    RoundCase{"yuan", 0, "12.5", "13"},
                    RoundCase{"fen", 2, "12.345", "12.35"},
                    RoundCase{"null_decimals", QVariant(), "12.34", nullptr},
                    RoundCase{"no_parameter_row_whole_units", QStringLiteral("none"), "12.5", "13"},
                    RoundCase{"null_amount", 2, nullptr, nullptr}),
    [](const testing::TestParamInfo<RoundCase> &i) { return std::string(i.param.name); });

TEST_F(RoundingDb, AreaAndRentUseTheirOwnDecimals)
{
    parameters(0, 3, 1);
    EXPECT_EQ(f_round_mj(Decimal::fromString(QStringLiteral("85.12345")))->toString(), QStringLiteral("85.123"));
    EXPECT_EQ(f_round_zj(Decimal::fromString(QStringLiteral("85.15")))->toString(), QStringLiteral("85.2"));
    EXPECT_EQ(f_round(Decimal::fromString(QStringLiteral("85.5")))->toString(), QStringLiteral("86"));
}

TEST_F(RoundingDb, AChangedParameterCountsAtTheNextCall)
{
    parameters(2, 2, 2);
    EXPECT_EQ(f_round(Decimal::fromString(QStringLiteral("1.234")))->toString(), QStringLiteral("1.23"));
    ASSERT_EQ(db().execute(QStringLiteral("update tb_gy_xtcsb set fdn_jejs = 1")), 0);
    EXPECT_EQ(f_round(Decimal::fromString(QStringLiteral("1.234")))->toString(), QStringLiteral("1.2"));
    feeItem(QStringLiteral("X1"), 2);
    EXPECT_EQ(f_qz(QStringLiteral("X1"), Decimal::fromString(QStringLiteral("7.66")))->toString(), QStringLiteral("7.66"));
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_ejfyb set fdn_qz = 0 where fds_ejfybm = 'X1'")), 0);
    EXPECT_EQ(f_qz(QStringLiteral("X1"), Decimal::fromString(QStringLiteral("7.66")))->toString(), QStringLiteral("8"));
}

} // namespace
