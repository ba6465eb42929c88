#include "runtime/core/Decimal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using vq::Decimal;
using namespace vq;

namespace {

Decimal d(const char *s)
{
    const auto v = Decimal::parse(s);
    EXPECT_TRUE(v.has_value()) << "not a decimal: " << s;
    return v.value_or(Decimal());
}

std::string text(const Decimal &v) { return v.toStdString(); }

constexpr const char *Max38 = "99999999999999999999999999999999999999";

} // namespace

// ---- rounding and truncation ----------------------------------------------------------------

struct RoundCase {
    const char *name;
    const char *value;
    int decimals;
    const char *rounded;
    const char *truncated;
};
void PrintTo(const RoundCase &c, std::ostream *os) { *os << c.name; }

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRound, HalfAwayFromZeroAndTruncation)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(text(d(c.value).round(c.decimals)), c.rounded);
    EXPECT_EQ(text(d(c.value).truncate(c.decimals)), c.truncated);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalRound, ::testing::Values(
    RoundCase{"half_fen_up", "0.005", 2, "0.01", "0.00"},
    RoundCase{"negative_half_fen_away", "-0.005", 2, "-0.01", "0.00"},
    RoundCase{"binary_trap_2_675", "2.675", 2, "2.68", "2.67"},
    RoundCase{"negative_binary_trap", "-2.675", 2, "-2.68", "-2.67"},
    RoundCase{"just_below_half", "1.2349999", 2, "1.23", "1.23"},
    RoundCase{"just_above_half", "1.2350001", 2, "1.24", "1.23"},
    RoundCase{"carry_through_nines", "9.995", 2, "10.00", "9.99"},
    RoundCase{"negative_carry", "-9.995", 2, "-10.00", "-9.99"},
    RoundCase{"half_to_integer", "0.5", 0, "1", "0"},
    RoundCase{"negative_half_to_integer", "-0.5", 0, "-1", "0"},
    RoundCase{"tens", "1235", -1, "1240", "1230"},
    RoundCase{"negative_tens", "-1235", -1, "-1240", "-1230"},
    RoundCase{"hundreds_from_fraction", "1249.99", -2, "1200", "1200"},
    RoundCase{"eight_decimals", "0.123456785", 8, "0.12345679", "0.12345678"},
    RoundCase{"more_decimals_than_scale_kept", "1.5", 2, "1.5", "1.5"},
    RoundCase{"wide_value", "99999999999999999999.995", 2, "100000000000000000000.00", "99999999999999999999.99"},
    RoundCase{"everything_dropped", "0.4", -5, "0", "0"},
    RoundCase{"places_beyond_the_range", "-123.45", -40, "0", "0"},
    RoundCase{"most_negative_places", "99999999999999999999.99", INT_MIN, "0", "0"},
    RoundCase{"most_places", "-123.45", INT_MAX, "-123.45", "-123.45"},
    RoundCase{"most_negative_places_of_zero", "0.00", INT_MIN, "0", "0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalText, FixedDecimalsPadAndRound)
{
    struct { const char *value; int decimals; const char *expected; } cases[] = {
        {"1", 2, "1.00"}, {"-0.005", 2, "-0.01"}, {"12.345", 0, "12"}, {"1.5", 3, "1.500"},
        {"2.675", 2, "2.68"}, {"0", 2, "0.00"}, {"1250", -2, "1300"},
        // Beyond the widest scale the decimals are zeros, still as many as asked.
        {"1", 20, "1.00000000000000000000"}, {"-0.123456789012345678", 19, "-0.1234567890123456780"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(d(c.value).toString(c.decimals), QString::fromLatin1(c.expected)) << c.value << " @" << c.decimals;
}

TEST(DecimalRound, CeilFloorAbsNormalized)
{
    struct { const char *value, *ceil, *floor, *abs, *normalized; } cases[] = {
        {"1.2", "2", "1", "1.2", "1.2"},
        {"-1.2", "-1", "-2", "1.2", "-1.2"},
        {"3.000", "3", "3", "3.000", "3"},
        {"-0.001", "0", "-1", "0.001", "-0.001"},
        {"12.500", "13", "12", "12.500", "12.5"},
        {"0.000", "0", "0", "0.000", "0"},
        {"100", "100", "100", "100", "100"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text(d(c.value).ceil()), c.ceil);
        EXPECT_EQ(text(d(c.value).floor()), c.floor);
        EXPECT_EQ(text(d(c.value).abs()), c.abs);
        EXPECT_EQ(text(d(c.value).normalized()), c.normalized);
    }
}

// ---- parse and print --------------------------------------------------------------------------

struct ParseCase {
    const char *name;
    const char *input;
    const char *printed;   // nullptr: the text is no decimal
};
void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class DecimalParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParse, ReadsOrRefuses)
{
    const ParseCase &c = GetParam();
    const auto fromView = Decimal::parse(std::string_view(c.input));
    const auto fromQString = Decimal::parse(QString::fromUtf8(c.input));
    if (!c.printed) {
        EXPECT_FALSE(fromView.has_value()) << text(*fromView);
        EXPECT_FALSE(fromQString.has_value());
        return;
    }
    ASSERT_TRUE(fromView.has_value());
    ASSERT_TRUE(fromQString.has_value());
    EXPECT_EQ(text(*fromView), c.printed);
    EXPECT_EQ(fromQString->toString(), QString::fromLatin1(c.printed));
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalParse, ::testing::Values(
    ParseCase{"keeps_scale", "-1234.5600", "-1234.5600"},
    ParseCase{"plus_sign", "+1", "1"},
    ParseCase{"leading_point", ".5", "0.5"},
    ParseCase{"trailing_point", "7.", "7"},
    ParseCase{"exponent", "1e3", "1000"},
    ParseCase{"negative_exponent", "1.2E-2", "0.012"},
    ParseCase{"blanks_around", " \t7.25 \r\n", "7.25"},
    ParseCase{"one_e_minus_8", "0.00000001", "0.00000001"},
    ParseCase{"eighteen_digits_eight_decimals", "1234567890.12345678", "1234567890.12345678"},
    ParseCase{"largest_integer", Max38, Max38},
    ParseCase{"largest_with_18_decimals", "-99999999999999999999.999999999999999999",
              "-99999999999999999999.999999999999999999"},
    ParseCase{"smallest_step", "0.000000000000000001", "0.000000000000000001"},
    ParseCase{"leading_zeros_do_not_count", "000000000000000000000000000000000000000012.5", "12.5"},
    ParseCase{"beyond_18_decimals_rounds", "0.1234567890123456789", "0.123456789012345679"},
    ParseCase{"tiny_exponent_rounds_up", "5e-19", "0.000000000000000001"},
    ParseCase{"tiny_exponent_rounds_to_zero", "4e-19", "0.000000000000000000"},
    ParseCase{"negative_zero", "-0", "0"},
    ParseCase{"thousands_separator", "1,000", nullptr},
    ParseCase{"letters", "abc", nullptr},
    ParseCase{"empty", "", nullptr},
    ParseCase{"blank", "   ", nullptr},
    ParseCase{"two_points", "1.2.3", nullptr},
    ParseCase{"point_alone", ".", nullptr},
    ParseCase{"sign_alone", "-", nullptr},
    ParseCase{"double_sign", "--1", nullptr},
    ParseCase{"exponent_without_digits", "1e", nullptr},
    ParseCase{"exponent_sign_only", "1e+", nullptr},
    ParseCase{"trailing_letters", "12a", nullptr},
    ParseCase{"inner_blank", "1 000", nullptr},
    ParseCase{"chinese", "\xe5\x85\x83", nullptr},
    ParseCase{"thirty_nine_digits", "999999999999999999999999999999999999999", nullptr},
    ParseCase{"exponent_beyond_38_digits", "1e38", nullptr},
    ParseCase{"rounding_carries_past_38_digits", "99999999999999999999.9999999999999999995", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalText, LiteralsAndFromString)
{
    EXPECT_EQ(text("12.50"_d), "12.50");
    EXPECT_EQ(text(Decimal::fromString(QStringLiteral("x"))), "0");
    EXPECT_EQ(text(Decimal::fromRaw(-5, 3)), "-0.005");
}

// ---- arithmetic ---------------------------------------------------------------------------------

struct ArithCase {
    const char *name;
    const char *a;
    char op;
    const char *b;
    const char *result;
};
void PrintTo(const ArithCase &c, std::ostream *os) { *os << c.name; }

class DecimalArith : public ::testing::TestWithParam<ArithCase> {};

TEST_P(DecimalArith, Exact)
{
    const ArithCase &c = GetParam();
    const Decimal a = d(c.a), b = d(c.b);
    Decimal r;
    switch (c.op) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    case '/': r = a / b; break;
    case '%': r = *a.mod(b); break;
    }
    EXPECT_EQ(text(r), c.result);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalArith, ::testing::Values(
    ArithCase{"no_binary_drift", "0.1", '+', "0.2", "0.3"},
    ArithCase{"scales_align", "1.50", '+', "1.5", "3.00"},
    ArithCase{"one_e_minus_8_kept", "1", '+', "0.00000001", "1.00000001"},
    ArithCase{"money_with_eight_decimals", "1234567890.12345678", '-', "0.00000001", "1234567890.12345677"},
    ArithCase{"sign_change", "1.25", '-', "3", "-1.75"},
    ArithCase{"product_scales_add", "1.25", '*', "0.4", "0.500"},
    ArithCase{"area_times_rate", "123.45", '*', "2.8", "345.660"},
    ArithCase{"negative_product", "-0.5", '*', "0.5", "-0.25"},
    ArithCase{"product_beyond_18_decimals_rounds", "0.000000000015", '*', "0.0000001", "0.000000000000000002"},
    ArithCase{"wide_product_through_256_bits", "12345678901234567890.123456789012345678", '*',
              "1.000000000000000001", "12345678901234567902.469135690246913568"},
    ArithCase{"quotient_default_scale", "1", '/', "3", "0.3333333333"},
    ArithCase{"quotient_default_scale_rounds", "2", '/', "3", "0.6666666667"},
    ArithCase{"mod_sign_of_dividend", "-7.5", '%', "2", "-1.5"},
    ArithCase{"mod_negative_divisor", "7", '%', "-2.5", "2.0"},
    ArithCase{"mod_across_scales", "10", '%', "0.000000000000000003", "0.000000000000000001"},
    ArithCase{"mod_through_256_bits", Max38, '%', "0.000000000000000007", "0.000000000000000001"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalArith, OneEMinus8AddsUpExactly)
{
    Decimal sum;
    const Decimal step = d("0.00000001");
    for (int i = 0; i < 100000; ++i)
        sum += step;
    EXPECT_EQ(text(sum), "0.00100000");
}

struct DivideCase {
    const char *name;
    const char *a;
    const char *b;
    int scale;
    const char *result;
};
void PrintTo(const DivideCase &c, std::ostream *os) { *os << c.name; }

class DecimalDivide : public ::testing::TestWithParam<DivideCase> {};

TEST_P(DecimalDivide, StatedScaleHalfAwayFromZero)
{
    const DivideCase &c = GetParam();
    const auto q = d(c.a).divide(d(c.b), c.scale);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(text(*q), c.result);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalDivide, ::testing::Values(
    DivideCase{"third", "1", "3", 8, "0.33333333"},
    DivideCase{"two_thirds_rounds_up", "2", "3", 8, "0.66666667"},
    DivideCase{"negative_rounds_away", "-2", "3", 2, "-0.67"},
    DivideCase{"half_to_integer", "10", "4", 0, "3"},
    DivideCase{"negative_half_to_integer", "-10", "4", 0, "-3"},
    DivideCase{"negative_divisor", "10", "-4", 1, "-2.5"},
    DivideCase{"eighth_to_fen", "1", "8", 2, "0.13"},
    DivideCase{"scale_below_operands", "1.2345", "1.00", 2, "1.23"},
    DivideCase{"by_smallest_step", "1", "0.000000000000000001", 0, "1000000000000000000"},
    DivideCase{"wide_quotient", "1234567890.12345678", "0.00000007", 2, "17636684144620811.14"},
    DivideCase{"wide_dividend_through_256_bits", "99999999999999999999.999999999999999999", "3", 18,
               "33333333333333333333.333333333333333333"},
    DivideCase{"scale_clamped_to_18", "1", "3", 30, "0.333333333333333333"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DecimalDivide, ByZero)
{
    EXPECT_FALSE(d("1").divide(d("0.00"), 2).has_value());
    EXPECT_FALSE(d("1").mod(d("0")).has_value());
    EXPECT_THROW((void)(d("1") / d("0")), std::domain_error);
}

TEST(DecimalArith, OverflowThrowsInsteadOfSaturating)
{
    const Decimal max = d(Max38);
    EXPECT_THROW((void)(max + d("1")), std::overflow_error);
    EXPECT_THROW((void)(-max - d("1")), std::overflow_error);
    EXPECT_THROW((void)(max * d("10")), std::overflow_error);
    EXPECT_THROW((void)(max + d("0.1")), std::overflow_error);   // aligning the scales overflows
    EXPECT_THROW((void)d("1e30").rescaled(18), std::overflow_error);
    EXPECT_THROW((void)d("1e30").divide(d("0.000000001"), 2), std::overflow_error);
    EXPECT_EQ(text(max - d("1") + d("1")), Max38);
}

TEST(DecimalArith, SumsOverflowOnlyWhenTheResultDoesNotFit)
{
    // nullptr: the result needs more than 38 digits.
    struct { const char *name, *a, *b, *sum, *difference; } cases[] = {
        {"aligning the scales leaves the range, the sum does not", "1e37", "-9999999999999999999999999999999999999.5",
         "0.5", nullptr},
        {"the widest whole number and a fraction of zeros", Max38, "0.00", Max38, Max38},
        {"the widest whole number twice", Max38, Max38, nullptr, "0"},
        {"a fraction that cannot be kept", Max38, "-0.5", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sum)
            EXPECT_EQ(d(c.a) + d(c.b), d(c.sum));
        else
            EXPECT_THROW((void)(d(c.a) + d(c.b)), std::overflow_error);
        if (c.difference)
            EXPECT_EQ(d(c.a) - d(c.b), d(c.difference));
        else
            EXPECT_THROW((void)(d(c.a) - d(c.b)), std::overflow_error);
    }
}

// ---- comparison ---------------------------------------------------------------------------------

TEST(DecimalCompare, ValuesNotTexts)
{
    struct { const char *a; const char *b; int order; } cases[] = {
        {"1.50", "1.5", 0},
        {"0", "-0.000", 0},
        {"1.5", "1.51", -1},
        {"-1.5", "-1.49", -1},
        {"-0.000000000000000001", "0", -1},
        {"2", "1.999999999999999999", 1},
        // Aligning the scales would leave 128 bits: the wider magnitude must still win.
        {Max38, "1.000000000000000000", 1},
        {"-99999999999999999999999999999999999999", "-1.000000000000000000", -1},
        {"0.000000000000000001", Max38, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const auto ord = d(c.a) <=> d(c.b);
        EXPECT_EQ(ord < 0 ? -1 : (ord > 0 ? 1 : 0), c.order);
        EXPECT_EQ(d(c.a) == d(c.b), c.order == 0);
    }
}

// ---- doubles and QVariant -------------------------------------------------------------------------

TEST(DecimalDouble, ShortestRoundTripText)
{
    struct { double v; const char *expected; } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {12.34, "12.34"},
        {1e-8, "0.00000001"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {-123456.789, "-123456.789"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(Decimal::fromDouble(c.v)), c.expected) << c.v;
    EXPECT_THROW((void)Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW((void)Decimal::fromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
}

// An amount stored as REAL and read back must come home to the same fen.
TEST(DecimalDouble, AmountsSurviveRealStorage)
{
    for (long long cents = -100000000; cents <= 100000000000LL; cents += 999983) {
        const Decimal amount = Decimal::fromRaw(cents, 2);
        ASSERT_EQ(Decimal::fromDouble(amount.toDouble()).round(2), amount) << text(amount);
    }
    EXPECT_EQ(d("0.1").toDouble(), 0.1);
    EXPECT_EQ(d("1234567890.12345678").toDouble(), 1234567890.12345678);
}

// The quick reading at a scale gives what the shortest text rounded to that scale gives, also for
// doubles that hold no such decimal (sums, halves, values beyond the quick range).
TEST(DecimalDouble, AtAScaleAsTheShortestTextRounded)
{
    std::vector<double> values = {0.285, 2.675, 1.005, -0.005, 0.1 + 0.2, -0.0, 1e15 + 0.3, 4503599627370495.5,
                                  123456789012.345678, 1e-9, 99999999999.995, -7.125};
    unsigned long long x = 88172645463325252ULL;   // xorshift: the same doubles every run
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        values.push_back(double(static_cast<long long>(x % 2000000000000ULL) - 1000000000000LL) / double(1 + x % 100000));
        values.push_back(double(x % 100000000) / 1000.0);
    }
    for (double v : values)
        for (int scale : {0, 2, 3, 6}) {
            const Decimal slow = Decimal::fromDouble(v).round(scale).rescaled(scale);
            const Decimal quick = Decimal::fromDouble(v, scale);
            ASSERT_EQ(text(quick), text(slow)) << v << " @" << scale;
        }
}

// A double's decimal is its shortest text read, at that text's scale, also where the quick
// reading of few digits gives way (long fractions, sums, magnitudes past 15 digits, tiny values).
TEST(DecimalDouble, AsItsShortestTextReads)
{
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 12.25, 1500, 1e5, 1e15, 999999999999999.0, 1e15 - 0.5, 0.1 + 0.2,
                                  1e-5, 1.5e-7, 1e-300, 4503599627370495.5, 123456789012.345678, 99999999999.995,
                                  -7.125, 2.675, 1e20, 0.000123456789012345};
    unsigned long long x = 0x9E3779B97F4A7C15ULL;   // xorshift: the same doubles every run
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int i = 0; i < 20000; ++i) {
        const long long n = (long long)(next() % 2000000000000ULL) - 1000000000000LL;
        values.push_back(double(n) / double(1LL << (next() % 40)));
        values.push_back(double(n % 100000000) / std::pow(10.0, double(next() % 8)));
    }
    for (double v : values) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        const Decimal read = *Decimal::parse(std::string_view(buf, size_t(res.ptr - buf)));
        const Decimal quick = Decimal::fromDouble(v);
        ASSERT_EQ(quick.coefficient(), read.coefficient()) << buf;
        ASSERT_EQ(quick.scale(), read.scale()) << buf;
    }
}

TEST(DecimalDouble, ToLongLongTruncatesAndSaturates)
{
    EXPECT_EQ(d("-12.9").toLongLong(), -12);
    EXPECT_EQ(d("12.9").toLongLong(), 12);
    EXPECT_EQ(d(Max38).toLongLong(), std::numeric_limits<long long>::max());
    EXPECT_EQ((-d(Max38)).toLongLong(), std::numeric_limits<long long>::min());
}

TEST(DecimalVariant, FromVariant)
{
    struct { const char *name; QVariant v; const char *expected; } cases[] = {
        {"invalid", QVariant(), nullptr},
        {"null_string", QVariant(QMetaType::fromType<QString>()), nullptr},
        {"null_double", QVariant(QMetaType::fromType<double>()), nullptr},
        {"decimal", QVariant::fromValue(d("12.50")), "12.50"},
        {"int", QVariant(int(-5)), "-5"},
        {"longlong", QVariant(qlonglong(9000000000LL)), "9000000000"},
        {"ulonglong_max", QVariant(std::numeric_limits<qulonglong>::max()), "18446744073709551615"},
        {"double_shortest", QVariant(12.34), "12.34"},
        {"double_nan", QVariant(std::numeric_limits<double>::quiet_NaN()), nullptr},
        {"text", QVariant(QStringLiteral(" 12.50 ")), "12.50"},
        {"bad_text", QVariant(QStringLiteral("abc")), nullptr},
        {"empty_text", QVariant(QString::fromLatin1("")), nullptr},
        {"bytes", QVariant(QByteArray("3.5")), "3.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Decimal::fromVariant(c.v);
        if (!c.expected) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(text(*r), c.expected);
    }
}

TEST(DecimalVariant, ConvertsToTextAndDouble)
{
    const QVariant v = d("-12.50").toVariant();
    EXPECT_EQ(v.toString(), QStringLiteral("-12.50"));
    EXPECT_EQ(v.toDouble(), -12.5);
    EXPECT_EQ(v.value<Decimal>(), d("-12.5"));
    EXPECT_TRUE(v.canConvert<QString>());
    // Item buffers compare variants: equal values are equal whatever their scale.
    EXPECT_EQ(QVariant::fromValue(d("1.50")), QVariant::fromValue(d("1.5")));
    EXPECT_NE(QVariant::fromValue(d("1.50")), QVariant::fromValue(d("1.51")));
}
