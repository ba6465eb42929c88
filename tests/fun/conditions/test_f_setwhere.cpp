// Conditions spliced into a DataWindow's SELECT: the statements of the two splice rules, and the
// rows a retrieve returns where the parenthesised form differs from the plain text.
#include "fun/conditions/f_setwhere.h"

#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vq;

namespace {

QString oneBlank(QString s)
{
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

struct SpliceCase {
    const char *name;
    const char *select;
    const char *where;
    const char *expected;
};

void PrintTo(const SpliceCase &c, std::ostream *os) { *os << c.name; }

class SetwhereText : public testing::TestWithParam<SpliceCase> {};

TEST_P(SetwhereText, BuildsTheStatement)
{
    const SpliceCase &c = GetParam();
    EXPECT_EQ(oneBlank(f_setwhere_sql(QString::fromUtf8(c.select), QString::fromUtf8(c.where))).toStdString(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SetwhereText,
    testing::Values(SpliceCase{"no_where", "select a from t", "x = 1", "select a from t where x = 1"},
                    SpliceCase{"before_order_by", "select a from t order by a", "x = 1",
                               "select a from t where x = 1 order by a"},
                    SpliceCase{"sub_select_masked", "select a, (select max(b) from u where u.k = t.k) from t", "x = 1",
                               "select a, (select max(b) from u where u.k = t.k) from t where x = 1"},
                    SpliceCase{"own_condition_parenthesised", "select a from t where y = 2 or y = 3", "x = 1",
                               "select a from t where (y = 2 or y = 3) and (x = 1)"},
                    SpliceCase{"before_group_by", "select a from t where y = 2 group by a order by a", "x = 1",
                               "select a from t where (y = 2) and (x = 1) group by a order by a"},
                    SpliceCase{"literals_keep_their_case", "SELECT A FROM T", "X = 'AB'", "SELECT A FROM T where X = 'AB'"}),
    [](const testing::TestParamInfo<SpliceCase> &i) { return std::string(i.param.name); });

class GfSetwhereText : public testing::TestWithParam<SpliceCase> {};

TEST_P(GfSetwhereText, BuildsTheStatement)
{
    const SpliceCase &c = GetParam();
    EXPECT_EQ(oneBlank(gf_setwhere_sql(QString::fromUtf8(c.select), QString::fromUtf8(c.where))).toStdString(),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, GfSetwhereText,
    testing::Values(SpliceCase{"no_where", "select a from t", "x = 1", "select a from t where x = 1"},
                    SpliceCase{"before_group", "select a from t group by a", "x = 1", "select a from t where x = 1 group by a"},
                    SpliceCase{"order_merged", "select a from t order by b", "order by a", "select a from t order by b , a"},
                    SpliceCase{"order_appended_after_where", "select a from t where y = 2", "order by a",
                               "select a from t where y = 2 order by a"},
                    SpliceCase{"order_alone", "select a from t", "order by a", "select a from t order by a"},
                    SpliceCase{"new_condition_first", "select a from t where y = 2 order by a", "x = 1",
                               "select a from t where (x = 1) and (y = 2) order by a"},
                    SpliceCase{"condition_and_order", "select a from t where y = 2 order by b", "x = 1 order by a",
                               "select a from t where (x = 1) and (y = 2) order by b , a"},
                    SpliceCase{"appended_with_and", "select a from t where y = 2", "x = 1",
                               "select a from t where (y = 2) and (x = 1)"},
                    SpliceCase{"order_inside_a_name_is_condition", "select a from t where y = 2", "fds_orderno = 1",
                               "select a from t where (y = 2) and (fds_orderno = 1)"},
                    SpliceCase{"order_inside_a_name_before_clause", "select a from t where y = 2 order by b",
                               "fds_orderno = 1", "select a from t where (fds_orderno = 1) and (y = 2) order by b"},
                    SpliceCase{"literals_keep_their_case", "select a from t", "X = 'AB'", "select a from t where X = 'AB'"}),
    [](const testing::TestParamInfo<SpliceCase> &i) { return std::string(i.param.name); });

TEST(BindCondition, WritesValuesAsLiterals)
{
    EXPECT_EQ(bindCondition(QStringLiteral("a = ? and n = ? and d = ?"),
                            QVariantList{QStringLiteral("O'Brien"), 12, QDate(2024, 5, 10)}),
              QStringLiteral("a = 'O''Brien' and n = 12 and d = '2024-05-10'"));
    EXPECT_EQ(bindCondition(QStringLiteral("a = '?' and b = ?"), QVariantList{Decimal::fromString(QStringLiteral("1.50")).toVariant()}),
              QStringLiteral("a = '?' and b = 1.50"));
    EXPECT_TRUE(bindCondition(QStringLiteral("a = ? and b = ?"), QVariantList{1}).isNull());
    EXPECT_TRUE(bindCondition(QStringLiteral("a = 1"), QVariantList{1}).isNull());
}

// Rows to retrieve: a, x, y.
class SetwhereDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_sw (a varchar(10), x int, y int)")), 0) << db().SQLErrText.toStdString();
        const std::tuple<const char *, int, int> rows[] = {{"r1", 1, 2}, {"r2", 1, 3}, {"r3", 0, 2}, {"r4", 1, 5},
                                                           {"r5", 0, 3}, {"A01", 0, 9}, {"a01", 0, 9}, {"O'B", 0, 9}};
        for (auto [a, x, y] : rows)
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_sw (a, x, y) values (?, ?, ?)"),
                                   {QString::fromUtf8(a), x, y}),
                      0);
    }

    // A store whose own SELECT is `select`; a second column "m" when the statement has two.
    std::unique_ptr<dw::DataStore> store(const QString &select, bool twoColumns = false)
    {
        auto ds = std::make_unique<dw::DataStore>();
        QString syntax = QStringLiteral("datawindow(units=0 )\ndetail(height=64 )\n"
                                        "table(column=(type=char(10) name=a dbname=\"t_sw.a\" )\n");
        if (twoColumns)
            syntax += QStringLiteral("column=(type=long name=m dbname=\"m\" )\n");
        syntax += QStringLiteral("retrieve=\"%1\" )\n").arg(select);
        EXPECT_EQ(ds->create(syntax), 1) << ds->lastError().toStdString();
        ds->setTransObject(&db());
        return ds;
    }

    static QStringList values(const dw::DataStore &ds)
    {
        QStringList out;
        for (int r = 1; r <= ds.rowCount(); ++r)
            out << ds.getItemString(r, "a");
        return out;
    }
};

struct RowsCase {
    const char *name;
    bool gf;  // gf_setwhere, else f_setwhere
    const char *select;
    const char *where;
    const char *rows;  // comma-separated, in retrieve order; "sorted:" when the order is the database's
    bool twoColumns = false;
};

void PrintTo(const RowsCase &c, std::ostream *os) { *os << c.name; }

class SetwhereRowsDb : public SetwhereDb, public testing::WithParamInterface<RowsCase> {};

TEST_P(SetwhereRowsDb, RetrievesTheMatchingRowsAndPutsTheStatementBack)
{
    const RowsCase &c = GetParam();
    auto ds = store(QString::fromUtf8(c.select), c.twoColumns);
    const QString own = ds->getSQLSelect();
    const int unfiltered = ds->retrieve();
    const int n = c.gf ? gf_setwhere(ds.get(), QString::fromUtf8(c.where)) : f_setwhere(ds.get(), QString::fromUtf8(c.where));
    QString expected = QString::fromUtf8(c.rows);
    QStringList got = values(*ds);
    if (expected.startsWith(QLatin1String("sorted:"))) {
        expected = expected.mid(7);
        got.sort();
    }
    EXPECT_EQ(got.join(QLatin1Char(',')), expected);
    EXPECT_EQ(n, ds->rowCount());
    EXPECT_EQ(ds->getSQLSelect(), own);
    // A plain retrieve afterwards gives the unfiltered rows.
    EXPECT_EQ(ds->retrieve(), unfiltered);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SetwhereRowsDb,
    testing::Values(
        RowsCase{"plain", false, "select a from t_sw", "x = 1", "sorted:r1,r2,r4"},
        // Without parentheses "y = 2 or y = 3 and x = 1" would let r3 through.
        RowsCase{"own_or_kept_apart", false, "select a from t_sw where y = 2 or y = 3", "x = 1", "sorted:r1,r2"},
        RowsCase{"new_or_kept_apart", false, "select a from t_sw where y = 2 order by a", "x = 1 or y = 5", "r1"},
        RowsCase{"before_order_by", false, "select a from t_sw order by a desc", "x = 0 and y < 9", "r5,r3"},
        RowsCase{"literal_case_kept", false, "select a from t_sw", "a = 'A01'", "A01"},
        RowsCase{"sub_select_in_list", false, "select a, (select max(u.y) from t_sw u where u.x = t_sw.x) from t_sw",
                 "x = 1", "sorted:r1,r2,r4", true},
        RowsCase{"empty_condition", false, "select a from t_sw", "   ", "sorted:A01,O'B,a01,r1,r2,r3,r4,r5"},
        RowsCase{"gf_plain", true, "select a from t_sw", "x = 1", "sorted:r1,r2,r4"},
        RowsCase{"gf_new_first_or_kept_apart", true, "select a from t_sw where y = 2 or y = 3 order by a desc", "x = 1",
                 "r2,r1"},
        RowsCase{"gf_order_merged", true, "select a from t_sw where y = 2 or y = 3 order by x", "x = 1 order by a desc",
                 "r2,r1"},
        RowsCase{"gf_condition_and_order_without_clause", true, "select a from t_sw where y = 2 or y = 3",
                 "x = 1 order by a desc", "r2,r1"},
        RowsCase{"gf_only_order", true, "select a from t_sw where x = 1", "order by a desc", "r4,r2,r1"},
        RowsCase{"gf_literal_case_kept", true, "select a from t_sw where y = 9", "a = 'a01'", "a01"},
        RowsCase{"gf_empty_condition", true, "select a from t_sw where x = 1", "", "sorted:r1,r2,r4"}),
    [](const testing::TestParamInfo<RowsCase> &i) { return std::string(i.param.name); });

TEST_F(SetwhereDb, RefusedStatementRetrievesNothingAndKeepsTheOwn)
{
    auto ds = store(QStringLiteral("select a from t_sw"));
    const QString own = ds->getSQLSelect();
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("no_such_column = 1")), -1);
    EXPECT_EQ(gf_setwhere(ds.get(), QStringLiteral("no_such_column = 1")), -1);
    EXPECT_EQ(ds->getSQLSelect(), own);
    EXPECT_EQ(ds->retrieve(), 8);
}

TEST_F(SetwhereDb, GfTakesTheWhereOfASubSelectInTheList)
{
    // gf_setwhere does not recognise sub-selects: the statement it builds is refused.
    auto ds = store(QStringLiteral("select a, (select max(u.y) from t_sw u where u.x = t_sw.x) from t_sw"), true);
    const QString own = ds->getSQLSelect();
    EXPECT_EQ(gf_setwhere(ds.get(), QStringLiteral("x = 1")), -1);
    EXPECT_EQ(ds->getSQLSelect(), own);
}

TEST_F(SetwhereDb, NullStoreGivesMinusOne)
{
    EXPECT_EQ(f_setwhere(static_cast<dw::DataStore *>(nullptr), QStringLiteral("x = 1")), -1);
    EXPECT_EQ(gf_setwhere(static_cast<dw::DataStore *>(nullptr), QStringLiteral("x = 1")), -1);
}

TEST_F(SetwhereDb, BoundValuesCannotChangeTheStatement)
{
    auto ds = store(QStringLiteral("select a from t_sw where y = 9 or y = 2"));
    EXPECT_EQ(gf_setwhere(ds.get(), QStringLiteral("a = ?"), QVariantList{QStringLiteral("O'B")}), 1);
    EXPECT_EQ(values(*ds), QStringList{QStringLiteral("O'B")});
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("a = ?"), QVariantList{QStringLiteral("x' or '1' = '1")}), 0);
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("x = ? and y = ?"), QVariantList{0, 2}), 1);
    EXPECT_EQ(values(*ds), QStringList{QStringLiteral("r3")});
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("x = ?"), QVariantList{}), -1);
    // Marks and values must pair off; a ? in a quoted literal or name is no mark.
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("x = ?"), QVariantList{0, 2}), -1);
    EXPECT_EQ(gf_setwhere(ds.get(), QStringLiteral("a = '?'"), QVariantList{1}), -1);
    EXPECT_EQ(f_setwhere(ds.get(), QStringLiteral("a <> '?' and \"x\" = ? and y = ?"), QVariantList{0, 2}), 1);
    EXPECT_EQ(values(*ds), QStringList{QStringLiteral("r3")});
    // The values were bound for that one retrieval only.
    EXPECT_TRUE(ds->selectValues().isEmpty());
    EXPECT_EQ(ds->getSQLSelect(), "select a from t_sw where y = 9 or y = 2");
}

} // namespace
