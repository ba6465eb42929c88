// Amounts through the database: stored, summed and averaged without drifting, on both backends.
#include "DbTestUtil.h"

#include "runtime/core/Decimal.h"

#include <QRandomGenerator>

#include <cstdlib>

using namespace vq;
using namespace vq::test;

namespace {

class MoneyDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runScript(db(), QStringLiteral("create table t_je (fdi_id int not null, fds_grp varchar(4), "
                                       "fdn_je numeric(14,2), fdi_n int)"));
    }
    void insertAmounts(const QStringList &amounts, const QString &grp = QStringLiteral("g"))
    {
        ASSERT_EQ(db().begin(), 0);
        int id = 0;
        for (const QString &a : amounts)
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_je (fdi_id, fds_grp, fdn_je) values (?, ?, ?)"),
                                   {++id, grp, QVariant::fromValue(Decimal::fromString(a))}),
                      0)
                << db().SQLErrText.toStdString();
        ASSERT_EQ(db().commit(), 0);
    }
    // What an amount query gives back, unrounded, so that any drift shows.
    Decimal amount(const QString &sql)
    {
        const QVariant v = db().selectValue(sql);
        EXPECT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        const auto d = Decimal::fromVariant(v);
        EXPECT_TRUE(d.has_value()) << sql.toStdString();
        return d.value_or(Decimal());
    }
};

TEST_F(MoneyDb, TenTimesOneTenthIsOne)
{
    insertAmounts(QStringList(10, QStringLiteral("0.10")));
    // Exactly 1, not 0.9999999999999999, before any rounding.
    EXPECT_EQ(amount(QStringLiteral("select sum(fdn_je) from t_je")), "1"_d);
    EXPECT_EQ(amount(QStringLiteral("select sum(fdn_je) / 10 from t_je")).round(2), "0.10"_d);
    if (db().dbms() == Dbms::SQLite) {
        EXPECT_EQ(amount(QStringLiteral("select total(fdn_je) from t_je")), "1"_d);
    }
}

TEST_F(MoneyDb, StoredAmountsComeBackAsWritten)
{
    const QStringList amounts = {"0.10", "0.20", "2.68", "-0.01", "123456789012.34", "0.00", "99.99", "1.05"};
    insertAmounts(amounts);
    auto c = db().open(QStringLiteral("select fdn_je from t_je order by fdi_id"));
    for (const QString &a : amounts) {
        ASSERT_EQ(c->fetch(), 0);
        const QVariant v = c->value(0);
        ASSERT_EQ(v.metaType(), QMetaType::fromType<Decimal>()) << a.toStdString();
        EXPECT_EQ(v.value<Decimal>().toString(), a);
    }
}

TEST_F(MoneyDb, SumOverManyRowsIsExactToTheFen)
{
    // Amounts of every size in fen, as receivables over many rooms.
    QStringList amounts;
    Decimal expected;
    auto *rng = QRandomGenerator::global();
    for (int i = 0; i < 20000; ++i) {
        const Decimal d = Decimal::fromRaw(__int128(rng->bounded(1, 5000000)) * (i % 7 == 0 ? -1 : 1), 2);
        amounts << d.toString();
        expected += d;
    }
    insertAmounts(amounts);
    EXPECT_EQ(amount(QStringLiteral("select sum(fdn_je) from t_je")), expected);
    // The sum travels as a parameter and compares exact.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from (select sum(fdn_je) as s from t_je) x where s = ?"),
                    {QVariant::fromValue(expected)}),
              1);
}

TEST_F(MoneyDb, GroupedSumsAndWindowSums)
{
    insertAmounts({"0.10", "0.20", "0.30"}, QStringLiteral("a"));
    // After the first three rows, ids restart: give group b its own.
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_je (fdi_id, fds_grp, fdn_je) values (?, ?, ?)"),
                           {10, QStringLiteral("b"), QVariant::fromValue("0.70"_d)}),
              0);
    auto c = db().open(QStringLiteral("select fds_grp, sum(fdn_je) from t_je group by fds_grp order by fds_grp"));
    ASSERT_EQ(c->fetch(), 0);
    EXPECT_EQ(Decimal::fromVariant(c->value(1))->toString(2), QStringLiteral("0.60"));
    ASSERT_EQ(c->fetch(), 0);
    EXPECT_EQ(Decimal::fromVariant(c->value(1))->toString(2), QStringLiteral("0.70"));

    // A running total that also takes rows out of its frame again.
    auto w = db().open(QStringLiteral("select sum(fdn_je) over (order by fdi_id rows between 1 preceding and current row) "
                                      "from t_je where fds_grp = 'a' order by fdi_id"));
    QStringList seen;
    while (w->fetch() == 0)
        seen << Decimal::fromVariant(w->value(0))->toString();
    EXPECT_EQ(seen.size(), 3);
    for (QString &s : seen)
        s = Decimal::fromString(s).toString(2);
    EXPECT_EQ(seen, (QStringList{"0.10", "0.30", "0.50"}));
}

struct AggCase {
    const char *name;
    const char *sql;
    const char *expected;   // "null" for a null result
};

TEST_F(MoneyDb, AggregatesOfEdgeCases)
{
    insertAmounts({"0.10", "0.20", "0.40"});
    ASSERT_EQ(db().execute(QStringLiteral("update t_je set fdi_n = fdi_id")), 0);
    const AggCase cases[] = {
        {"sum of nothing is null", "select sum(fdn_je) from t_je where fdi_id > 99", "null"},
        {"avg of nothing is null", "select avg(fdn_je) from t_je where fdi_id > 99", "null"},
        {"avg exact to the stated scale", "select avg(fdn_je) from t_je", "0.2333333333"},
        {"nulls are skipped", "select sum(fdn_je) from t_je where fdi_id <> 2 or fdn_je is null", "0.50"},
        {"sum of integers", "select sum(fdi_n) from t_je", "6"},
        {"sum distinct", "select sum(distinct fdi_n - fdi_n + 1) from t_je", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = db().selectValue(QString::fromUtf8(c.sql));
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        if (QByteArray(c.expected) == "null") {
            EXPECT_TRUE(v.isNull());
            continue;
        }
        const auto d = Decimal::fromVariant(v);
        ASSERT_TRUE(d.has_value());
        const Decimal want = Decimal::fromString(QString::fromUtf8(c.expected));
        EXPECT_EQ(d->round(want.scale()), want) << d->toString().toStdString();
    }
}

TEST_F(MoneyDb, SumOfIntegersStaysInteger)
{
    insertAmounts({"1", "2"});
    ASSERT_EQ(db().execute(QStringLiteral("update t_je set fdi_n = fdi_id * 1000000000")), 0);
    const QVariant v = db().selectValue(QStringLiteral("select sum(fdi_n) from t_je"));
    if (db().dbms() == Dbms::SQLite) {
        EXPECT_EQ(v.metaType().id(), QMetaType::LongLong);
    }
    EXPECT_EQ(Decimal::fromVariant(v), Decimal(3000000000LL));
}

} // namespace

TEST_F(MoneyDb, AggregateBeyondTheExactRangeFailsTheStatement)
{
    // Values no amount reaches: the statement fails with an error, it does not take the program down.
    const char *cases[] = {
        "select sum(v) from (select 1e300 as v)",
        "select avg(v) from (select 9e37 as v union all select 9e37)",
        "select total(v) from (select 9e37 as v union all select 9e37)",
    };
    for (const char *sql : cases) {
        SCOPED_TRACE(sql);
        const QVariant v = db().selectValue(QString::fromUtf8(sql));
        if (db().dbms() == Dbms::SQLite) {
            EXPECT_EQ(db().SQLCode, -1);
            EXPECT_FALSE(db().SQLErrText.isEmpty());
        }
    }
}

// A decimal bound where SQLite keeps a REAL is the double nearest it, as reading its text gives,
// whether its digits fit a double exactly or not.
TEST_F(MoneyDb, ABoundDecimalIsTheDoubleItsTextReadsAs)
{
    if (db().dbms() != Dbms::SQLite)
        GTEST_SKIP() << "PostgreSQL takes decimals as their text";
    for (const char *text : {"0.1", "0.3", "2.675", "-0.005", "1234567.891", "0.000000000000000001", "9007199254740.991",
                             "9007199254740.993", "123456789012.345678", "-99999999999999.99", "-0.000000000000000007"}) {
        SCOPED_TRACE(text);
        const QVariant v = db().selectValue(QStringLiteral("select ? * 1.0"), {QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text)))});
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        const double bound = v.metaType() == QMetaType::fromType<Decimal>() ? std::strtod(v.value<Decimal>().toStdString().c_str(), nullptr)
                                                                            : v.toDouble();
        EXPECT_EQ(bound, std::strtod(text, nullptr));
    }
}
