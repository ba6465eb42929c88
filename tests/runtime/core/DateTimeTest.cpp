#include "runtime/core/DateTime.h"

#include <gtest/gtest.h>

using namespace vq;

TEST(DateTimeText, SqlText)
{
    EXPECT_EQ(toSqlText(QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9))), QStringLiteral("2024-02-29 07:05:09"));
    EXPECT_EQ(toSqlText(QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9, 30))), QStringLiteral("2024-02-29 07:05:09.030"));
    EXPECT_EQ(toSqlText(QDate(2024, 1, 2)), QStringLiteral("2024-01-02"));
    EXPECT_TRUE(toSqlText(QDateTime()).isEmpty());
    EXPECT_TRUE(toSqlText(QDate()).isEmpty());
    // Every field padded, the year to four digits, as the formatter writes them.
    EXPECT_EQ(toSqlText(QDateTime(QDate(999, 1, 2), QTime(0, 0))), QStringLiteral("0999-01-02 00:00:00"));
    EXPECT_EQ(toSqlText(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))), QStringLiteral("9999-12-31 23:59:59.999"));
    EXPECT_EQ(toSqlText(QDate(33, 7, 4)), QStringLiteral("0033-07-04"));
    EXPECT_EQ(toSqlText(QDate(10000, 1, 1)), QDate(10000, 1, 1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(toSqlText(QDateTime()).isNull());
    EXPECT_TRUE(toSqlText(QDate()).isNull());
    // Written without allocating, the same texts; the years the formatter writes are left to it.
    const QDateTime times[] = {QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9)), QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9, 30)),
                               QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
                               QDateTime()};
    for (const QDateTime &t : times) {
        char out[SqlTextChars];
        const int n = sqlTextChars(t, out);
        EXPECT_EQ(QString::fromLatin1(out, n), toSqlText(t)) << qPrintable(toSqlText(t));
        const int d = sqlTextChars(t.date(), out);
        EXPECT_EQ(QString::fromLatin1(out, d), toSqlText(t.date())) << qPrintable(toSqlText(t));
    }
    char out[SqlTextChars];
    EXPECT_EQ(sqlTextChars(QDateTime(QDate(10000, 1, 1), QTime(0, 0)), out), -1);
    EXPECT_EQ(sqlTextChars(QDate(-44, 3, 15), out), -1);
}

TEST(DateTimeText, Parse)
{
    struct { const char *text; QDateTime expected; } cases[] = {
        {"2024-01-02", QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"2024-01-02 10:30", QDateTime(QDate(2024, 1, 2), QTime(10, 30))},
        {"2024-01-02 10:30:15", QDateTime(QDate(2024, 1, 2), QTime(10, 30, 15))},
        {"2024-01-02 10:30:15.250", QDateTime(QDate(2024, 1, 2), QTime(10, 30, 15, 250))},
        {"2024-01-02 10:30:15.5", QDateTime(QDate(2024, 1, 2), QTime(10, 30, 15, 500))},
        {"2024-01-02 10:30:15.123456", QDateTime(QDate(2024, 1, 2), QTime(10, 30, 15, 123))},
        {"2024-01-02T10:30:15", QDateTime(QDate(2024, 1, 2), QTime(10, 30, 15))},
        {"2024/01/02", QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"2024/01/02 23:59:59", QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59))},
        {" 2024-12-31 ", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
    };
    for (const auto &c : cases) {
        const auto r = parseDateTime(QString::fromLatin1(c.text));
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(*r, c.expected) << c.text;
        EXPECT_EQ(r->timeSpec(), Qt::LocalTime) << c.text;
    }
    for (const char *bad : {"", "abc", "2024-02-30", "2024-13-01", "2024-01-02 25:00", "2024-01-02 10",
                            "2024-01/02", "24-01-02", "2024-01-02 10:30:61", "2024-01-02x", "2024-01-02 10:30:15."})
        EXPECT_FALSE(parseDateTime(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(DateTimeText, RoundTrip)
{
    const QDateTime dt(QDate(1999, 12, 31), QTime(23, 59, 58, 7));
    EXPECT_EQ(parseDateTime(toSqlText(dt)), dt);
}
