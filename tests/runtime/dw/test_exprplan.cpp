// Filters of columns against constants (or lists of them) take a quicker road than other
// expressions; they must pass exactly the rows the evaluator passes, nulls, mixed kinds and faults
// included.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

using namespace vq;
using namespace vq::dw;

namespace {

QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

// Rows in memory; with `byReference` the cells are also handed out in place, and with `rowStored`
// the first that many columns of a row side by side as well (the rest only cell by cell).
class CellsContext : public ExprContext {
public:
    QStringList names{QStringLiteral("amount"), QStringLiteral("kind"), QStringLiteral("mixed"), QStringLiteral("d")};
    std::vector<std::vector<QVariant>> rows;
    bool byReference = true;
    int rowStored = 0;
    mutable ExprCache cache;

    int columnIndex(const QString &name) const override
    {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i + 1;
        return 0;
    }
    QVariant columnValue(int column, int row) const override
    {
        const QVariant *p = cell(column, row);
        return p ? *p : QVariant();
    }
    const QVariant *cellRef(int column, int row) const override { return byReference ? cell(column, row) : nullptr; }
    const QVariant *rowCells(int row) const override
    {
        return rowStored > 0 && row >= 1 && row <= rowCount() ? rows[size_t(row - 1)].data() : nullptr;
    }
    int storedColumns() const override { return rowStored; }
    int rowCount() const override { return int(rows.size()); }
    ExprCache *exprCache() const override { return &cache; }

private:
    const QVariant *cell(int column, int row) const
    {
        if (row < 1 || row > rowCount() || column < 1 || column > names.size())
            return nullptr;
        return &rows[size_t(row - 1)][size_t(column - 1)];
    }
};

} // namespace

TEST(ExpressionPlan, PassesTheRowsTheEvaluatorPasses)
{
    CellsContext ctx;
    const QString text = QStringLiteral("A");
    ctx.rows = {
        {dec("500.00"), text, dec("1"), QDate(2024, 1, 1)},
        {dec("500.01"), QStringLiteral("B"), QStringLiteral("x"), QDate(2024, 3, 1)},
        {dec("499.5"), QStringLiteral("AB"), QVariant(7), QVariant()},
        {QVariant(), text, QVariant(), QDate(2024, 2, 1)},
        {dec("12345678901234567890.123456"), QStringLiteral(""), QVariant(true), QDate(2023, 12, 31)},
        {dec("-3"), QString(), dec("2.5"), QDate(2024, 1, 1)},
        {QVariant(600), QStringLiteral("a"), QVariant(2.5), QDate(2024, 1, 2)},
    };
    const char *const cases[] = {
        "amount > 500",
        "500 < amount",
        "amount >= 500.000",
        "amount = 500 or amount < 0",
        "amount <> 500.0",
        "amount <= 499.5",
        "amount > 99999999999999999999999999999999999",
        "amount > 0.0000000000000001",
        "amount > 500 and kind = 'A'",
        "kind = 'A' and amount > 500",
        "not (kind = 'A')",
        "not (amount > 500 or kind < 'B')",
        "kind >= 'A' and kind < 'B'",
        "kind = ''",
        "mixed > 1",
        "mixed = 'x' or kind = 'A'",
        "kind = 'A' or mixed = 'x'",
        "mixed > 1 and amount < 0",
        "d = 2024-01-01",
        "d > 2024-01-01 and d < 2024-03-01",
        "#1 > 500 and #2 = 'A'",
        "#9 = 1 or kind = 'A'",
        "kind = 'A' or #9 = 1",
        "amount = kind",
        "amount > 500 and isnull(d)",
        "kind in ('A', 'B')",
        "kind not in ('A', '')",
        "amount in (500, 600, -3)",
        "not (amount in (499.5))",
        "mixed in ('x', 1)",
        "mixed in (1, 'x')",
        "kind in ('AB') or amount in (500.01)",
        "kind in ('A') and amount > 500",
        "d in (2024-01-01, 2023-12-31)",
        "#9 in (1) or kind = 'A'",
        "#2 in ('a', 'A')",
    };
    const struct {
        bool byReference;
        int rowStored;
        const char *how;
    } modes[] = {{true, 0, " (in place)"}, {false, 0, " (copied)"}, {true, 3, " (by row, the last column in place)"},
                 {false, 3, " (by row, the last column copied)"}};
    for (const auto &mode : modes) {
        ctx.byReference = mode.byReference;
        ctx.rowStored = mode.rowStored;
        for (const char *c : cases) {
            SCOPED_TRACE(std::string(c) + mode.how);
            const Expression e = Expression::parse(QString::fromLatin1(c));
            ASSERT_TRUE(e.isValid());
            std::vector<char> expected;
            for (int r = 1; r <= ctx.rowCount(); ++r) {
                const QVariant v = e.evaluate(ctx, r);
                expected.push_back(v.typeId() == QMetaType::Bool && v.toBool());
            }
            std::vector<char> each;
            for (int r = 1; r <= ctx.rowCount(); ++r)
                each.push_back(e.test(ctx, r));
            EXPECT_EQ(each, expected);
            EXPECT_EQ(e.testRows(ctx, 1, ctx.rowCount()), expected);
            EXPECT_EQ(e.testRows(ctx, 3, 5), std::vector<char>(expected.begin() + 2, expected.begin() + 5));
        }
    }
}
