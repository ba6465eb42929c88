// Statements as the server gets them: one per call, "?" marks only where they are marks, and a
// failed statement leaves nothing behind on the server.
#include "DbTestUtil.h"

#include "runtime/core/Decimal.h"

#include <QTimeZone>

using namespace vq;
using namespace vq::test;

namespace {

class StatementsDb : public DbTest {};

TEST_F(StatementsDb, AMarkInsideAQuotedNameOrLiteralIsNeitherCountedNorBound)
{
    ASSERT_EQ(db().execute(QStringLiteral("create table t_q (\"a?b\" varchar(10), c varchar(10))")), 0) << db().SQLErrText.toStdString();
    struct Case {
        const char *name;
        const char *sql;
        QVariantList params;
        bool pgOnly;
    };
    const Case cases[] = {
        {"quoted name", "insert into t_q (\"a?b\", c) values (?, ?)", {QStringLiteral("1"), QStringLiteral("x")}, false},
        {"doubled quote inside the name", "select count(*) from t_q where \"a?b\" = ? and c <> '\"?'", {QStringLiteral("1")}, false},
        {"literal and comment", "select count(*) from t_q where c = ? and c <> '?' -- ?\n", {QStringLiteral("x")}, false},
        {"block comment", "select count(*) from t_q where /* ? */ c = ?", {QStringLiteral("x")}, false},
        {"dollar quote", "select count(*) from t_q where c = ? and c <> $$?$$", {QStringLiteral("x")}, true},
        {"escape string", "select count(*) from t_q where c = ? and c <> E'\\'?'", {QStringLiteral("x")}, true},
    };
    for (const Case &c : cases) {
        if (c.pgOnly && db().dbms() != Dbms::PostgreSQL)
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db().execute(QString::fromLatin1(c.sql), c.params), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(QString::fromLatin1(c.sql), c.params + QVariantList{1}), -1) << "one value too many";
    }
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_q where \"a?b\" = '1'")), 1);
}

TEST_F(StatementsDb, ATextWithASecondStatementRunsNothing)
{
    ASSERT_EQ(db().execute(QStringLiteral("create table t_victim (id int)")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_victim (id) values (1)")), 0);
    const char *texts[] = {
        "select 1; delete from t_victim",
        "delete from t_victim where id = 0; delete from t_victim",
        "select $$'$$; delete from t_victim; select $$'$$",
        "select E'\\''; delete from t_victim; select E'\\''",
    };
    for (bool inTransaction : {false, true}) {
        if (inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        for (const char *t : texts) {
            SCOPED_TRACE(t);
            EXPECT_EQ(db().execute(QString::fromLatin1(t)), -1);
            EXPECT_FALSE(db().SQLErrText.isEmpty());
            EXPECT_EQ(db().open(QString::fromLatin1(t))->fetch(), -1);
            EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_victim")), 1);
        }
        if (inTransaction) {
            ASSERT_EQ(db().commit(), 0);
        }
    }
}

TEST_F(StatementsDb, FailedStatementsInATransactionLeaveNoPreparedStatementBehind)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "prepared statements of the server's session";
    ASSERT_EQ(db().execute(QStringLiteral("create table t_u (id int primary key)")), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_u (id) values (?)"), {1}), 0);
    const QString held = QStringLiteral("select count(*) from pg_prepared_statements");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const long long before = count(db(), held);
        ASSERT_EQ(db().begin(), 0);
        for (int i = 0; i < 300; ++i) {
            // The same text, a text of its own, and one the server cannot even prepare.
            const QString own = QStringLiteral("insert into t_u (id) values (?) -- %1").arg(i);
            EXPECT_EQ(db().execute(QStringLiteral("insert into t_u (id) values (?)"), {1}), -1);
            EXPECT_EQ(db().execute(own, {1}), -1);
            EXPECT_EQ(db().execute(QStringLiteral("insert into t_no_such (id) values (?) -- %1").arg(i), {i}), -1);
        }
        EXPECT_EQ(db().execute(QStringLiteral("insert into t_u (id) values (?)"), {round + 2}), 0) << "the transaction goes on";
        EXPECT_LE(count(db(), held), before + 1) << "at most the statement that succeeded";
        ASSERT_EQ(db().commit(), 0);
    }
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_u")), 4);
}

// Values go out bound and come back as the types the rest of the code reads, unchanged.
TEST_F(StatementsDb, ValuesComeBackAsTheyWereBound)
{
    ASSERT_NO_FATAL_FAILURE(runScript(db(), QStringLiteral(
        "create table t_v (k int, n bigint, s varchar(20), d date, t datetime, m numeric(12,2), b blob, f double precision)")));
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    const QByteArray bytes("\x00\x01'\\\xff", 5);
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_v (k, n, s, d, t, m, b, f) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {1, Q_INT64_C(9007199254740993), QStringLiteral("水费'?\"x"), when.date(), when,
                            QVariant::fromValue(vq::Decimal::fromString("12345678.91")), bytes, 0.5}),
              0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_v (k) values (?)"), {2}), 0);
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select n, s, d, t, m, b, f from t_v where k = ?"), {1}, row), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(row.value(0).toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("水费'?\"x"));
    EXPECT_EQ(row.value(2).toDate(), when.date());
    EXPECT_EQ(row.value(3).toDateTime(), when);
    EXPECT_EQ(row.value(4).value<vq::Decimal>().toString(), QStringLiteral("12345678.91"));
    EXPECT_EQ(row.value(5).toByteArray(), bytes);
    EXPECT_EQ(row.value(6).toDouble(), 0.5);
    ASSERT_EQ(db().selectInto(QStringLiteral("select n, s, t, m from t_v where k = 2"), {}, row), 0);
    for (const QVariant &v : row)
        EXPECT_TRUE(v.isNull());
    if (db().dbms() != Dbms::PostgreSQL)
        return;
    // Types only the server has: flags, times of day, instants with a zone.
    ASSERT_EQ(db().selectInto(QStringLiteral("select true, time '08:30:15.250', timestamptz '2024-05-10 12:00:00+00'"), {}, row), 0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(row.value(0), QVariant(true));
    EXPECT_EQ(row.value(1).toTime(), QTime(8, 30, 15, 250));
    EXPECT_EQ(row.value(2).toDateTime().toUTC(), QDateTime(QDate(2024, 5, 10), QTime(12, 0), QTimeZone::utc()));
}

TEST_F(StatementsDb, EachRowOfACursorGivesItsOwnValuesWhereNeighboursRepeatOrDifferByOneCharacter)
{
    ASSERT_NO_FATAL_FAILURE(runScript(db(), QStringLiteral("create table t_r (k int, s varchar(20), t datetime)")));
    const QDateTime eight(QDate(2024, 1, 2), QTime(8, 0)), later(QDate(2024, 1, 2), QTime(8, 0, 1));
    const struct { QVariant s, t; } rows[] = {
        {QStringLiteral("A01"), eight}, {QStringLiteral("A01"), eight}, {QVariant(), QVariant()},
        {QStringLiteral("A01"), later}, {QStringLiteral("A02"), later}, {QStringLiteral("A0"), eight},
    };
    for (int k = 0; k < int(std::size(rows)); ++k)
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_r (k, s, t) values (?, ?, ?)"), {k, rows[k].s, rows[k].t}), 0)
            << db().SQLErrText.toStdString();
    auto c = db().open(QStringLiteral("select s, t from t_r order by k"));
    std::vector<QVariantList> read;
    while (c->fetch() == 0)
        read.push_back({c->value(0), c->value(1)});
    ASSERT_EQ(read.size(), std::size(rows));
    for (size_t k = 0; k < read.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read[k][0].isNull(), rows[k].s.isNull());
        EXPECT_EQ(read[k][0].toString(), rows[k].s.toString());
        EXPECT_EQ(read[k][1].toDateTime(), rows[k].t.toDateTime());
    }
}

// One statement read again, a cursor at a time: each read gives its own row, whatever the read
// before it left behind (a kept statement's buffers and the date-times read lately go on).
TEST_F(StatementsDb, OneStatementReadAgainForEachRowGivesThatRowsValues)
{
    ASSERT_NO_FATAL_FAILURE(
        runScript(db(), QStringLiteral("create table t_o (k int, s varchar(20), t datetime, d date, a decimal(12,2))")));
    const QDateTime eight(QDate(2024, 1, 2), QTime(8, 0)), later(QDate(2024, 1, 2), QTime(8, 0, 1));
    const QDate day(2024, 1, 2), next(2024, 1, 3);
    auto amount = [](qint64 raw) { return QVariant::fromValue(Decimal::fromRaw(raw, 2)); };
    const struct { QVariant s, t, d, a; } rows[] = {
        {QStringLiteral("A01"), eight, day, amount(125)},   {QStringLiteral("A02"), eight, day, amount(125)},
        {QVariant(), QVariant(), QVariant(), QVariant()},    {QStringLiteral("A01"), later, next, amount(-125)},
        {QStringLiteral("A0"), QDateTime(day, QTime(0, 0)), day, amount(0)},
    };
    for (int k = 0; k < int(std::size(rows)); ++k)
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_o (k, s, t, d, a) values (?, ?, ?, ?, ?)"),
                               {k, rows[k].s, rows[k].t, rows[k].d, rows[k].a}),
                  0)
            << db().SQLErrText.toStdString();
    for (int k : {0, 1, 2, 3, 4, 3, 2, 0, 4}) {
        SCOPED_TRACE(k);
        auto c = db().open(QStringLiteral("select s, t, d, a from t_o where k = ?"), {k});
        ASSERT_EQ(c->fetch(), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(c->value(0).isNull(), rows[k].s.isNull());
        EXPECT_EQ(c->value(0).toString(), rows[k].s.toString());
        EXPECT_EQ(c->value(1).toDateTime(), rows[k].t.toDateTime());
        EXPECT_EQ(c->value(2).isNull(), rows[k].d.isNull());
        EXPECT_EQ(c->value(2).toDate(), rows[k].d.toDate());
        EXPECT_EQ(c->value(3).isNull(), rows[k].a.isNull());
        if (!rows[k].a.isNull()) {
            EXPECT_EQ(c->value(3).value<Decimal>().toString(2), rows[k].a.value<Decimal>().toString(2));
        }
        EXPECT_EQ(c->fetch(), 100);
    }
}

// Texts and amounts that come back after others, among values that do not: months and amounts
// cycling between rooms, a non-ASCII name, empty, long and null values, whole amounts, a column
// whose values never repeat until late, and non-ASCII texts that come back beside others of the
// same length or that begin the same.
TEST_F(StatementsDb, ValuesThatComeBackAfterOthersAreReadAsTheyWereStored)
{
    ASSERT_NO_FATAL_FAILURE(runScript(db(), QStringLiteral("create table t_m (k int, s varchar(60), u varchar(10), a decimal(12,2), n varchar(20))")));
    constexpr int Rows = 1300;
    auto s = [](int k) -> QVariant {
        if (k % 17 == 0)
            return QVariant();
        if (k % 11 == 0)
            return QStringLiteral("");
        if (k % 13 == 0)
            return QStringLiteral("%1").arg(k % 3, 40, 10, QLatin1Char('x'));
        if (k % 7 == 0)
            return QStringLiteral("东区%1").arg(k % 4);
        return QStringLiteral("%1%2").arg(2020 + k % 40 / 12).arg(k % 40 % 12 + 1, 2, 10, QLatin1Char('0'));
    };
    auto u = [](int k) { return QStringLiteral("U%1").arg(k < 1100 ? k : k % 5, 5, 10, QLatin1Char('0')); };
    auto a = [](int k) -> QVariant {
        if (k % 19 == 0)
            return QVariant();
        if (k % 23 == 0)
            return QVariant::fromValue(Decimal(k % 4 - 2));
        return QVariant::fromValue(Decimal::fromRaw((k < 1100 ? k % 90 : k) * 100 + 25, 2) * Decimal(k % 29 == 0 ? -1 : 1));
    };
    auto n = [](int k) {
        static const QString texts[] = {QStringLiteral("登录系统"), QStringLiteral("退出系统"), QStringLiteral("员工1"),
                                        QStringLiteral("员工12"), QStringLiteral("A区"), QStringLiteral("A"),
                                        QStringLiteral("café"), QStringLiteral("cafe"), QStringLiteral("cafè")};
        return texts[(k / 2 * 7) % 9];
    };
    ASSERT_EQ(db().begin(), 0);
    for (int k = 0; k < Rows; ++k)
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_m (k, s, u, a, n) values (?, ?, ?, ?, ?)"), {k, s(k), u(k), a(k), n(k)}), 0)
            << db().SQLErrText.toStdString();
    ASSERT_EQ(db().commit(), 0);
    auto c = db().open(QStringLiteral("select s, u, a, n from t_m order by k"));
    int k = 0;
    for (; c->fetch() == 0; ++k) {
        SCOPED_TRACE(k);
        const QVariant read = c->value(0);
        ASSERT_EQ(read.isNull(), s(k).isNull());
        ASSERT_EQ(read.toString(), s(k).toString());
        ASSERT_EQ(c->value(1).toString(), u(k));
        const QVariant amount = c->value(2);
        ASSERT_EQ(amount.isNull(), a(k).isNull());
        if (!a(k).isNull()) {
            ASSERT_EQ(amount.value<Decimal>().toString(), a(k).value<Decimal>().toString(2));
        }
        ASSERT_EQ(c->value(3).toString(), n(k));
    }
    EXPECT_EQ(k, Rows);
}

} // namespace
