// The range texts of the room range picker, read and written back, as named cases.
#include "reclib/pickers/range_text.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct ReadCase {
    const char *name;
    QString text;
    QStringList values;
    bool refused = false;
};

QStringList repeated(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

TEST(RangeText, ReadsTheValuesItNamesOrRefusesIt)
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    const ReadCase cases[] = {
        {"numeric range", s("1-6"), {s("1"), s("2"), s("3"), s("4"), s("5"), s("6")}},
        {"list", s("1,3,6,8"), {s("1"), s("3"), s("6"), s("8")}},
        {"range and value", s("1-3,5"), {s("1"), s("2"), s("3"), s("5")}},
        {"letters in capitals", s("a-c"), {s("A"), s("B"), s("C")}},
        {"letter list", s("A,b,C"), {s("A"), s("B"), s("C")}},
        {"width of the start kept", s("01-03"), {s("01"), s("02"), s("03")}},
        {"width grows past the start", s("8-10"), {s("8"), s("9"), s("10")}},
        {"width kept across a hundred", s("098-101"), {s("098"), s("099"), s("100"), s("101")}},
        {"a range of one", s("5-5"), {s("5")}},
        {"brackets are part of the values", s("(1,3)"), {s("(1"), s("3)")}},
        {"blanks are part of the values", s("1, 3"), {s("1"), s(" 3")}},
        {"quote kept as typed", s("A'B"), {s("A'B")}},
        {"Chinese value", s("东,西"), {s("东"), s("西")}},
        {"empty pieces dropped", s(",5,,6,"), {s("5"), s("6")}},
        {"empty text", s(""), {}},
        {"exactly the limit", s("1-10000"), repeated(1, 10000)},
        {"two dashes", s("1-2-3"), {}, true},
        {"two dashes after a good piece", s("5,1-2-3"), {}, true},
        {"start after end", s("6-1"), {}, true},
        {"letters backwards", s("C-A"), {}, true},
        {"numeric start, letter end", s("5-x"), {}, true},
        {"letter start, numeric end", s("A-9"), {}, true},
        {"last letter behind a common part", s("AB-AD"), {s("AB"), s("AC"), s("AD")}},
        {"last digit behind a letter", s("a1-a3"), {s("A1"), s("A2"), s("A3")}},
        {"first letters of longer ends", s("A1-C1"), {s("A1"), s("B"), s("C")}},
        {"longer ends backwards", s("AD-AB"), {}, true},
        {"no start", s("-3"), {}, true},
        {"no end", s("3-"), {}, true},
        {"over the limit in one range", s("1-10001"), {}, true},
        {"over the limit across pieces", s("1-9999,A,B"), {}, true},
        {"a huge number", s("1-99999999999999999999"), {}, true},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RangeValues r = wf_xmjx(c.text);
        EXPECT_EQ(r.values, c.values);
        EXPECT_EQ(!r.ok(), c.refused) << r.error.toStdString();
    }
    EXPECT_TRUE(wf_xmjx(QStringLiteral("5-x")).error.contains(QStringLiteral("5-X")));
    EXPECT_TRUE(wf_xmjx(QStringLiteral("1-10001")).error.contains(QStringLiteral("10000")));
}

struct WriteCase {
    const char *name;
    QStringList values;
    QString text;
};

TEST(RangeText, WritesRunsThatReadBackToTheSameValues)
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    const WriteCase cases[] = {
        {"no values", {}, s("")},
        {"one value", {s("5")}, s("5")},
        {"a run", {s("1"), s("2"), s("3")}, s("1-3")},
        {"runs and a single", {s("1"), s("2"), s("4"), s("5"), s("7")}, s("1-2,4-5,7")},
        {"letters", {s("A"), s("B"), s("C"), s("E")}, s("A-C,E")},
        {"letters then numbers", {s("A"), s("B"), s("1"), s("2")}, s("A-B,1-2")},
        {"across a width", {s("9"), s("10")}, s("9-10")},
        {"zero-padded", {s("01"), s("02"), s("03")}, s("01-03")},
        {"width changes", {s("1"), s("02"), s("03")}, s("1,02-03")},
        {"empty value left out", {s(""), s("1"), s("2")}, s("1-2")},
        {"longer than one character", {s("1A"), s("1B")}, s("1A,1B")},
        {"repeated", {s("1"), s("1")}, s("1,1")},
        {"small letters are not joined", {s("a"), s("b")}, s("a,b")},
        {"descending", {s("3"), s("2")}, s("3,2")},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wf_xmhc(c.values), c.text);
    }
}

TEST(RangeText, WrittenTextReadsBackAsItsValues)
{
    const QList<QStringList> lists = {
        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05")},
        {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")},
        {QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("3")},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("10")},
        {QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("100")},
    };
    for (const QStringList &l : lists) {
        SCOPED_TRACE(l.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(wf_xmjx(wf_xmhc(l)).values, l);
    }
}

} // namespace
