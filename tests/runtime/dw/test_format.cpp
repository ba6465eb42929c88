// Display formats and reading edited text back.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Format.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <vector>

using namespace vq;
using namespace vq::dw;

namespace {

QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

struct Case {
    const char *name;
    QVariant value;
    const char *format;
    const char *expected;
};

void checkAll(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)).toStdString(), std::string(c.expected));
    }
}

const QDateTime stamp(QDate(2024, 3, 5), QTime(7, 8, 9, 123));

} // namespace

TEST(Format, Dates)
{
    checkAll({
        {"date", QDate(2024, 3, 5), "yyyy-mm-dd", "2024-03-05"},
        {"date of a datetime", stamp, "yyyy-mm-dd", "2024-03-05"},
        {"trailing blank kept", QDate(2024, 3, 5), "yyyy-mm-dd ", "2024-03-05 "},
        {"date and time", stamp, "yyyy-mm-dd hh:mm:ss", "2024-03-05 07:08:09"},
        {"dotted", QDate(2024, 3, 5), "yyyy.mm.dd", "2024.03.05"},
        {"Chinese", QDate(2024, 3, 5), "yyyy年mm月dd日", "2024年03月05日"},
        {"Chinese with capital MM", QDate(2024, 3, 5), "yyyy年MM月dd日", "2024年03月05日"},
        {"hours and minutes", stamp, "hh:mm", "07:08"},
        {"compact", QDate(2024, 3, 5), "yyyymmdd", "20240305"},
        {"year and month", QDate(2024, 3, 5), "yyyymm", "202403"},
        {"year and month with a dash", QDate(2024, 3, 5), "yyyy-mm", "2024-03"},
        {"short date and time", stamp, "[shortdate] [time]", "2024-03-05 07:08:09"},
        {"milliseconds after a colon", stamp, "YYYY-MM-DD HH:MM:SS:FFF", "2024-03-05 07:08:09:123"},
        {"milliseconds after a point", stamp, "yyyy-mm-dd hh:mm:ss.fff", "2024-03-05 07:08:09.123"},
        {"a date has midnight", QDate(2024, 3, 5), "yyyy-mm-dd hh:mm", "2024-03-05 00:00"},
        {"time of day", QTime(23, 5, 0), "hh:mm:ss", "23:05:00"},
        {"12-hour clock", QTime(23, 5, 0), "h:mm am/pm", "11:05 pm"},
        {"month and day names", QDate(2024, 1, 7), "dddd, mmmm d", "Sunday, January 7"},
        {"general date", QDate(2024, 3, 5), "[general]", "2024-03-05"},
        {"general datetime", stamp, "[general]", "2024-03-05 07:08:09"},
        {"no format", stamp, "", "2024-03-05 07:08:09"},
        {"null date", QVariant(QMetaType::fromType<QDate>()), "yyyy-mm-dd", ""},
    });
}

// A picture read once answers alike when it comes again: among others, in another order and after
// more distinct pictures than a painter's lists ever show.
TEST(Format, DatePicturesAskedAgainFormatAlike)
{
    const std::vector<Case> cases = {
        {"minutes after hours", stamp, "hh:mm", "07:08"},
        {"month alone", stamp, "mm", "03"},
        {"minutes before seconds", stamp, "mm:ss", "08:09"},
        {"quoted letters", stamp, "yyyy\"mm\"dd", "2024mm05"},
        {"date and time", stamp, "yyyy-mm-dd hh:mm", "2024-03-05 07:08"},
    };
    checkAll(cases);
    for (int i = 0; i < 600; ++i) {
        const QString picture = QStringLiteral("yyyy\"%1\"mm").arg(i);
        ASSERT_EQ(formatValue(stamp, picture), QStringLiteral("2024%1").arg(i) + QStringLiteral("03")) << i;
    }
    checkAll({cases.rbegin(), cases.rend()});
    bool ok = false;
    EXPECT_EQ(parseEdited(QStringLiteral("07:08"), QStringLiteral("hh:mm"), EditType::Time, &ok), QVariant(QTime(7, 8)));
    EXPECT_TRUE(ok);
}

TEST(Format, Numbers)
{
    checkAll({
        {"two decimals", dec("1234.5"), "##########0.00", "1234.50"},
        {"zero keeps its required digit", dec("0"), "##########0.00", "0.00"},
        {"thousands with optional decimals", dec("1234567.891"), "###,###.##", "1,234,567.89"},
        {"optional decimals dropped", dec("1234"), "###,###.##", "1,234"},
        {"thousands and two decimals", dec("1234.5"), "#,##0.00", "1,234.50"},
        {"negative", dec("-1234.5"), "#,##0.00", "-1,234.50"},
        {"odd comma place still groups by three", dec("1234567.5"), "###,###0.00", "1,234,567.50"},
        {"three groups", dec("1234567.5"), "###,###,##0.00", "1,234,567.50"},
        {"round half away from zero", dec("2.675"), "0.00", "2.68"},
        {"round negative half away from zero", dec("-2.675"), "0.00", "-2.68"},
        {"no negative zero", dec("-0.001"), "0.00", "0.00"},
        {"whole number half up", dec("2.5"), "0", "3"},
        {"whole number negative half", dec("-2.5"), "0", "-3"},
        {"general drops trailing zeros", dec("12.50"), "[general]", "12.5"},
        {"general in capitals", dec("12.50"), "[GENERAL]", "12.5"},
        {"zero padded to seven digits", dec("42"), "#######0000000", "0000042"},
        {"at least three digits", dec("2"), "###000", "002"},
        {"more digits than zeros", dec("1000"), "###000", "1000"},
        {"two-digit line number", dec("5"), "##00", "05"},
        {"line number 100", dec("100"), "##00", "100"},
        {"four-digit sequence", QVariant(7), "0000", "0007"},
        {"percent", dec("0.125"), "0.00%", "12.50%"},
        {"positive section", dec("1234.5"), "$#,##0.00;($#,##0.00)", "$1,234.50"},
        {"negative section", dec("-1234.5"), "$#,##0.00;($#,##0.00)", "($1,234.50)"},
        {"colour prefix ignored", dec("5"), "[red]0.00", "5.00"},
        {"colour in the negative section", dec("-5"), "0.00;[red]-0.00", "-5.00"},
        {"zero section", dec("0"), "0.00;-0.00;\"nil\"", "nil"},
        {"no leading zero", dec("0.5"), "########.00", ".50"},
        {"zero without leading zero", dec("0"), "########.00", ".00"},
        {"whole number", dec("1234.5"), "#0", "1235"},
        {"double read back", QVariant(0.1 + 0.2), "0.00", "0.30"},
        {"large amount", dec("12345678901234.56"), "#,##0.00", "12,345,678,901,234.56"},
        {"null", QVariant(), "0.00", ""},
        {"null section", QVariant(), "0.00;-0.00;0;\"none\"", "none"},
        {"text unchanged", QStringLiteral("abc"), "[general]", "abc"},
        {"text under a number format", QStringLiteral("A01"), "0.00", "A01"},
    });
}

TEST(Format, ParseEdited)
{
    struct P {
        const char *name;
        const char *text;
        const char *format;
        EditType type;
        QVariant expected;
        bool ok;
    };
    const std::vector<P> cases = {
        {"grouped number", "1,234.50", "#,##0.00", EditType::Number, dec("1234.50"), true},
        {"plain number", " 12.5 ", "##########0.00", EditType::Number, dec("12.5"), true},
        {"currency", "$1,234.50", "$#,##0.00;($#,##0.00)", EditType::Number, dec("1234.5"), true},
        {"negative section", "($1,234.50)", "$#,##0.00;($#,##0.00)", EditType::Number, dec("-1234.5"), true},
        {"percent", "12.50%", "0.00%", EditType::Number, dec("0.125"), true},
        {"minus", "-3", "0", EditType::Number, dec("-3"), true},
        {"no number", "abc", "0.00", EditType::Number, QVariant(), false},
        // A grouping comma or space stands between groups of three digits before the point, or the text is no number.
        {"grouped without a point", "1,234", "0.000", EditType::Number, dec("1234"), true},
        {"grouped with a fraction", "1,234.5", "0.000", EditType::Number, dec("1234.5"), true},
        {"grouped by spaces", "1 234 567", "0", EditType::Number, dec("1234567"), true},
        {"grouped negative", "-12,345.5", "0.00", EditType::Number, dec("-12345.5"), true},
        {"percent after a space", "12.5 %", "0.00%", EditType::Number, dec("0.125"), true},
        {"comma inside a group", "1,2", "0.000", EditType::Number, QVariant(), false},
        {"space inside a group", "1 2", "0.000", EditType::Number, QVariant(), false},
        {"a group of four", "1,2345", "0.000", EditType::Number, QVariant(), false},
        {"a first group of four", "1234,567", "0", EditType::Number, QVariant(), false},
        {"a comma after the point", "1.234,5", "0.000", EditType::Number, QVariant(), false},
        {"comma and space mixed", "1,234 567", "0", EditType::Number, QVariant(), false},
        {"a comma first", ",123", "0", EditType::Number, QVariant(), false},
        {"a comma last", "1,234,", "0", EditType::Number, QVariant(), false},
        {"a comma before the point", "1,.5", "0.00", EditType::Number, QVariant(), false},
        {"an exponent", "1e1", "0.000", EditType::Number, QVariant(), false},
        {"a negative capital exponent", "1E-1", "0.000", EditType::Number, QVariant(), false},
        {"empty is null", "  ", "0.00", EditType::Number, QVariant(), true},
        {"Chinese date", "2024年03月05日", "yyyy年mm月dd日", EditType::Date, QDate(2024, 3, 5), true},
        {"short parts", "2024-3-5", "yyyy-mm-dd", EditType::Date, QDate(2024, 3, 5), true},
        {"compact date", "20240305", "yyyymmdd", EditType::Date, QDate(2024, 3, 5), true},
        {"other separator still read", "2024/03/05", "yyyy-mm-dd", EditType::Date, QDate(2024, 3, 5), true},
        {"no such day", "2024-02-30", "yyyy-mm-dd", EditType::Date, QVariant(), false},
        {"date and time", "2024-03-05 07:08:09", "yyyy-mm-dd hh:mm:ss", EditType::DateTime,
         QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), true},
        {"datetime from a date", "2024-03-05", "yyyy-mm-dd", EditType::DateTime, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), true},
        {"a month picture names its first day", "2024-09", "yyyy-mm", EditType::DateTime, QDateTime(QDate(2024, 9, 1), QTime(0, 0)), true},
        {"no such month", "2024-13", "yyyy-mm", EditType::Date, QVariant(), false},
        {"time", "07:08", "hh:mm", EditType::Time, QTime(7, 8), true},
        {"datetime through a time picture", "22:05", "hh:mm", EditType::DateTime, QDateTime(QDate(1900, 1, 1), QTime(22, 5)), true},
        {"no such hour", "25:00", "hh:mm", EditType::DateTime, QVariant(), false},
        {"general date", "2024-03-05", "[general]", EditType::Date, QDate(2024, 3, 5), true},
        {"text as typed", " a ", "[general]", EditType::Text, QStringLiteral(" a "), true},
    };
    for (const P &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = !c.ok;
        const QVariant v = parseEdited(QString::fromUtf8(c.text), QString::fromUtf8(c.format), c.type, &ok);
        EXPECT_EQ(ok, c.ok);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(v.isValid());
        } else if (c.expected.typeId() == qMetaTypeId<Decimal>()) {
            ASSERT_EQ(v.typeId(), qMetaTypeId<Decimal>());
            EXPECT_EQ(v.value<Decimal>(), c.expected.value<Decimal>());
        } else {
            EXPECT_EQ(v, c.expected);
        }
    }
}

TEST(Format, EditedTextReadsBackWhatWasShown)
{
    struct R {
        const char *name;
        QVariant value;
        const char *format;
        EditType type;
    };
    const std::vector<R> cases = {
        {"amount", dec("-1234567.89"), "#,##0.00", EditType::Number},
        {"bracketed negative", dec("-0.5"), "$#,##0.00;($#,##0.00)", EditType::Number},
        {"Chinese date", QDate(1999, 12, 31), "yyyy年mm月dd日", EditType::Date},
        {"timestamp", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), "yyyy-mm-dd hh:mm:ss", EditType::DateTime},
    };
    for (const R &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const QString shown = formatValue(c.value, QString::fromUtf8(c.format));
        const QVariant back = parseEdited(shown, QString::fromUtf8(c.format), c.type, &ok);
        EXPECT_TRUE(ok) << shown.toStdString();
        EXPECT_EQ(formatValue(back, QString::fromUtf8(c.format)), shown);
    }
}
