// The expression language: operators, functions, aggregates over rows, errors and comparison.

#include "runtime/core/Decimal.h"
#include "runtime/dw/Expression.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <gtest/gtest.h>
#include <vector>

using namespace vq;
using namespace vq::dw;

namespace {

// Result as "kind:value", so that a table can state exactly what comes back.
QString show(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == qMetaTypeId<Decimal>())
        return QStringLiteral("n:") + v.value<Decimal>().normalized().toString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("b:true") : QStringLiteral("b:false");
    case QMetaType::QString: return QStringLiteral("t:") + v.toString();
    case QMetaType::QDate: return QStringLiteral("d:") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return QStringLiteral("tm:") + v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return QStringLiteral("dt:") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return QStringLiteral("?:") + v.toString();
    }
}

QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

// Rows in memory; level-1 groups are runs of equal values in the column "grp".
class TableContext : public ExprContext {
public:
    QStringList names;
    std::vector<std::vector<QVariant>> rows;
    int current = 0;
    bool cached = true;
    mutable long long reads = 0;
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
        ++reads;
        if (row < 1 || row > rowCount() || column < 1 || column > names.size())
            return {};
        return rows[size_t(row - 1)][size_t(column - 1)];
    }
    int rowCount() const override { return int(rows.size()); }
    int currentRow() const override { return current; }
    bool groupRange(int level, int row, int &first, int &last) const override
    {
        const int g = columnIndex(QStringLiteral("grp"));
        if (level != 1 || g == 0 || row < 1 || row > rowCount())
            return false;
        const QVariant key = columnValue(g, row);
        first = last = row;
        while (first > 1 && columnValue(g, first - 1) == key)
            --first;
        while (last < rowCount() && columnValue(g, last + 1) == key)
            ++last;
        return true;
    }
    ExprCache *exprCache() const override { return cached ? &cache : nullptr; }
};

struct Case {
    const char *name;
    const char *expr;
    const char *expected;
};

void checkAll(const std::vector<Case> &cases, const ExprContext &ctx, int row)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(QString::fromUtf8(c.expr), &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        const QVariant v = e.evaluate(ctx, row, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(show(v).toStdString(), std::string(c.expected));
    }
}

} // namespace

TEST(Expression, OperatorPrecedence)
{
    checkAll({
        {"product before sum", "1 + 2 * 3", "n:7"},
        {"parentheses first", "(1 + 2) * 3", "n:9"},
        {"unary minus before power", "-2 ^ 2", "n:4"},
        {"power before product", "2 * 3 ^ 2", "n:18"},
        {"power from the left", "2 ^ 3 ^ 2", "n:64"},
        {"negative power", "2 ^ -2", "n:0.25"},
        {"minus from the left", "10 - 4 - 3", "n:3"},
        {"division from the left", "12 / 4 / 3", "n:1"},
        {"arithmetic before comparison", "1 + 2 = 3", "b:true"},
        {"comparison before not", "not 1 = 2", "b:true"},
        {"not before and", "not true and false", "b:false"},
        {"and before or", "true or false and false", "b:true"},
        {"keywords in any case", "TRUE And Not FALSE", "b:true"},
        {"in list", "2 in (1, 2, 3)", "b:true"},
        {"not in list", "'x' not in ('a', 'b')", "b:true"},
        {"unequal", "1 <> 2", "b:true"},
        {"less or equal", "2 <= 2", "b:true"},
        {"greater or equal", "1 >= 2", "b:false"},
    }, EmptyContext(), 0);
}

TEST(Expression, DecimalArithmeticIsExact)
{
    checkAll({
        {"0.1 + 0.2", "0.1 + 0.2", "n:0.3"},
        {"0.1 + 0.2 equals 0.3", "0.1 + 0.2 = 0.3", "b:true"},
        {"round half away from zero", "round(2.675, 2)", "n:2.68"},
        {"round negative half away", "round(-2.675, 2)", "n:-2.68"},
        {"round to tens", "round(1234.5, -1)", "n:1230"},
        {"truncate", "truncate(2.679, 2)", "n:2.67"},
        {"quotient to ten places", "1 / 3", "n:0.3333333333"},
        {"exact quotient", "10 / 4", "n:2.5"},
        {"ceiling", "ceiling(2.1)", "n:3"},
        {"int is the floor", "int(-3.2)", "n:-4"},
        {"integer truncates text", "integer('3.7')", "n:3"},
        {"mod", "mod(7, 3)", "n:1"},
        {"mod keeps the dividend's sign", "mod(-7, 3)", "n:-1"},
        {"abs", "abs(-5.5)", "n:5.5"},
        {"sign", "sign(-2)", "n:-1"},
        {"sqrt", "sqrt(16)", "n:4"},
        {"two-argument max", "max(3, 7)", "n:7"},
        {"two-argument min", "min(3, 7)", "n:3"},
        {"number of text", "number('12.50')", "n:12.5"},
        {"number of no number", "number('abc')", "n:0"},
        {"dec of text", "dec('1.005') * 2", "n:2.01"},
        {"exponent literal", "1.5e2", "n:150"},
        {"rgb", "rgb(128, 0, 64)", "n:4194432"},
    }, EmptyContext(), 0);
}

TEST(Expression, TextFunctionsCountCp936Bytes)
{
    checkAll({
        {"concatenation", "'abc' + 'def'", "t:abcdef"},
        {"single-quote escape", "'it~'s'", "t:it's"},
        {"double-quote escape", "\"say ~\"hi~\"\"", "t:say \"hi\""},
        {"tab escape", "'a~tb'", "t:a\tb"},
        {"tilde escape", "'a~~b'", "t:a~b"},
        {"len counts bytes", "len('中文ab')", "n:6"},
        {"left never splits a character", "left('中文ab', 3)", "t:中"},
        {"left whole characters", "left('中文ab', 4)", "t:中文"},
        {"mid from a byte position", "mid('中文ab', 3, 2)", "t:文"},
        {"mid to the end", "mid('中文ab', 5)", "t:ab"},
        {"right", "right('中文ab', 4)", "t:文ab"},
        {"pos in bytes", "pos('中文ab', 'ab')", "n:5"},
        {"pos absent", "pos('abc', 'x')", "n:0"},
        {"trim", "trim('  a b  ')", "t:a b"},
        {"lefttrim", "lefttrim('  a ')", "t:a "},
        {"righttrim", "righttrim(' a  ')", "t: a"},
        {"upper", "upper('abc')", "t:ABC"},
        {"lower", "lower('ABC')", "t:abc"},
        {"fill", "fill('*', 5)", "t:*****"},
        {"space", "space(3)", "t:   "},
        {"replace", "replace('abcdef', 2, 3, 'X')", "t:aXef"},
        {"match", "match('A123', '^[A-Z][0-9]+$')", "b:true"},
        {"no match", "match('a123', '^[A-Z]')", "b:false"},
        {"asc", "asc('A')", "n:65"},
        {"char", "char(65)", "t:A"},
        {"string of a number", "string(5)", "t:5"},
        {"string with a format", "string(1234.5, '#,##0.00')", "t:1,234.50"},
        {"string of a date", "string(2024-03-05, 'yyyy年mm月dd日')", "t:2024年03月05日"},
        {"isnumber", "isnumber('12.5')", "b:true"},
        {"isnumber of a word", "isnumber('12a')", "b:false"},
        {"bitmap returns its argument", "bitmap('x.bmp')", "t:x.bmp"},
    }, EmptyContext(), 0);
}

TEST(Expression, TextComparison)
{
    checkAll({
        {"by code point", "'b' > 'a'", "b:true"},
        {"prefix sorts first", "'a' < 'ab'", "b:true"},
        {"equality is exact about blanks", "'abc' = 'abc '", "b:false"},
        {"equality is exact about case", "'A' = 'a'", "b:false"},
        {"upper case before lower case", "'Z' < 'a'", "b:true"},
        {"Chinese after Latin", "'中' > 'z'", "b:true"},
        {"equal texts", "'中文' = '中文'", "b:true"},
    }, EmptyContext(), 0);
}

TEST(Expression, LikeMatchesTextsAsSqlDoes)
{
    checkAll({
        {"prefix", "'abc' like 'a%'", "b:true"},
        {"suffix", "'abc' like '%c'", "b:true"},
        {"contains", "'A栋101' like '%栋1%'", "b:true"},
        {"underscore takes one character", "'ab' like 'a_'", "b:true"},
        {"underscore takes no more than one", "'abc' like 'a_'", "b:false"},
        {"a Chinese character is one", "'电费' like '电_'", "b:true"},
        {"a character beyond U+FFFF is one", "'𠀀' like '_'", "b:true"},
        {"percent takes nothing too", "'' like '%'", "b:true"},
        {"empty pattern only matches empty", "'a' like ''", "b:false"},
        {"whole text without wildcards", "'abc' like 'ab'", "b:false"},
        {"second try of a percent", "'aXbXc' like 'a%b%c'", "b:true"},
        {"last run decides", "'abcbd' like '%bd'", "b:true"},
        {"case exact as in equality", "'ABC' like 'a%'", "b:false"},
        {"not like", "'abc' not like 'x%'", "b:true"},
        {"number as its text", "123 like '1%'", "b:true"},
        {"concatenation first", "'a' + 'b' like 'ab'", "b:true"},
        {"before and", "'a' like 'a' and 'b' like 'c'", "b:false"},
        {"keyword in any case", "'abc' LIKE 'A%' or 'abc' Like 'a%'", "b:true"},
    }, EmptyContext(), 0);
}

TEST(Expression, IfAndCase)
{
    checkAll({
        {"if false branch", "if(1 > 2, 'a', 'b')", "t:b"},
        {"if true branch", "IF ( 1 = 1 ,1,0)", "n:1"},
        {"if only evaluates its branch", "if(true, 1, 1 / 0)", "n:1"},
        {"case with a list of values", "case(3 when 1 then 'one' when 2, 3 then 'two or three' else 'many')", "t:two or three"},
        {"case else", "case(9 when 1 then 'one' else 'many')", "t:many"},
        {"case without else", "case(9 when 1 then 'one')", "null"},
        {"case on text", "case('b' when 'a' then 1 when 'b' then 2)", "n:2"},
    }, EmptyContext(), 0);
}

TEST(Expression, Dates)
{
    checkAll({
        {"relativedate over a month end", "relativedate(2024-01-31, 1)", "d:2024-02-01"},
        {"relativedate into a leap day", "relativedate(2024-02-28, 1)", "d:2024-02-29"},
        {"relativedate in a common year", "relativedate(2023-02-28, 1)", "d:2023-03-01"},
        {"relativedate backwards", "relativedate(2024-03-01, -1)", "d:2024-02-29"},
        {"daysafter across a leap February", "daysafter(2024-01-15, 2024-03-15)", "n:60"},
        {"daysafter across a common February", "daysafter(2023-01-15, 2023-03-15)", "n:59"},
        {"daysafter backwards", "daysafter(2024-03-15, 2024-01-15)", "n:-60"},
        {"daysafter over a year end", "daysafter(2023-12-31, 2024-01-01)", "n:1"},
        {"year", "year(2024-02-29)", "n:2024"},
        {"month of a date text", "month(date('2024-02-29'))", "n:2"},
        {"date from parts", "day(date(2024, 2, 29))", "n:29"},
        {"no 29 February in 2023", "date(2023, 2, 29)", "null"},
        {"no such date text", "date('2023-02-29')", "null"},
        {"date text with short parts", "date('2024-3-5')", "d:2024-03-05"},
        {"date of a datetime", "date(datetime(2024-03-05, 10:30:00))", "d:2024-03-05"},
        {"datetime of a date", "datetime(2024-03-05)", "dt:2024-03-05 00:00:00"},
        {"datetime of a text", "datetime('2024-03-05 10:30:15')", "dt:2024-03-05 10:30:15"},
        {"dayname", "dayname(2024-01-07)", "t:Sunday"},
        {"daynumber: Sunday is 1", "daynumber(2024-01-07)", "n:1"},
        {"daynumber: Saturday is 7", "daynumber(2024-01-13)", "n:7"},
        {"dates compare chronologically", "2024-01-31 < 2024-02-01", "b:true"},
        {"date equals its midnight", "2024-01-31 = datetime(2024-01-31, 00:00:00)", "b:true"},
        {"time parts", "string(hour(10:30:15)) + ':' + string(minute(10:30:15)) + ':' + string(second(10:30:15))", "t:10:30:15"},
        {"time of a text", "time('10:30')", "tm:10:30:00"},
        {"secondsafter", "secondsafter(10:00:00, 10:01:30)", "n:90"},
        {"relativetime", "relativetime(10:00:00, 90)", "tm:10:01:30"},
        {"string of a datetime", "string(datetime(2024-01-02, 10:30:00), 'yyyy-mm-dd hh:mm:ss')", "t:2024-01-02 10:30:00"},
    }, EmptyContext(), 0);
}

class ExpressionRows : public ::testing::Test {
protected:
    TableContext ctx;
    void SetUp() override
    {
        ctx.names = {QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("grp"), QStringLiteral("qty"),
                     QStringLiteral("d"), QStringLiteral("nul")};
        auto row = [&](const char *name, QVariant amount, const char *grp, int qty) {
            ctx.rows.push_back({QString::fromUtf8(name), amount, QString::fromLatin1(grp), qty, QDate(2024, 1, qty), QVariant()});
        };
        row("甲", dec("1.10"), "A", 1);
        row("乙", dec("2.20"), "A", 2);
        row("丙", dec("3.30"), "A", 3);
        row("丁", dec("4.40"), "B", 4);
        row("戊", QVariant(), "B", 5);
        row("己", dec("0.10"), "B", 6);
        ctx.current = 2;
    }
};

TEST_F(ExpressionRows, ColumnsAndRowFunctions)
{
    registerFunction(QStringLiteral("f_getbackcolor"), [](const QVariantList &) { return QVariant(12632256); });
    checkAll({
        {"column by name", "amount", "n:2.2"},
        {"column name without regard to case", "AMOUNT * 2", "n:4.4"},
        {"column by number", "#1", "t:乙"},
        {"integer column reads as a number", "qty + 0.5", "n:2.5"},
        {"date column", "relativedate(d, 30)", "d:2024-02-01"},
        {"getrow", "getrow()", "n:2"},
        {"rowcount", "rowcount()", "n:6"},
        {"current-row marker colour", "if(getrow()=currentrow(),rgb(128,0,64),f_getbackcolor())", "n:4194432"},
        {"current-row marker", "If (getRow() = CurrentRow(),'→',String(GetRow()))", "t:→"},
        {"null column", "isnull(nul)", "b:true"},
        {"null in arithmetic", "amount + nul", "null"},
        {"null in comparison", "nul = 1", "null"},
        {"null or true", "isnull(nul) or nul = ''", "b:true"},
        {"null and false", "nul = 1 and false", "b:false"},
        {"string of null", "string(nul)", "null"},
        {"lookupdisplay defaults to the value", "lookupdisplay(grp)", "t:A"},
        {"page", "page()", "n:1"},
        {"pagecount", "pagecount()", "n:1"},
        {"describe", "describe('datawindow.column.count')", "t:!"},
    }, ctx, 2);
    checkAll({
        {"other rows take the background colour", "if(getrow()=currentrow(),rgb(128,0,64),f_getbackcolor())", "n:12632256"},
        {"row number on other rows", "If (getRow() = CurrentRow(),'→',String(GetRow()))", "t:4"},
    }, ctx, 4);
}

TEST_F(ExpressionRows, RowStatusAndSelection)
{
    // Row 1 retrieved, row 2 changed, row 3 new, row 4 new and filled; row 2 and 4 selected.
    struct StatusContext : TableContext {
        bool isRowNew(int row) const override { return row == 3 || row == 4; }
        bool isRowModified(int row) const override { return row == 2 || row == 4; }
        bool isRowSelected(int row) const override { return row == 2 || row == 4; }
    } status;
    status.names = ctx.names;
    status.rows = ctx.rows;
    const char *rows[] = {"b:false", "b:true", "b:false", "b:true"};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        checkAll({{"selected", "isSelected()", rows[r - 1]},
                  {"modified", "isRowModified()", rows[r - 1]},
                  {"new", "isRowNew()", r >= 3 ? "b:true" : "b:false"},
                  {"in a condition", "if(isRowNew() and not isRowModified(), 'empty', 'other')", r == 3 ? "t:empty" : "t:other"}},
                 status, r);
    }
    checkAll({{"a context without statuses", "isRowNew() or isRowModified() or isSelected()", "b:false"},
              {"like on null", "isnull(nul like '%')", "b:true"}},
             ctx, 1);
}

TEST_F(ExpressionRows, FilterTests)
{
    struct F {
        const char *name;
        const char *expr;
        std::vector<int> rows;
    };
    const std::vector<F> cases = {
        {"number comparison", "amount > 2", {2, 3, 4}},
        {"text equality", "grp = 'B'", {4, 5, 6}},
        {"null never passes", "amount < 100", {1, 2, 3, 4, 6}},
        {"isnull passes nulls", "isnull(amount)", {5}},
        {"date literal", "d >= 2024-01-05", {5, 6}},
        {"date through string", "string(d,'yyyy-mm-dd') <= '2024-01-02'", {1, 2}},
        {"in list", "grp = 'A' and qty in (1, 3)", {1, 3}},
        {"a number is no boolean", "qty", {}},
    };
    for (const F &c : cases) {
        SCOPED_TRACE(c.name);
        const Expression e = Expression::parse(QString::fromLatin1(c.expr));
        ASSERT_TRUE(e.isValid());
        std::vector<int> hit;
        for (int r = 1; r <= ctx.rowCount(); ++r)
            if (e.test(ctx, r))
                hit.push_back(r);
        EXPECT_EQ(hit, c.rows);
    }
}

TEST_F(ExpressionRows, AggregatesForAllAndForGroup)
{
    struct A {
        const char *name;
        const char *expr;
        int row;
        const char *expected;
    };
    const std::vector<A> cases = {
        {"sum for all", "sum(amount for all)", 1, "n:11.1"},
        {"sum defaults to all", "sum(amount)", 6, "n:11.1"},
        {"sum of group A", "sum(amount for group 1)", 2, "n:6.6"},
        {"sum of group B skips nulls", "sum(amount for group 1)", 5, "n:4.5"},
        {"count skips nulls", "count(amount for all)", 1, "n:5"},
        {"count of group B", "count(amount for group 1)", 4, "n:2"},
        {"avg of group A", "avg(amount for group 1)", 1, "n:2.2"},
        {"max", "max(amount for all)", 1, "n:4.4"},
        {"min without a range", "min(amount)", 1, "n:0.1"},
        {"max of texts", "max(grp for all)", 1, "t:B"},
        {"first of a group", "first(name for group 1)", 5, "t:丁"},
        {"last of all", "last(name for all)", 1, "t:己"},
        {"cumulative sum", "cumulativesum(amount for all)", 3, "n:6.6"},
        {"cumulative sum over a null", "cumulativesum(amount for all)", 5, "n:11"},
        {"cumulative sum in a group", "cumulativesum(amount for group 1)", 4, "n:4.4"},
        {"conditional sum", "sum(if(amount > 2, 1, 0) for all)", 1, "n:3"},
        {"sum over distinct keys", "sum(qty for all distinct grp)", 1, "n:5"},
        {"count of distinct values", "count(grp for all distinct)", 1, "n:2"},
        {"share of the group", "amount / sum(amount for group 1)", 1, "n:0.1666666667"},
        {"for page", "sum(amount for page)", 1, "n:11.1"},
        {"for crosstab", "sum(amount for crosstab)", 1, "n:11.1"},
        {"crosstabsum waits for crosstabs", "crosstabsum(1)", 1, "null"},
        {"aggregate with spaces", "sum( amount  for all )", 1, "n:11.1"},
    };
    for (bool cached : {true, false}) {
        ctx.cached = cached;
        ctx.cache.clear();
        for (const A &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (cached ? " (memo)" : " (no memo)"));
            QString error;
            const Expression e = Expression::parse(QString::fromLatin1(c.expr), &error);
            ASSERT_TRUE(e.isValid()) << error.toStdString();
            EXPECT_TRUE(e.hasAggregate());
            EXPECT_EQ(show(e.evaluate(ctx, c.row, &error)).toStdString(), std::string(c.expected));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }
    QString error;
    EXPECT_FALSE(Expression::parse(QStringLiteral("sum(amount for group 2)")).evaluate(ctx, 1, &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ExpressionAggregate, DecimalSumThatADoubleGetsWrong)
{
    TableContext ctx;
    ctx.names = {QStringLiteral("x"), QStringLiteral("r")};
    double plain = 0;
    for (int i = 0; i < 10; ++i) {
        ctx.rows.push_back({dec("0.1"), QVariant(0.1)});
        plain += 0.1;
    }
    ASSERT_NE(plain, 1.0);
    const Expression e = Expression::parse(QStringLiteral("sum(x for all) = 1 and sum(r for all) = 1"));
    EXPECT_EQ(show(e.evaluate(ctx, 1)), QStringLiteral("b:true"));
}

TEST(ExpressionAggregate, SumForAllWalksTheRowsOncePerPass)
{
    TableContext ctx;
    ctx.names = {QStringLiteral("x")};
    const int n = 100000;
    for (int i = 1; i <= n; ++i)
        ctx.rows.push_back({QVariant::fromValue(Decimal::fromRaw(i, 2))});
    const Expression e = Expression::parse(QStringLiteral("x / sum(x for all)"));
    const Expression total = Expression::parse(QStringLiteral("sum(x for all)"));
    for (int r = 1; r <= n; ++r)
        e.evaluate(ctx, r);
    EXPECT_LE(ctx.reads, 3LL * n);
    EXPECT_EQ(show(total.evaluate(ctx, 1)), QStringLiteral("n:50000500"));

    // A changed value counts once the context clears its memo.
    ctx.rows[0][0] = dec("100.01");
    ctx.cache.clear();
    EXPECT_EQ(show(total.evaluate(ctx, 1)), QStringLiteral("n:50000600"));
}

TEST(ExpressionAggregate, MemoOutlivesTheExpressionsThatFilledIt)
{
    // A filter replaced by another leaves the memo as it was; the new one must not read old entries.
    TableContext ctx;
    ctx.names = {QStringLiteral("a"), QStringLiteral("b")};
    ctx.rows.push_back({dec("1"), dec("2")});
    for (int i = 0; i < 50; ++i) {
        const bool even = i % 2 == 0;
        const Expression e = Expression::parse(even ? QStringLiteral("a + sum(a for all)") : QStringLiteral("b + sum(b for all)"));
        EXPECT_EQ(show(e.evaluate(ctx, 1)), even ? QStringLiteral("n:2") : QStringLiteral("n:4"));
    }
}

TEST(ExpressionErrors, RunTimeFaultsGiveNullAndAMessage)
{
    TableContext ctx;
    ctx.names = {QStringLiteral("a")};
    ctx.rows.push_back({dec("1")});
    struct E {
        const char *name;
        const char *expr;
        const char *message;
    };
    const std::vector<E> cases = {
        {"unknown function", "f_nosuch(1) + 1", "Unknown function 'f_nosuch'"},
        {"unknown column", "nosuch + 1", "Unknown column 'nosuch'"},
        {"unknown column inside isnull", "isnull(nosuch)", "Unknown column 'nosuch'"},
        {"unknown column in an aggregate", "sum(nosuch for all)", "Unknown column 'nosuch'"},
        {"text plus number", "'a' + 1", "cannot combine a text and a number"},
        {"text compared with number", "'a' = 1", "cannot compare a text with a number"},
        {"division by zero", "a / 0", "division by zero"},
        {"mod by zero", "mod(a, 0)", "division by zero"},
        {"sum of texts", "sum('x' for all)", "'sum' expects numbers, not a text"},
        {"left of a date count", "left('abc', 2024-01-01)", "'left' expects a number, not a date"},
    };
    for (const E &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(QString::fromLatin1(c.expr), &error);
        ASSERT_TRUE(e.isValid()) << error.toStdString();
        EXPECT_FALSE(e.evaluate(ctx, 1, &error).isValid());
        EXPECT_EQ(error.toStdString(), std::string(c.message));
        EXPECT_FALSE(e.test(ctx, 1));
    }
}

TEST(ExpressionErrors, SyntaxErrorsTellWhere)
{
    struct S {
        const char *name;
        const char *expr;
        const char *message;
    };
    const std::vector<S> cases = {
        {"extra closing bracket", "(1 + 2)) * 3", "Expression is not valid: unexpected ')' at 8"},
        {"missing operand", "1 +", "Expression is not valid: unexpected end of expression at 4"},
        {"unterminated text", "'abc", "Expression is not valid: unterminated text at 1"},
        {"unknown character", "1 @ 2", "Expression is not valid: unexpected '@' at 3"},
        {"too few arguments", "left('a')", "Expression is not valid: wrong number of arguments for 'left' at 1"},
        {"too many arguments", "upper('a', 'b')", "Expression is not valid: wrong number of arguments for 'upper' at 1"},
        {"group without a level", "sum(a for group)", "Expression is not valid: unexpected ')' at 16"},
        {"range on a plain function", "upper(a for all)", "Expression is not valid: 'upper' is no aggregate function at 1"},
        {"unclosed call", "if(1, 2", "Expression is not valid: unexpected end of expression at 8"},
        {"two operands in a row", "a b", "Expression is not valid: unexpected 'b' at 3"},
        {"no such date", "2023-02-29", "Expression is not valid: invalid date '2023-02-29' at 1"},
        {"empty", "", "Expression is not valid: unexpected end of expression at 1"},
        {"case without when", "case(1 else 2)", "Expression is not valid: unexpected 'else' at 8"},
        {"lookupdisplay of a value", "lookupdisplay(1)", "Expression is not valid: 'lookupdisplay' needs a column at 15"},
    };
    for (const S &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const Expression e = Expression::parse(QString::fromLatin1(c.expr), &error);
        EXPECT_FALSE(e.isValid());
        EXPECT_EQ(error.toStdString(), std::string(c.message));
        QString evalError;
        EXPECT_FALSE(e.evaluate(EmptyContext(), 0, &evalError).isValid());
        EXPECT_FALSE(evalError.isEmpty());
    }
}

TEST(ExpressionGlobals, RegisteredFunctionsAreCalledByNameWithoutRegardToCase)
{
    registerFunction(QStringLiteral("F_GetSysDate"), [](const QVariantList &) { return QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))); });
    QVariantList seen;
    registerFunction(QStringLiteral("f_test_args"), [&](const QVariantList &args) {
        seen = args;
        return QVariant(QStringLiteral("ok"));
    });
    EXPECT_TRUE(hasFunction(QStringLiteral("f_getsysdate")));
    EXPECT_TRUE(hasFunction(QStringLiteral("F_TEST_ARGS")));
    EXPECT_FALSE(hasFunction(QStringLiteral("f_never_registered")));
    checkAll({
        {"print heading", "'打印日期：' + String(f_getsysdate(),'yyyy-mm-dd')", "t:打印日期：2024-03-05"},
        {"upper-case call", "F_GETSYSDATE()", "dt:2024-03-05 00:00:00"},
        {"arguments", "f_Test_Args(1.50, 'x')", "t:ok"},
    }, EmptyContext(), 0);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].value<Decimal>(), Decimal::fromString(QStringLiteral("1.5")));
    EXPECT_EQ(seen[1].toString(), QStringLiteral("x"));
}

TEST(ExpressionNames, ReferencedNamesAndAggregates)
{
    const Expression e = Expression::parse(QStringLiteral("if(fds_a > b, FDS_A, lookupdisplay(c)) + 'x'"));
    EXPECT_EQ(e.referencedNames(), (QStringList{QStringLiteral("fds_a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(e.hasAggregate());
    EXPECT_TRUE(Expression::parse(QStringLiteral("1 + sum(x for all)")).hasAggregate());
    EXPECT_FALSE(Expression::parse(QStringLiteral("max(a, b)")).hasAggregate());
    EXPECT_EQ(e.text(), QStringLiteral("if(fds_a > b, FDS_A, lookupdisplay(c)) + 'x'"));
}

TEST(ExpressionCompare, CompareValues)
{
    struct C {
        const char *name;
        QVariant a, b;
        int sign;
    };
    const std::vector<C> cases = {
        {"two nulls", QVariant(), QVariant(), 0},
        {"null first", QVariant(), dec("1"), -1},
        {"numbers by value", dec("2"), dec("10"), -1},
        {"scale does not count", dec("1.50"), dec("1.5"), 0},
        {"int and decimal", QVariant(2), dec("2"), 0},
        {"double read back and decimal", QVariant(0.1), dec("0.1"), 0},
        {"texts by code point", QStringLiteral("B"), QStringLiteral("a"), -1},
        {"trailing blank counts", QStringLiteral("abc "), QStringLiteral("abc"), 1},
        {"Chinese texts", QStringLiteral("中"), QStringLiteral("丁"), 1},
        {"dates", QDate(2024, 1, 31), QDate(2024, 2, 1), -1},
        {"date and its midnight", QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(0, 0)), 0},
        {"date before a later time that day", QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(8, 0)), -1},
        {"times", QTime(8, 0), QTime(7, 59), 1},
        {"numbers before texts", dec("9"), QStringLiteral("1"), -1},
        {"booleans", QVariant(false), QVariant(true), -1},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.name);
        const int r = compareValues(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        const int back = compareValues(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}
