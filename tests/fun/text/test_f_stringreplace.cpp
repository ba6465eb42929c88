// Text utilities: search-text kind, replace, token and occurrence count.
#include "fun/text/f_stringreplace.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    const char *name;
    QString text;
    bool chinese;
};

void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

class IsChinese : public testing::TestWithParam<KindCase> {};

TEST_P(IsChinese, TellsANameFromACode)
{
    EXPECT_EQ(vq::f_ischinese(GetParam().text), GetParam().chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IsChinese,
    testing::Values(KindCase{"name", QStringLiteral("张三"), true},
                    KindCase{"lowercase_initials", QStringLiteral("zs"), true},
                    KindCase{"uppercase_initials", QStringLiteral("ZS"), false},
                    KindCase{"name_with_digit", QStringLiteral("张3"), false},
                    KindCase{"number", QStringLiteral("12.5"), false},
                    KindCase{"space", QStringLiteral(" "), true},
                    KindCase{"empty", QStringLiteral(""), false},
                    KindCase{"null", QString(), false},
                    // A GBK character whose second byte is an ASCII capital (乄 is 81 57, "W").
                    KindCase{"gbk_trail_byte_capital", QStringLiteral("乄"), false}),
    [](const testing::TestParamInfo<KindCase> &i) { return std::string(i.param.name); });

struct NumberCase {
    const char *text;
    bool number;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class IsNumber : public testing::TestWithParam<NumberCase> {};

// A number is digits with at most one point: what a double parse takes besides is a code or a mnemonic.
TEST_P(IsNumber, TakesDigitsWithAtMostOnePoint)
{
    EXPECT_EQ(vq::f_isnumber(QString::fromLatin1(GetParam().text)), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IsNumber,
    testing::Values(NumberCase{"1001", true}, NumberCase{"12.5", true}, NumberCase{".5", true}, NumberCase{"5.", true},
                    NumberCase{" 12 ", true}, NumberCase{"NAN", false}, NumberCase{"nan", false}, NumberCase{"INF", false},
                    NumberCase{"1E5", false}, NumberCase{"1e5", false}, NumberCase{"-1", false}, NumberCase{"+1", false},
                    NumberCase{"1.2.3", false}, NumberCase{".", false}, NumberCase{"", false}, NumberCase{"0x1A", false},
                    NumberCase{"1 2", false}));

struct ReplaceCase {
    const char *name;
    const char *source, *lookFor, *with, *expected;
};

void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.name; }

class StringReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(StringReplace, ReplacesEveryOccurrence)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(vq::f_stringreplace(QString::fromUtf8(c.source), QString::fromUtf8(c.lookFor), QString::fromUtf8(c.with)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringReplace,
    testing::Values(ReplaceCase{"remove_dots", "a.b.c", ".", "", "abc"},
                    ReplaceCase{"inserted_text_not_searched", "aaa", "a", "aa", "aaaaaa"},
                    ReplaceCase{"absent", "abc", "x", "y", "abc"},
                    ReplaceCase{"case_counts", "aAa", "a", "b", "bAb"},
                    ReplaceCase{"empty_look_for", "abc", "", "y", "abc"},
                    ReplaceCase{"chinese", "物业费物业", "物业", "WY", "WY费WY"}),
    [](const testing::TestParamInfo<ReplaceCase> &i) { return std::string(i.param.name); });

struct TokenCase {
    const char *name;
    const char *source, *separator, *token, *rest;
};

void PrintTo(const TokenCase &c, std::ostream *os) { *os << c.name; }

class GetToken : public testing::TestWithParam<TokenCase> {};

TEST_P(GetToken, SplitsOffTheToken)
{
    const TokenCase &c = GetParam();
    QString source = QString::fromUtf8(c.source);
    EXPECT_EQ(vq::f_getoken(source, QString::fromUtf8(c.separator)), QString::fromUtf8(c.token));
    EXPECT_EQ(source, QString::fromUtf8(c.rest));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GetToken,
    testing::Values(TokenCase{"column_type", "char(10)", "(", "char", "10)"},
                    TokenCase{"no_separator", "abc", ",", "abc", "abc"},
                    TokenCase{"separator_first", ",x", ",", "", "x"},
                    TokenCase{"long_separator_leaves_its_tail", "a, b", ", ", "a", " b"},
                    TokenCase{"empty_separator", "abc", "", "abc", "abc"}),
    [](const testing::TestParamInfo<TokenCase> &i) { return std::string(i.param.name); });

struct CountCase {
    const char *name;
    QString parent;
    const char *child;
    int count;
};

void PrintTo(const CountCase &c, std::ostream *os) { *os << c.name; }

class GetNum : public testing::TestWithParam<CountCase> {};

TEST_P(GetNum, CountsOccurrences)
{
    EXPECT_EQ(vq::f_getnum(GetParam().parent, QString::fromUtf8(GetParam().child)), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GetNum,
    testing::Values(CountCase{"selects", QStringLiteral("select a from (select b)"), "select", 2},
                    CountCase{"shared_byte_counts_twice", QStringLiteral("aaa"), "aa", 2},
                    CountCase{"commas", QStringLiteral("a,b,c"), ",", 2},
                    CountCase{"empty_parent", QStringLiteral(""), "a", 0},
                    CountCase{"null_parent", QString(), "a", 0},
                    CountCase{"empty_child", QStringLiteral("abc"), "", 0},
                    CountCase{"chinese_child", QStringLiteral("物物物"), "物", 3}),
    [](const testing::TestParamInfo<CountCase> &i) { return std::string(i.param.name); });

} // namespace
