// Hostile expressions: numbers beyond the exact range, nesting beyond the stack's depth and texts
// beyond any sane length give null and a message (or a refusal with the position), never a throw.

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/Expression.h"
#include "runtime/dw/Format.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::dw;

namespace {

const QString Big = QStringLiteral("90000000000000000000000000000000000000");   // 9e37, 38 digits

QString repeat(const char *s, int n) { return QString::fromLatin1(s).repeated(n); }

// One numeric column "a" holding 9e37 in both rows, a computed field and a formatted column.
class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ds.create(QStringLiteral(
                      "table(column=(type=number name=a dbname=\"t.a\" )\n"
                      "retrieve=\"select a from t\" )\n"
                      "column(name=a band=detail id=1 format=\"0%\" )\n"
                      "compute(name=c_double band=detail expression=\"a * 2\" )\n")), 1)
            << ds.lastError().toStdString();
        for (int r = 1; r <= 2; ++r) {
            ASSERT_EQ(ds.insertRow(0), r);
            ASSERT_EQ(ds.setItem(r, "a", QVariant::fromValue(*Decimal::parse(Big))), 1);
        }
    }
    DataStore ds;
};

} // namespace

TEST_F(Hostile, OverflowGivesNullAndAMessageThroughEveryPath)
{
    registerFunction(QStringLiteral("f_test_huge"), [](const QVariantList &) { return QVariant(1e300); });
    struct { const char *name; QString expr; const char *message; } cases[] = {
        {"power", "10 ^ 40", "number out of range at 4"},
        {"fractional power", "10 ^ 40.5", "number out of range at 4"},
        {"product", "a * a", "number out of range at 3"},
        {"sum of two rows", "sum(a for all)", "number out of range at 1"},
        {"rounding up past the range", "round(99999999999999999999999999999999999999, -1)", "number out of range at 1"},
        {"percent picture", "string(a, '0%')", "'string': the number is out of range for the format '0%' at 1"},
        {"global giving a huge double", "f_test_huge() + 1", "'f_test_huge' gives a number out of range at 1"},
        {"inside a condition", "if(a * 10 > 0, 1, 2)", "number out of range at 6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(c.expr, &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        EXPECT_FALSE(e.evaluate(ds, 1, &error).isValid());
        EXPECT_EQ(error.toStdString(), c.message);
        EXPECT_FALSE(e.test(ds, 1));
        // filter, find and Describe's Evaluate go through the same evaluation.
        EXPECT_EQ(ds.find(c.expr + " > 0", 1, 2), 0);
        EXPECT_EQ(ds.describe(QStringLiteral("Evaluate(\"%1\", 1)").arg(c.expr)), "!");
    }
    EXPECT_EQ(ds.setFilter(QStringLiteral("a * a > 0")), 1);
    EXPECT_EQ(ds.filter(), 1);
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_EQ(ds.setFilter(QString()), 1);
    EXPECT_EQ(ds.filter(), 1);
    EXPECT_EQ(ds.rowCount(), 2);
}

TEST_F(Hostile, ComputedFieldsAndDisplayFormatsShowNothingForAnOverflow)
{
    EXPECT_FALSE(ds.getItem(1, "c_double").isValid());
    EXPECT_EQ(ds.getItemString(1, "c_double"), "");
    // The column's own picture multiplies by 100: beyond the range, so the display is empty.
    EXPECT_EQ(ds.lookupDisplay(1, 1), "");
    QString error;
    EXPECT_EQ(formatValue(QVariant::fromValue(*Decimal::parse(Big)), QStringLiteral("#,##0.00%"), &error), "");
    EXPECT_EQ(error.toStdString(), "the number is out of range for the format '#,##0.00%'");
    EXPECT_EQ(formatValue(QVariant(1e300), QStringLiteral("0.00")), "");
    EXPECT_EQ(formatValue(QVariant::fromValue("12.5"_d), QStringLiteral("0%"), &error), "1250%");
    EXPECT_TRUE(error.isEmpty());
}

TEST(ExpressionBounds, ExtremeArgumentsHaveDefinedResults)
{
    struct { const char *name; const char *expr; const char *expected; } cases[] = {
        {"round to the most negative places", "round(123.45, -2147483648)", "0"},
        {"round to the most places", "round(123.45, 2147483647)", "123.45"},
        {"truncate to the most negative places", "truncate(-99.5, -2147483648)", "0"},
        {"round to the largest power of ten there is", "round(12, -37)", "0"},
        {"string with more decimals than a decimal has", "string(1.5, '0.' + fill('0', 40))", "1.5000000000000000000000000000000000000000"},
        {"a tiny negative power", "2 ^ -200", "0"},
        {"mid from far beyond", "mid('abc', 2147483647, 2147483647)", ""},
        {"left of the most", "left('abc', 2147483647)", "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(QString::fromLatin1(c.expr), &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        const QVariant v = e.evaluate(EmptyContext(), 0, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QString shown = v.typeId() == qMetaTypeId<Decimal>() ? v.value<Decimal>().normalized().toString() : v.toString();
        EXPECT_EQ(shown.toStdString(), c.expected);
    }
}

TEST(ExpressionBounds, NestingBeyondTheLimitIsRefusedWithItsPosition)
{
    const int deep = 5000;
    struct { const char *name; QString expr; int at; } cases[] = {
        {"parentheses", repeat("(", deep) + "1" + repeat(")", deep), MaxExprDepth + 1},
        {"if calls", repeat("if(1, ", deep) + "1" + repeat(", 0)", deep), 0},
        {"unary minus", repeat("-", deep) + "1", MaxExprDepth},
        {"unary plus", repeat("+", deep) + "1", MaxExprDepth},
        {"not", repeat("not ", deep) + "true", 0},
        {"a chain of additions", "1" + repeat("+1", deep), 0},
        {"a chain of comparisons", "1" + repeat("=1", deep), 0},
        {"in lists inside in lists", repeat("1 in (", deep) + "1" + repeat(")", deep), 0},
        {"nested case", repeat("case(1 when 1 then ", deep) + "1" + repeat(")", deep), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(c.expr, &error);
        EXPECT_FALSE(e.isValid());
        EXPECT_TRUE(error.startsWith("Expression is not valid: expression nested too deeply at ")) << error.toStdString();
        if (c.at) {
            EXPECT_EQ(error.toStdString(), QStringLiteral("Expression is not valid: expression nested too deeply at %1").arg(c.at).toStdString());
        }
    }
    // Within the limit the same shapes parse and evaluate.
    const int ok = MaxExprDepth / 2;
    for (const QString &expr : {repeat("(", ok) + "1" + repeat(")", ok), repeat("-", ok) + "1", "1" + repeat("+1", ok),
                                repeat("abs(", ok) + "1" + repeat(")", ok)}) {
        QString error;
        const Expression e = Expression::parse(expr, &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        EXPECT_TRUE(e.evaluate(EmptyContext(), 0, &error).isValid()) << error.toStdString();
    }
}

TEST(ExpressionBounds, TextsBeyondTheBoundAreRefused)
{
    struct { const char *name; const char *expr; const char *message; } cases[] = {
        {"fill", "fill('ab', 2000000000)", "'fill' would give a text of 2000000000 characters, more than 1048576 at 1"},
        {"space", "space(2147483647)", "'space' would give a text of 2147483647 characters, more than 1048576 at 1"},
        {"replace", "replace(fill('x', 1000000), 1, 0, fill('y', 100000))",
         "'replace' would give a text of 1100000 characters, more than 1048576 at 1"},
        {"concatenation", "fill('x', 1000000) + fill('y', 100000)", "text longer than 1048576 characters at 20"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(QString::fromLatin1(c.expr), &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        EXPECT_FALSE(e.evaluate(EmptyContext(), 0, &error).isValid());
        EXPECT_EQ(error.toStdString(), c.message);
    }
    QString error;
    const QVariant v = Expression::parse(QStringLiteral("len(fill('x', 1048576))")).evaluate(EmptyContext(), 0, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(v.value<Decimal>(), Decimal(1048576));
}
