// Chinese capitals of amounts: the result tables of both converters, and amounts beyond 32 bits of fen.
#include "fun/amounts/f_xxzdx.h"

#include <gtest/gtest.h>

using vq::Decimal;

namespace {

struct CapitalCase {
    const char *name;
    const char *amount;  // nullptr: a null amount
    const char *expected;
};

void PrintTo(const CapitalCase &c, std::ostream *os) { *os << c.name; }

class Xxzdx : public testing::TestWithParam<CapitalCase> {};

TEST_P(Xxzdx, WritesTheCapitalForm)
{
    const CapitalCase &c = GetParam();
    const std::optional<Decimal> amount = c.amount ? Decimal::parse(c.amount) : std::nullopt;
    EXPECT_EQ(vq::f_xxzdx(amount), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Xxzdx,
    testing::Values(CapitalCase{"zero", "0", "零"},
                    CapitalCase{"below_half_fen", "0.004", ""},
                    CapitalCase{"null", nullptr, ""},
                    CapitalCase{"fen_only", "0.05", "伍分"},
                    CapitalCase{"one_jiao", "0.10", "壹角"},
                    CapitalCase{"five_jiao", "0.50", "伍角"},
                    CapitalCase{"one_yuan", "1.00", "壹元整"},
                    CapitalCase{"zero_jiao_then_fen", "10.05", "壹拾元零伍分"},
                    CapitalCase{"tens_and_jiao", "10.50", "壹拾元伍角"},
                    CapitalCase{"jiao_no_fen", "12.30", "壹拾贰元叁角"},
                    CapitalCase{"negative_gives_absolute", "-12.30", "壹拾贰元叁角"},
                    CapitalCase{"hundred_and_fen", "100.01", "壹佰元零壹分"},
                    CapitalCase{"hundred_and_jiao", "100.10", "壹佰元壹角"},
                    CapitalCase{"zero_run_inside", "1005.00", "壹仟零伍元整"},
                    CapitalCase{"ten_thousands", "100000.00", "壹拾万元整"},
                    CapitalCase{"million_and_one", "1000001.00", "壹佰万零壹元整"},
                    CapitalCase{"zero_wan_digit", "20000500.00", "贰仟万零伍佰元整"},
                    CapitalCase{"largest_32_bit", "21474836.47", "贰仟壹佰肆拾柒万肆仟捌佰叁拾陆元肆角柒分"},
                    CapitalCase{"half_fen_rounds_up", "0.005", "壹分"},
                    // Beyond 21,474,836.47 the amount is converted, not cut at 32 bits.
                    CapitalCase{"just_above_32_bit", "21474836.48", "贰仟壹佰肆拾柒万肆仟捌佰叁拾陆元肆角捌分"},
                    CapitalCase{"hundred_million", "100000000.00", "壹亿元整"},
                    CapitalCase{"yi_with_empty_wan_section", "100000005.20", "壹亿零伍元贰角"},
                    CapitalCase{"yi_and_wan", "123456789.01", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元零壹分"},
                    CapitalCase{"ten_yi", "1000000000.00", "壹拾亿元整"},
                    CapitalCase{"wan_yi", "1000000000000.00", "壹万亿元整"}),
    [](const testing::TestParamInfo<CapitalCase> &i) { return std::string(i.param.name); });

struct MtransCase {
    const char *name;
    const char *amount;
    int scale;
    const char *expected;
};

void PrintTo(const MtransCase &c, std::ostream *os) { *os << c.name; }

class Mtrans : public testing::TestWithParam<MtransCase> {};

TEST_P(Mtrans, WritesTheCapitalForm)
{
    const MtransCase &c = GetParam();
    EXPECT_EQ(vq::f_mtrans(Decimal::fromString(c.amount), c.scale), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Mtrans,
    testing::Values(MtransCase{"jiao_and_fen", "1234.56", 0, "壹仟贰佰叁拾肆元伍角陆分"},
                    MtransCase{"zero_run_inside", "1005", 0, "壹仟零伍元整"},
                    MtransCase{"zero_fen_written", "12.30", 0, "壹拾贰元叁角零分"},
                    MtransCase{"zero_jiao_written", "10.05", 0, "壹拾元零角伍分"},
                    MtransCase{"ten_thousands", "100000", 0, "壹拾万元整"},
                    MtransCase{"million_and_one", "1000001", 0, "壹佰万零壹元整"},
                    MtransCase{"ten_million", "10000000", 0, "壹仟万元整"},
                    MtransCase{"hundred_million", "100000000", 0, "壹亿元整"},
                    MtransCase{"yi_and_wan", "100050000", 0, "壹亿零伍万元整"},
                    MtransCase{"ten_yi", "1000000000", 0, "壹拾亿元整"},
                    MtransCase{"in_wan_yuan", "1.5", 4, "壹万伍仟元整"},
                    MtransCase{"below_one_yuan", "0.50", 0, "零元伍角零分"},
                    MtransCase{"zero", "0", 0, "零元整"}),
    [](const testing::TestParamInfo<MtransCase> &i) { return std::string(i.param.name); });

} // namespace
