// Days in the month of a date, and the window centring offset.
#include "fun/forms/f_center.h"
#include "fun/text/f_getmonthdays.h"

#include <gtest/gtest.h>

namespace {

struct MonthCase {
    const char *name;
    QDateTime date;
    int days;
};

void PrintTo(const MonthCase &c, std::ostream *os) { *os << c.name; }

class MonthDays : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthDays, CountsTheDays)
{
    EXPECT_EQ(vq::f_getmonthdays(GetParam().date), GetParam().days);
}

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(13, 45, 10)); }

INSTANTIATE_TEST_SUITE_P(
    Dates, MonthDays,
    testing::Values(MonthCase{"leap_february", at(2024, 2, 10), 29},
                    MonthCase{"plain_february", at(2023, 2, 28), 28},
                    MonthCase{"february_1900_not_leap", at(1900, 2, 1), 28},
                    MonthCase{"april", at(2024, 4, 30), 30},
                    MonthCase{"december_into_next_year", at(2023, 12, 31), 31},
                    MonthCase{"first_day_of_1900", at(1900, 1, 1), 0},
                    MonthCase{"before_1900", at(1899, 12, 31), 0},
                    MonthCase{"null", QDateTime(), 0}),
    [](const testing::TestParamInfo<MonthCase> &i) { return std::string(i.param.name); });

struct CentreCase {
    const char *name;
    int screen, size, offset;
};

void PrintTo(const CentreCase &c, std::ostream *os) { *os << c.name; }

class CentreOffset : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreOffset, PlacesTheWindow)
{
    EXPECT_EQ(vq::f_center_offset(GetParam().screen, GetParam().size), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CentreOffset,
    testing::Values(CentreCase{"odd_width_cut_toward_zero", 1000, 301, 349},
                    CentreCase{"wider_than_screen", 1000, 1200, 0},
                    CentreCase{"exactly_screen_width", 1000, 1000, 0},
                    CentreCase{"even", 1000, 400, 300}),
    [](const testing::TestParamInfo<CentreCase> &i) { return std::string(i.param.name); });

} // namespace
