// What a numeric column takes, the same on both backends: the largest amount of each type is stored
// and read back as bound, one unit more is refused before anything is stored whichever way the
// statement writes it, more places are rounded to the column's, and sums of a million lines come
// back exact to the fen.
#include "DbTestUtil.h"

#include "runtime/core/Decimal.h"

using namespace vq;
using namespace vq::test;

namespace {

class AmountLimitsDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runScript(db(), QStringLiteral("create table t_amt (fdi_id int not null primary key, fdn_12_2 numeric(12,2), "
                                       "fdn_14_2 numeric(14,2), fdn_18_2 numeric(18,2), fdn_18_3 numeric(18,3), "
                                       "fdn_14_6 numeric(14,6))"));
    }
    // The column of row `id` as another workstation reads it, at the column's scale; "no row" without it.
    QString stored(const QString &column, int id, int scale)
    {
        QVariantList row;
        const int rc = reader().selectInto(QStringLiteral("select %1 from t_amt where fdi_id = ?").arg(column), {id}, row);
        if (rc != 0)
            return rc == 100 ? QStringLiteral("no row") : reader().SQLErrText;
        const auto d = Decimal::fromVariant(row.value(0));
        return d ? d->toString(scale) : QStringLiteral("null");
    }
};

struct LimitCase {
    const char *column;
    int scale;
    const char *bound;
    const char *stored;   // null: refused
};

// The largest of numeric(p,s) has min(p, 15) digits: a double holds every decimal of 15 digits.
const LimitCase limitCases[] = {
    {"fdn_12_2", 2, "9999999999.99", "9999999999.99"},
    {"fdn_12_2", 2, "10000000000.00", nullptr},
    {"fdn_12_2", 2, "-9999999999.99", "-9999999999.99"},
    {"fdn_12_2", 2, "-10000000000.00", nullptr},
    {"fdn_14_2", 2, "999999999999.99", "999999999999.99"},
    {"fdn_14_2", 2, "1000000000000.00", nullptr},
    {"fdn_14_2", 2, "-999999999999.99", "-999999999999.99"},
    {"fdn_14_2", 2, "-1000000000000.00", nullptr},
    {"fdn_18_2", 2, "9999999999999.99", "9999999999999.99"},
    {"fdn_18_2", 2, "10000000000000.00", nullptr},
    {"fdn_18_2", 2, "-9999999999999.99", "-9999999999999.99"},
    {"fdn_18_2", 2, "-10000000000000.00", nullptr},
    {"fdn_18_2", 2, "99999999999999.99", nullptr},     // a double gives it back as .98
    {"fdn_18_2", 2, "10000000000000000", nullptr},     // beyond the declared precision too
    {"fdn_18_2", 2, "0.01", "0.01"},
    {"fdn_18_2", 2, "9999999999999.994", "9999999999999.99"},   // rounded to the column's places first
    {"fdn_18_2", 2, "9999999999999.995", nullptr},
    {"fdn_12_2", 2, "1.005", "1.01"},
    {"fdn_12_2", 2, "-1.005", "-1.01"},
    {"fdn_18_3", 3, "999999999999.999", "999999999999.999"},
    {"fdn_18_3", 3, "1000000000000.000", nullptr},
    {"fdn_14_6", 6, "99999999.999999", "99999999.999999"},
    {"fdn_14_6", 6, "100000000.000000", nullptr},
};

// The ways a save writes a value: a new row, two new rows in one statement (the value in the
// second), a changed row, and a new row whose key the statement reads back.
enum class Write { Insert, InsertTwo, Update, InsertReturning };

int write(Transaction &t, Write how, int id, const QString &column, const QVariant &v)
{
    switch (how) {
    case Write::Insert:
        return t.execute(QStringLiteral("insert into t_amt (fdi_id, %1) values (?, ?)").arg(column), {id, v});
    case Write::InsertTwo:
        return t.execute(QStringLiteral("insert into t_amt (fdi_id, %1) values (?, ?), (?, ?)").arg(column),
                         {id + 100000, QVariant::fromValue(Decimal(1)), id, v});
    case Write::Update:
        if (t.execute(QStringLiteral("insert into t_amt (fdi_id) values (?)"), {id}) != 0)
            return -1;
        return t.execute(QStringLiteral("update t_amt set %1 = ? where fdi_id = ?").arg(column), {v, id});
    case Write::InsertReturning: {
        QVariantList key;
        return t.selectInto(QStringLiteral("insert into t_amt (fdi_id, %1) values (?, ?) returning fdi_id").arg(column),
                            {id, v}, key);
    }
    }
    return -1;
}

TEST_F(AmountLimitsDb, EachColumnTakesItsLargestAmountAndRefusesOneUnitMore)
{
    const struct {
        const char *name;
        Write how;
    } writes[] = {
        {"insert", Write::Insert},
        {"two rows in one insert", Write::InsertTwo},
        {"update", Write::Update},
        {"insert returning", Write::InsertReturning},
    };
    int id = 0;
    for (const auto &w : writes) {
        for (const LimitCase &c : limitCases) {
            SCOPED_TRACE(std::string(w.name) + " " + c.column + " " + c.bound);
            const QString column = QString::fromLatin1(c.column);
            const Decimal amount = Decimal::fromString(QString::fromLatin1(c.bound));
            const int rc = write(db(), w.how, ++id, column, QVariant::fromValue(amount));
            if (c.stored) {
                ASSERT_EQ(rc, 0) << db().SQLErrText.toStdString();
                EXPECT_EQ(stored(column, id, c.scale), QString::fromLatin1(c.stored));
                continue;
            }
            EXPECT_EQ(rc, -1);
            EXPECT_TRUE(db().SQLErrText.startsWith(QStringLiteral("“t_amt.%1”的数值 %2 超出了能保存的范围").arg(column, amount.toString())))
                << db().SQLErrText.toStdString();
            // Nothing of the statement is stored: the row (the update's own, made before, keeps no amount).
            EXPECT_EQ(stored(column, id, c.scale), w.how == Write::Update ? QStringLiteral("null") : QStringLiteral("no row"));
            if (w.how == Write::InsertTwo) {
                EXPECT_EQ(stored(column, id + 100000, c.scale), QStringLiteral("no row"));
            }
        }
    }
}

TEST_F(AmountLimitsDb, TheRefusalNamesTheColumnAndItsRange)
{
    EXPECT_EQ(db().execute(QStringLiteral("insert into t_amt (fdi_id, fdn_18_2) values (?, ?)"),
                           {1, QVariant::fromValue("99999999999999.99"_d)}),
              -1);
    EXPECT_EQ(db().SQLErrText, QStringLiteral("“t_amt.fdn_18_2”的数值 99999999999999.99 超出了能保存的范围"
                                              "（-9999999999999.99 至 9999999999999.99），没有保存"));
    // A table written without a column list: the columns in their order.
    EXPECT_EQ(db().execute(QStringLiteral("insert into t_amt values (?, ?, ?, ?, ?, ?)"),
                           {2, QVariant(), QVariant(), QVariant::fromValue("10000000000000.00"_d), QVariant(), QVariant()}),
              -1);
    EXPECT_TRUE(db().SQLErrText.startsWith(QStringLiteral("“t_amt.第4列”的数值 10000000000000.00"))) << db().SQLErrText.toStdString();
    EXPECT_EQ(count(reader(), QStringLiteral("select count(*) from t_amt")), 0);
}

TEST_F(AmountLimitsDb, AStatementRunBeforeItsTableChangedIsHeldToTheTableAsItIsNow)
{
    const QString sql = QStringLiteral("insert into t_amt (fdi_id, fdn_12_2) values (?, ?)");
    ASSERT_EQ(db().execute(sql, {1, QVariant::fromValue("100.00"_d)}), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("drop table t_amt")), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("create table t_amt (fdi_id int not null primary key, fdn_12_2 numeric(4,2))")), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(db().execute(sql, {2, QVariant::fromValue("100.00"_d)}), -1);
    EXPECT_EQ(db().SQLErrText, QStringLiteral("“t_amt.fdn_12_2”的数值 100.00 超出了能保存的范围（-99.99 至 99.99），没有保存"));
    EXPECT_EQ(db().execute(sql, {3, QVariant::fromValue("99.99"_d)}), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), 3, 2), QStringLiteral("99.99"));
    EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), 2, 2), QStringLiteral("no row"));
}

TEST_F(AmountLimitsDb, AStatementRunAgainAfterTheTableChangedIsHeldToItsNewColumns)
{
    const QString insert = QStringLiteral("insert into t_amt (fdi_id, fdn_12_2) values (?, ?)");
    const Decimal amount = Decimal::parse(QStringLiteral("123456.785")).value();
    ASSERT_EQ(db().execute(insert, {1, QVariant::fromValue(amount)}), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), 1, 3), QStringLiteral("123456.790"));
    // The same text, now for a column of other precision and places.
    ASSERT_EQ(db().execute(QStringLiteral("drop table t_amt")), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("create table t_amt (fdi_id int not null primary key, fdn_12_2 numeric(6,3))")), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(db().execute(insert, {2, QVariant::fromValue(Decimal::parse(QStringLiteral("123.4565")).value())}), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), 2, 3), QStringLiteral("123.457"));
    EXPECT_EQ(db().execute(insert, {3, QVariant::fromValue(amount)}), -1);
    EXPECT_TRUE(db().SQLErrText.startsWith(QStringLiteral("“t_amt.fdn_12_2”的数值 123456.785 超出了能保存的范围")))
        << db().SQLErrText.toStdString();
    EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), 3, 3), QStringLiteral("no row"));
}

TEST_F(AmountLimitsDb, NumbersOfEveryKindAreHeldToTheSameLimit)
{
    const struct {
        const char *name;
        QVariant value;
        const char *stored;   // null: refused
    } cases[] = {
        {"whole number", QVariant(qlonglong(9999999999LL)), "9999999999.00"},
        {"whole number beyond", QVariant(qlonglong(10000000000LL)), nullptr},
        {"double", QVariant(9999999999.99), "9999999999.99"},
        {"double beyond", QVariant(1e10), nullptr},
        {"text", QVariant(QStringLiteral("9999999999.99")), "9999999999.99"},
        {"text beyond", QVariant(QStringLiteral("10000000000")), nullptr},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db().execute(QStringLiteral("insert into t_amt (fdi_id, fdn_12_2) values (?, ?)"), {++id, c.value}),
                  c.stored ? 0 : -1)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(stored(QStringLiteral("fdn_12_2"), id, 2), c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("no row"));
    }
}

// A million lines near the largest amount of each money type, made by the database itself; each
// sum is read as a report reads it and compared with the sum worked out here.
TEST_F(AmountLimitsDb, SumsOfAMillionLinesAreExactToTheFen)
{
    constexpr int lines = 1000000;
    ASSERT_EQ(db().execute(QStringLiteral(
                  "insert into t_amt (fdi_id, fdn_12_2, fdn_14_2, fdn_18_2) "
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                  "select i, (999999999999 - i % 97) / 100.0, (99999999999999 - i % 97) / 100.0, "
                  "(999999999999999 - i % 97) / 100.0 from n").arg(lines)),
              0)
        << db().SQLErrText.toStdString();
    const Decimal largest[] = {"9999999999.99"_d, "999999999999.99"_d, "9999999999999.99"_d};
    Decimal expected[3];
    for (int i = 1; i <= lines; ++i) {
        const Decimal less = Decimal::fromRaw(i % 97, 2);
        for (int k = 0; k < 3; ++k)
            expected[k] += largest[k] - less;
    }
    QVariantList sums;
    ASSERT_EQ(db().selectInto(QStringLiteral("select sum(fdn_12_2), sum(fdn_14_2), sum(fdn_18_2), count(*) from t_amt"), {}, sums), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(sums.value(3).toLongLong(), lines);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto sum = Decimal::fromVariant(sums.value(k));
        ASSERT_TRUE(sum.has_value()) << sums.value(k).toString().toStdString();
        EXPECT_EQ(sum->toString(2), expected[k].toString(2));
    }
}

// A rounded sum beyond what a double carries to the fen keeps its digits, as the views round their
// sums: 19 lines of the largest numeric(18,2) and one of 1.01 make 190000000000000.82, whose nearest
// double reads back as .81.
TEST_F(AmountLimitsDb, ARoundedSumKeepsEveryDigit)
{
    for (int i = 1; i <= 20; ++i)
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_amt (fdi_id, fdn_18_2, fdn_14_6) values (?, ?, ?)"),
                               {i, QVariant::fromValue(i == 20 ? "1.01"_d : "9999999999999.99"_d),
                                QVariant::fromValue(i == 20 ? "-0.00005"_d : "0.00001"_d)}),
                  0)
            << db().SQLErrText.toStdString();
    QVariantList row;
    ASSERT_EQ(reader().selectInto(QStringLiteral("select round(sum(fdn_18_2), 2), round(sum(fdn_18_2), 1), "
                                                 "round(sum(fdn_18_2)), round(sum(fdn_14_6), 4), "
                                                 "round(min(fdn_14_6), 4), round(null, 2) from t_amt"),
                                  {}, row),
              0)
        << reader().SQLErrText.toStdString();
    const struct {
        int scale;
        const char *expected;
    } cases[] = {{2, "190000000000000.82"}, {1, "190000000000000.8"}, {0, "190000000000001"},
                 {4, "0.0001"},   // 19 x 0.00001 - 0.00005 = 0.00014
                 {4, "-0.0001"}}; // half away from zero: -0.00005 gives -0.0001
    for (int k = 0; k < int(std::size(cases)); ++k) {
        SCOPED_TRACE(k);
        const auto d = Decimal::fromVariant(row.value(k));
        ASSERT_TRUE(d.has_value()) << row.value(k).toString().toStdString();
        EXPECT_EQ(d->toString(cases[k].scale).toStdString(), cases[k].expected);
    }
    EXPECT_TRUE(row.value(5).isNull());
}

// A blank text or an invalid date bound for a date-time column is refused on both backends,
// whichever way the statement writes it and behind a leading comment, and nothing of it is stored
// (no null in its place); a date and a null are stored. The refusal names the column in the same
// words on either: PostgreSQL's server never sees the value.
TEST_F(AmountLimitsDb, ABlankTextOrAnInvalidDateIsNoDateTimeOnEitherBackend)
{
    runScript(db(), QStringLiteral("create table t_dt (fdi_id int not null primary key, fdd_sj timestamp, fdd_rq date)"));
    const QString blank = QStringLiteral("“t_dt.%1”是日期时间，不能保存空文本，没有保存");
    const QString invalid = QStringLiteral("“t_dt.%1”是日期时间，不能保存无效的日期，没有保存");
    const struct {
        const char *name;
        const char *sql;
        QVariant value;
        QString refusal;   // empty: stored
    } cases[] = {
        {"blank", "insert into t_dt (fdi_id, fdd_sj) values (?, ?)", QStringLiteral(""), blank.arg(u"fdd_sj")},
        {"a space for a date", "insert into t_dt (fdi_id, fdd_rq) values (?, ?)", QStringLiteral(" "), blank.arg(u"fdd_rq")},
        {"blank, by position", "insert into t_dt values (?, ?, null)", QStringLiteral(""), blank.arg(u"第2列")},
        {"invalid date-time", "insert into t_dt (fdi_id, fdd_sj) values (?, ?)", QDateTime(), invalid.arg(u"fdd_sj")},
        {"invalid date", "insert into t_dt (fdi_id, fdd_rq) values (?, ?)", QDate(), invalid.arg(u"fdd_rq")},
        {"invalid date-time for a date", "insert into t_dt (fdi_id, fdd_rq) values (?, ?)", QDateTime(), invalid.arg(u"fdd_rq")},
        {"blank behind a line comment", "-- the day\n insert into t_dt (fdi_id, fdd_sj) values (?, ?)", QStringLiteral(""), blank.arg(u"fdd_sj")},
        {"invalid behind block comments", "/* a */ /* b */\ninsert into t_dt (fdi_id, fdd_sj) values (?, ?)", QDateTime(),
         invalid.arg(u"fdd_sj")},
        {"a date", "insert into t_dt (fdi_id, fdd_sj) values (?, ?)", QStringLiteral("2026-12-30 08:15:00"), QString()},
        {"a null", "insert into t_dt (fdi_id, fdd_sj) values (?, ?)", QVariant(), QString()},
        {"a date behind a comment", "-- x\ninsert into t_dt (fdi_id, fdd_rq) values (?, ?)", QDate(2026, 12, 31), QString()},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const int rc = db().execute(QString::fromLatin1(c.sql), {id, c.value});
        const bool stored = c.refusal.isEmpty();
        QVariantList row;
        const int read = reader().selectInto(QStringLiteral("select count(*) from t_dt where fdi_id = ?"), {id}, row);
        ASSERT_EQ(read, 0) << reader().SQLErrText.toStdString();
        EXPECT_EQ(row.value(0).toInt(), stored ? 1 : 0);
        EXPECT_EQ(rc, stored ? 0 : -1) << db().SQLErrText.toStdString();
        if (!stored) {
            EXPECT_EQ(db().SQLErrText, c.refusal);
        }
    }
    // An update of a stored row to a blank text or an invalid date keeps its time.
    for (const QVariant &v : {QVariant(QStringLiteral("")), QVariant(QDateTime())}) {
        EXPECT_EQ(db().execute(QStringLiteral("update t_dt set fdd_sj = ? where fdi_id = 9"), {v}), -1);
        QVariantList row;
        ASSERT_EQ(reader().selectInto(QStringLiteral("select fdd_sj from t_dt where fdi_id = 9"), {}, row), 0);
        EXPECT_EQ(row.value(0).toDateTime(), QDateTime(QDate(2026, 12, 30), QTime(8, 15)));
    }
}

} // namespace

// A number a SQLite file holds as a double, rounded to a column's scale by the connection's round(),
// comes out as a bound write rounds it: the decimal the double stands for (its shortest text), half
// away from zero, for values of up to 15 digits. The attached upload between two SQLite files rounds
// so in its select list.
TEST_F(AmountLimitsDb, TheConnectionsRoundGivesWhatABoundWriteStores)
{
    if (db().dbms() == Dbms::PostgreSQL)
        GTEST_SKIP() << "only a SQLite file holds a number past its column's scale";
    const char *values[] = {"100.005", "-100.005", "1.005", "1.115", "2.675", "8.345", "0.125", "-0.125", "0.005", "0.0049999999999999",
                            "123456789012.345", "-123456789012.345", "9999999999999.99", "999999999999.995", "99999999999999.5",
                            "1234567.8949999", "7", "-0.004"};
    runScript(db(), QStringLiteral("create table t_raw (fdi_id int not null primary key, v real)"));
    int id = 0;
    for (const char *v : values)
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_raw (fdi_id, v) values (%1, %2)").arg(++id).arg(QLatin1String(v))), 0);
    for (int scale : {0, 2, 3}) {
        id = 0;
        for (const char *v : values) {
            SCOPED_TRACE(std::string(v) + " at scale " + std::to_string(scale));
            QVariantList row;
            ASSERT_EQ(db().selectInto(QStringLiteral("select round(v, %1) from t_raw where fdi_id = ?").arg(scale), {++id}, row), 0);
            const auto rounded = Decimal::fromVariant(row.value(0));
            ASSERT_TRUE(rounded);
            EXPECT_EQ(rounded->toString(scale), Decimal::parse(v)->round(scale).toString(scale));
        }
    }
}
