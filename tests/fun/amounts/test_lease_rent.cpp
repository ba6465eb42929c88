// A lease's rent, unit price and total from one another: the figures the clerk checks by hand,
// the area of each basis, and the terms and areas of 0 that give no figure.
#include "fun/amounts/lease_rent.h"

#include <gtest/gtest.h>

using vq::Decimal;

namespace {

Decimal d(const char *s) { return Decimal::fromString(s); }

struct TermsCase {
    const char *name;
    const char *total;    // typed contract total
    const char *months;
    const char *area;
    const char *rent;     // rent it gives; "" for none
    const char *price;
};

void PrintTo(const TermsCase &c, std::ostream *os) { *os << c.name; }

class FromTotal : public testing::TestWithParam<TermsCase> {};

TEST_P(FromTotal, GivesRentAndPrice)
{
    const TermsCase &c = GetParam();
    const std::optional<Decimal> rent = vq::rent_from_total(d(c.total), d(c.months));
    if (*c.rent) {
        ASSERT_TRUE(rent);
        EXPECT_EQ(rent->toString(), QString::fromLatin1(c.rent));
    } else {
        EXPECT_FALSE(rent);
    }
    EXPECT_EQ(vq::price_from_total(d(c.total), d(c.months), d(c.area)).toString(2), QString::fromLatin1(c.price));
}

INSTANTIATE_TEST_SUITE_P(
    Totals, FromTotal,
    testing::Values(TermsCase{"year_over_50", "10000", "12", "50", "833.33", "16.67"},  // 16.666.. not 833.33 / 50
                    TermsCase{"area_0", "10000", "12", "0", "833.33", "0.00"},
                    TermsCase{"no_term", "10000", "0", "50", "", "0.00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LeaseRent, PriceAndRentOverTheArea)
{
    EXPECT_EQ(vq::rent_from_price(d("16.5"), d("50")), d("825"));
    // Left unrounded: the rent column's own scale applies when it is stored.
    EXPECT_EQ(vq::rent_from_price(d("16.333"), d("50.5")).toString(), QStringLiteral("824.8165"));
    EXPECT_EQ(vq::price_from_rent(d("1000"), d("50")).value_or(Decimal()).toString(2), QStringLiteral("20.00"));
    EXPECT_FALSE(vq::price_from_rent(d("1000"), d("0")));
    EXPECT_EQ(vq::contract_total(d("824.8165"), d("12")).toString(2), QStringLiteral("9897.80"));
}

TEST(LeaseRent, EachBasisItsArea)
{
    const struct {
        long long basis;
        const char *area;
    } cases[] = {{0, "50.125"}, {1, "50.125"}, {2, "41.5"}, {3, "38.25"}, {4, "0"}, {-1, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(vq::rent_area(c.basis, d("50.125"), d("41.5"), d("38.25")), d(c.area)) << c.basis;
}

} // namespace
