// One figure per print box: both helpers over the boxes of the amounts that matter.
#include "fun/amounts/f_midje.h"

#include <gtest/gtest.h>

using vq::Decimal;

namespace {

struct BoxCase {
    const char *name;
    const char *amount;
    int box;
    int figures;  // f_midje's ai_bz
    const char *expected;
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class Midje : public testing::TestWithParam<BoxCase> {};

TEST_P(Midje, GivesTheBox)
{
    const BoxCase &c = GetParam();
    EXPECT_EQ(vq::f_midje(Decimal::fromString(c.amount), c.box, c.figures), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Midje,
    testing::Values(BoxCase{"front_box_figure_empty", "1234.56", 1, 1, ""},
                    BoxCase{"box5_figure_empty", "1234.56", 5, 1, ""},
                    BoxCase{"box6_figure", "1234.56", 6, 1, "1"},
                    BoxCase{"box9_figure", "1234.56", 9, 1, "4"},
                    BoxCase{"box11_figure", "1234.56", 11, 1, "6"},
                    BoxCase{"front_box_capital_slash", "1234.56", 1, 0, "/"},
                    BoxCase{"box5_capital_slash", "1234.56", 5, 0, "/"},
                    BoxCase{"box6_capital", "1234.56", 6, 0, "壹"},
                    BoxCase{"box10_capital", "1234.56", 10, 0, "伍"},
                    BoxCase{"box11_capital", "1234.56", 11, 0, "陆"},
                    BoxCase{"negative_drops_sign", "-1234.56", 8, 1, "3"},
                    BoxCase{"negative_capital", "-1234.56", 4, 0, "/"},
                    BoxCase{"zero_figure", "0", 3, 1, "0"},
                    BoxCase{"zero_capital", "0", 11, 0, "零"},
                    BoxCase{"fen_only_capital", "0.05", 11, 0, "伍"},
                    BoxCase{"fen_only_front_capital", "0.05", 10, 0, "/"},
                    BoxCase{"beyond_row_figure", "1234.56", 12, 1, ""},
                    BoxCase{"beyond_row_capital", "1234.56", 12, 0, "零"},
                    BoxCase{"other_flag_means_capitals", "1234.56", 7, 7, "贰"}),
    [](const testing::TestParamInfo<BoxCase> &i) { return std::string(i.param.name); });

class JePrint : public testing::TestWithParam<BoxCase> {};

TEST_P(JePrint, GivesTheBoxFromTheRight)
{
    const BoxCase &c = GetParam();
    EXPECT_EQ(vq::f_getje_print(Decimal::fromString(c.amount), c.box), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, JePrint,
    testing::Values(BoxCase{"fen", "1234.56", 1, 0, "6"},
                    BoxCase{"jiao", "1234.56", 2, 0, "5"},
                    BoxCase{"yuan", "1234.56", 3, 0, "4"},
                    BoxCase{"thousands", "1234.56", 6, 0, "1"},
                    BoxCase{"beyond", "1234.56", 7, 0, ""},
                    BoxCase{"below_one", "1234.56", 0, 0, ""},
                    BoxCase{"small_fen", "0.05", 1, 0, "5"},
                    BoxCase{"small_jiao_zero", "0.05", 2, 0, "0"},
                    BoxCase{"small_yuan_zero", "0.05", 3, 0, "0"},
                    BoxCase{"small_beyond", "0.05", 4, 0, ""},
                    BoxCase{"negative_fen", "-12.50", 1, 0, "0"},
                    BoxCase{"negative_jiao", "-12.50", 2, 0, "5"},
                    BoxCase{"negative_tens", "-12.50", 4, 0, "1"},
                    BoxCase{"negative_sign_box", "-12.50", 5, 0, "-"},
                    BoxCase{"negative_beyond", "-12.50", 6, 0, ""}),
    [](const testing::TestParamInfo<BoxCase> &i) { return std::string(i.param.name); });

} // namespace
