// Statements prepared once per connection and used again by their text: what is bound decides
// alone what runs, and a statement kept follows what happened since (its tables changed, it failed,
// the link was made anew, another connection changed the tables).
#include "DbTestUtil.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/SqliteBackend.h"

#include <QFile>
#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {

class StatementReuseDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runScript(db(), QStringLiteral("create table t_r (k int not null primary key, s varchar(10), m numeric(12,2))"));
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_r values (?, ?, ?)"), {1, QStringLiteral("a"), QVariant::fromValue("1.50"_d)}), 0);
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_r values (?, ?, ?)"), {2, QStringLiteral("b"), QVariant::fromValue("2.25"_d)}), 0);
    }

    // How many statements `t` holds prepared for `sql` (one with a single "?"), in use or kept;
    // with an empty text, how many it holds in all.
    static long long prepared(Transaction &t, const QString &sql = QString())
    {
        if (t.dbms() == Dbms::PostgreSQL) {
            if (sql.isEmpty())
                return count(t, QStringLiteral("select count(*) from pg_prepared_statements"));
            QString server = sql;
            server.replace(u'?', QStringLiteral("$1"));
            return count(t, QStringLiteral("select count(*) from pg_prepared_statements where statement = ?"), {server});
        }
        sqlite3 *h = static_cast<SqliteBackend *>(t.backend())->handle();
        long long n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            n += sql.isEmpty() || QString::fromUtf8(sqlite3_sql(s)) == sql;
        return n;
    }

    // PostgreSQL: when the statement for `sql` (one "?") was prepared.
    static QVariant preparedAt(Transaction &t, const QString &sql)
    {
        QString server = sql;
        server.replace(u'?', QStringLiteral("$1"));
        return t.selectValue(QStringLiteral("select prepare_time from pg_prepared_statements where statement = ?"), {server});
    }
    // SQLite: how many times the one statement prepared for `sql` has run.
    static long long runsOf(Transaction &t, const QString &sql)
    {
        sqlite3 *h = static_cast<SqliteBackend *>(t.backend())->handle();
        for (sqlite3_stmt *s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            if (QString::fromUtf8(sqlite3_sql(s)) == sql)
                return sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
        return 0;
    }

    static QVariantList row(Transaction &t, const QString &sql, const QVariantList &params)
    {
        QVariantList out;
        t.selectInto(sql, params, out);
        return out;
    }
};

TEST_F(StatementReuseDb, TheSameTextWithOtherValuesGivesTheRowsOfThoseValues)
{
    const QString sql = QStringLiteral("select s, m from t_r where k = ?");
    struct Case {
        const char *name;
        QVariant key;
        int code;
        const char *s, *m;
    };
    // Each value again after another, of another type, or none.
    const Case cases[] = {
        {"first", 1, 0, "a", "1.50"},
        {"second", 2, 0, "b", "2.25"},
        {"no such key", 3, 100, nullptr, nullptr},
        {"the first again", 1, 0, "a", "1.50"},
        {"the key as text", QStringLiteral("2"), 0, "b", "2.25"},
        {"null", QVariant(), 100, nullptr, nullptr},
        {"the key as a long", qlonglong(1), 0, "a", "1.50"},
        {"the key as a decimal", QVariant::fromValue("2"_d), 0, "b", "2.25"},
    };
    for (bool inTransaction : {false, true}) {
        if (inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " in a transaction" : ""));
            QVariantList out;
            EXPECT_EQ(db().selectInto(sql, {c.key}, out), c.code) << db().SQLErrText.toStdString();
            if (c.s) {
                EXPECT_EQ(out.value(0).toString(), QString::fromLatin1(c.s));
                EXPECT_EQ(Decimal::fromVariant(out.value(1)), Decimal::fromString(QString::fromLatin1(c.m)));
            }
        }
        if (inTransaction) {
            ASSERT_EQ(db().commit(), 0);
        }
    }
    // The same holds for a text that writes: each run changes the row its values name.
    const QString update = QStringLiteral("update t_r set s = ? where k = ?");
    ASSERT_EQ(db().execute(update, {QStringLiteral("x"), 1}), 0);
    EXPECT_EQ(db().SQLNRows, 1);
    ASSERT_EQ(db().execute(update, {QStringLiteral("y"), 2}), 0);
    EXPECT_EQ(db().SQLNRows, 1);
    ASSERT_EQ(db().execute(update, {QStringLiteral("z"), 9}), 0);
    EXPECT_EQ(db().SQLNRows, 0);
    EXPECT_EQ(row(db(), QStringLiteral("select s from t_r where k = 1"), {}).value(0).toString(), QStringLiteral("x"));
    EXPECT_EQ(row(db(), QStringLiteral("select s from t_r where k = 2"), {}).value(0).toString(), QStringLiteral("y"));
    EXPECT_EQ(prepared(db(), sql), db().dbms() == Dbms::PostgreSQL ? 2 : 1)
        << "one statement for the text (on PostgreSQL one for numbers, one for values the server types)";
}

TEST_F(StatementReuseDb, TextsWrittenAgainAndAgainByOneStatementAreStoredEachAsBound)
{
    runScript(db(), QStringLiteral("create table t_txt (k int not null primary key, a varchar(2000), b varchar(2000), "
                                   "d datetime, m numeric(12,2))"));
    const QString insert = QStringLiteral("insert into t_txt (k, a, b, d, m) values (?, ?, ?, ?, ?)");
    const QString high = QString(QChar(0xd83d));
    const struct {
        const char *name;
        QString a, b;
    } cases[] = {
        {"letters", QStringLiteral("abc"), QStringLiteral("x")},
        {"empty beside text", QString(), QStringLiteral("物业")},
        {"empty text", QStringLiteral(""), QStringLiteral("")},
        {"Chinese", QStringLiteral("售楼系统接口"), QStringLiteral("客户0000000001")},
        {"letters of two bytes", QStringLiteral("Größe ß é Ωμ Жж"), QString(QChar(0x80)) + QChar(0x7ff)},
        {"edges of three bytes", QString(QChar(0x800)) + QChar(0xd7ff) + QChar(0xe000), QString(QChar(0xfffd))},
        {"a character beyond the basic plane", QStringLiteral("楼😀号"), QStringLiteral("😀")},
        {"a lone surrogate", QStringLiteral("a") + high, high + QStringLiteral("b")},
        {"long", QString(1500, u'长'), QString(2000, u'x')},
        {"a quote and a backslash", QStringLiteral("it's"), QStringLiteral("a\\b")},
    };
    const QDateTime when(QDate(2026, 12, 29), QTime(8, 30, 0));
    ASSERT_EQ(db().begin(), 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(db().execute(insert, {i + 1, cases[i].a, cases[i].b, when, QVariant::fromValue("12.34"_d)}), 0)
            << db().SQLErrText.toStdString();
    }
    ASSERT_EQ(db().commit(), 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QVariantList out = row(reader(), QStringLiteral("select a, b, d, m from t_txt where k = ?"), {i + 1});
        ASSERT_EQ(out.size(), 4);
        // As the text's UTF-8 reads back: a lone surrogate is not a character of it.
        EXPECT_EQ(out.value(0).toString(), QString::fromUtf8(cases[i].a.toUtf8()));
        EXPECT_EQ(out.value(1).toString(), QString::fromUtf8(cases[i].b.toUtf8()));
        EXPECT_FALSE(out.value(1).isNull());
        EXPECT_EQ(out.value(2).toDateTime(), when);
        EXPECT_EQ(Decimal::fromVariant(out.value(3)), "12.34"_d);
    }
}

// Numbers of every width through one text, each stored as the number it is: the widths decide how
// each is sent, and the text is used again across them.
TEST_F(StatementReuseDb, NumbersOfEveryWidthThroughOneTextAreStoredAsBound)
{
    runScript(db(), QStringLiteral("create table t_num (k int not null primary key, n bigint, r double precision)"));
    const QString insert = QStringLiteral("insert into t_num (k, n, r) values (?, ?, ?)");
    const struct {
        const char *name;
        QVariant n;
        qlonglong expected;
    } cases[] = {
        {"the least int", QVariant(int(INT32_MIN)), INT32_MIN},
        {"the largest int", QVariant(int(INT32_MAX)), INT32_MAX},
        {"one past the int", QVariant(qlonglong(INT32_MAX) + 1), qlonglong(INT32_MAX) + 1},
        {"below the int", QVariant(qlonglong(INT32_MIN) - 1), qlonglong(INT32_MIN) - 1},
        {"beyond a double's digits", QVariant(Q_INT64_C(-9007199254740993)), Q_INT64_C(-9007199254740993)},
        {"an unsigned int", QVariant(uint(4000000000u)), Q_INT64_C(4000000000)},
        {"a long", QVariant::fromValue(long(-3000000000L)), Q_INT64_C(-3000000000)},
        {"a short", QVariant::fromValue(short(-5)), -5},
        {"an unsigned short", QVariant::fromValue(ushort(65535)), 65535},
        {"a signed char", QVariant::fromValue(static_cast<signed char>(-7)), -7},
        {"an unsigned char", QVariant::fromValue(uchar(200)), 200},
        {"an unsigned long long", QVariant(qulonglong(4000000001u)), Q_INT64_C(4000000001)},
        {"true", QVariant(true), 1},
        {"false", QVariant(false), 0},
        {"zero", QVariant(0), 0},
    };
    const double reals[] = {-12.5, 0.25, 1048576.75};
    ASSERT_EQ(db().begin(), 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QVariant r = i % 2 ? QVariant(reals[i % 3]) : QVariant(float(reals[i % 3]));
        ASSERT_EQ(db().execute(insert, {i + 1, cases[i].n, r}), 0) << db().SQLErrText.toStdString();
    }
    ASSERT_EQ(db().commit(), 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QVariantList out = row(reader(), QStringLiteral("select n, r from t_num where k = ?"), {i + 1});
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out.value(0).toLongLong(), cases[i].expected);
        const double r = i % 2 ? reals[i % 3] : double(float(reals[i % 3]));
        EXPECT_EQ(out.value(1).toDouble(), r);
    }
}

// A value far larger than the ones before and after it, through one text: each is stored as bound.
TEST_F(StatementReuseDb, AFileSizedValueBetweenSmallOnesIsStoredAsBoundAndSoAreTheyAfterIt)
{
    runScript(db(), QStringLiteral("create table t_big (k int not null primary key, b blob, s varchar(20))"));
    QByteArray big(300000, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919) % 251);
    const QByteArray values[] = {QByteArray("ab"), big, QByteArray("\x00\xff", 2), QByteArray("c")};
    const QString insert = QStringLiteral("insert into t_big (k, b, s) values (?, ?, ?)");
    for (int i = 0; i < int(std::size(values)); ++i) {
        ASSERT_EQ(db().execute(insert, {i + 1, values[i], QStringLiteral("行%1").arg(i)}), 0) << db().SQLErrText.toStdString();
    }
    for (int i = 0; i < int(std::size(values)); ++i) {
        SCOPED_TRACE(i);
        const QVariantList out = row(reader(), QStringLiteral("select b, s from t_big where k = ?"), {i + 1});
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out.value(0).toByteArray(), values[i]);
        EXPECT_EQ(out.value(1).toString(), QStringLiteral("行%1").arg(i));
    }
}

TEST_F(StatementReuseDb, AStatementThatFailedRunsAgainWithOtherValues)
{
    const QString insert = QStringLiteral("insert into t_r (k, s) values (?, ?)");
    const QString later = QStringLiteral("insert into t_later (k) values (?)");
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "each on its own");
        const int base = inTransaction ? 20 : 10;
        if (inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        ASSERT_EQ(db().execute(insert, {base, QStringLiteral("first")}), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(insert, {base, QStringLiteral("again")}), -1) << "the key is taken";
        EXPECT_EQ(db().execute(insert, {base + 1, QStringLiteral("next")}), 0) << db().SQLErrText.toStdString();
        // A text the server could not even prepare runs once its table is there.
        EXPECT_EQ(db().execute(later, {base}), -1);
        if (inTransaction) {
            ASSERT_EQ(db().commit(), 0);
        }
        runScript(db(), QStringLiteral("create table t_later (k int)"));
        EXPECT_EQ(db().execute(later, {base}), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_later where k = ?"), {base}), 1);
        runScript(db(), QStringLiteral("drop table t_later"));
    }
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_r where k >= 10")), 4);
    EXPECT_EQ(row(db(), QStringLiteral("select s from t_r where k = ?"), {20}).value(0).toString(), QStringLiteral("first"));
    EXPECT_EQ(row(db(), QStringLiteral("select s from t_r where k = ?"), {21}).value(0).toString(), QStringLiteral("next"));
}

// A column added between two uses of a statement, by this connection or by another: the second use
// reads the table as it is now, with values and without, in a transaction and outside one.
TEST_F(StatementReuseDb, AColumnAddedBetweenTwoUsesIsReadByTheSecond)
{
    auto other = secondConnection();
    ASSERT_TRUE(other->isConnected()) << other->SQLErrText.toStdString();
    const QString byKey = QStringLiteral("select * from t_r where k = ?");
    const QString all = QStringLiteral("select * from t_r order by k");
    struct Case {
        const char *name;
        bool byOther;
        bool inTransaction;
    };
    const Case cases[] = {
        {"this connection", false, false},
        {"this connection, used in a transaction", false, true},
        {"another connection", true, false},
        {"another connection, used in a transaction", true, true},
    };
    int columns = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row(db(), byKey, {1}).size(), columns) << db().SQLErrText.toStdString();
        EXPECT_EQ(row(db(), all, {}).size(), columns) << db().SQLErrText.toStdString();
        Transaction &changer = c.byOther ? *other : db();
        const QString column = QStringLiteral("fds_c%1").arg(columns);
        runScript(changer, QStringLiteral("alter table t_r add %1 varchar(4)").arg(column));
        ASSERT_EQ(changer.execute(QStringLiteral("update t_r set %1 = ? where k = ?").arg(column), {QStringLiteral("n"), 1}), 0);
        ++columns;
        if (c.inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        const QVariantList one = row(db(), byKey, {1});
        EXPECT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(one.size(), columns);
        EXPECT_EQ(one.last().toString(), QStringLiteral("n"));
        EXPECT_EQ(row(db(), all, {}).size(), columns) << db().SQLErrText.toStdString();
        if (c.inTransaction) {
            EXPECT_EQ(db().execute(QStringLiteral("insert into t_r (k) values (?)"), {100 + columns}), 0)
                << "the transaction goes on";
            ASSERT_EQ(db().commit(), 0);
            EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_r where k = ?"), {100 + columns}), 1);
        }
    }
}

// The link goes between two uses of a statement: the use that meets it fails, the next connects anew
// and prepares the statement there.
TEST_F(StatementReuseDb, AfterTheLinkIsMadeAnewTheStatementIsPreparedOnTheNewLink)
{
    auto t = secondConnection();
    ASSERT_TRUE(t->isConnected()) << t->SQLErrText.toStdString();
    const QString sql = QStringLiteral("select s from t_r where k = ?");
    ASSERT_EQ(row(*t, sql, {1}).value(0).toString(), QStringLiteral("a"));
    ASSERT_EQ(prepared(*t, sql), 1);
    QVariantList out;
    if (t->dbms() == Dbms::PostgreSQL) {
        const qlonglong pid = t->selectValue(QStringLiteral("select pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(db().selectValue(QStringLiteral("select pg_terminate_backend(?)"), {pid}).toBool());
        EXPECT_EQ(t->selectInto(sql, {2}, out), -1) << "the use that meets the loss";
        EXPECT_TRUE(t->SQLErrText.startsWith(QStringLiteral("数据库连接已断开"))) << t->SQLErrText.toStdString();
        EXPECT_EQ(row(*t, sql, {2}).value(0).toString(), QStringLiteral("b")) << t->SQLErrText.toStdString();
        EXPECT_NE(t->selectValue(QStringLiteral("select pg_backend_pid()")).toLongLong(), pid);
    } else {
        // The file goes from its place and comes back.
        const QString file = fresh().settings().Database, away = file + QStringLiteral(".away");
        ASSERT_TRUE(QFile::rename(file, away));
        EXPECT_EQ(t->selectInto(sql, {2}, out), -1) << "the use that meets the loss";
        ASSERT_TRUE(QFile::rename(away, file));
        EXPECT_EQ(row(*t, sql, {2}).value(0).toString(), QStringLiteral("b")) << t->SQLErrText.toStdString();
    }
    EXPECT_TRUE(t->isConnected());
    EXPECT_EQ(prepared(*t, sql), 1) << "prepared on the new link";
    EXPECT_EQ(row(*t, sql, {1}).value(0).toString(), QStringLiteral("a"));
}

// Each connection holds its own statements: one ending or failing leaves the other's as they were.
TEST_F(StatementReuseDb, TwoConnectionsEachKeepTheirOwn)
{
    auto a = secondConnection(), b = secondConnection();
    ASSERT_TRUE(a->isConnected() && b->isConnected());
    const QString sql = QStringLiteral("select s from t_r where k = ?");
    const QString insert = QStringLiteral("insert into t_r (k, s) values (?, ?)");
    EXPECT_EQ(row(*a, sql, {1}).value(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(row(*b, sql, {2}).value(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(prepared(*a, sql), 1);
    EXPECT_EQ(prepared(*b, sql), 1);
    ASSERT_EQ(a->execute(insert, {30, QStringLiteral("a30")}), 0);
    EXPECT_EQ(b->execute(insert, {30, QStringLiteral("b30")}), -1) << "the key is taken";
    EXPECT_EQ(a->execute(insert, {31, QStringLiteral("a31")}), 0) << a->SQLErrText.toStdString();
    EXPECT_EQ(b->execute(insert, {32, QStringLiteral("b32")}), 0) << b->SQLErrText.toStdString();
    b->disconnect();
    EXPECT_EQ(row(*a, sql, {32}).value(0).toString(), QStringLiteral("b32")) << a->SQLErrText.toStdString();
    EXPECT_EQ(row(*a, sql, {30}).value(0).toString(), QStringLiteral("a30"));
    EXPECT_EQ(prepared(*a, sql), 1);
}

// A save's begin, savepoints and end run from statements kept prepared: each save writes and
// undoes what it should, a refused one (the key taken) leaves the next free to save.
TEST_F(StatementReuseDb, TheTransactionsOwnStatementsAreKeptAndRunForEverySave)
{
    auto other = secondConnection();
    ASSERT_TRUE(other->isConnected());
    const QString insert = QStringLiteral("insert into t_r (k, s) values (?, ?)");
    const QString written = QStringLiteral("select count(*) from t_r where k >= ?");
    struct Case { const char *name; int key; bool nested, undo; long long seen; };
    const Case cases[] = {
        {"a save", 40, false, false, 1},         {"another save", 41, false, false, 2},
        {"a save undone", 42, false, true, 2},   {"a save with a savepoint", 43, true, false, 3},
        {"the key taken", 40, false, false, 3},  {"a save after it", 44, true, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0) << db().SQLErrText.toStdString();
        if (c.nested) {
            ASSERT_EQ(db().begin(), 0) << db().SQLErrText.toStdString();
        }
        const bool wrote = db().execute(insert, {c.key, QStringLiteral("t")}) == 0;
        if (c.nested) {
            EXPECT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
        }
        if (c.undo || !wrote) {
            EXPECT_EQ(db().rollback(), 0) << db().SQLErrText.toStdString();
        } else {
            EXPECT_EQ(db().commit(), 0) << db().SQLErrText.toStdString();
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(count(*other, written, {40}), c.seen);
    }
    if (db().dbms() == Dbms::SQLite)
        for (const char *verb : {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"}) {
            SCOPED_TRACE(verb);
            EXPECT_EQ(prepared(db(), QString::fromLatin1(verb)), 1);
        }
}

// However many texts a connection runs, it keeps a bounded number of them prepared, and among them
// the ones it uses all the time, never prepared again.
TEST_F(StatementReuseDb, AConnectionKeepsTheTextsItUsesMostAndNoMoreThanItsBound)
{
    const QString hot = QStringLiteral("select count(*) from t_r where k = ?");
    const auto cold = [](int i) { return QStringLiteral("select count(*) from t_r where k = ? and s <> 'c%1'").arg(i); };
    ASSERT_EQ(count(db(), hot, {1}), 1) << db().SQLErrText.toStdString();
    const QVariant madeAt = preparedAt(db(), hot);
    int uses = 1;
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(count(db(), cold(i), {1}), 1) << db().SQLErrText.toStdString();
        if (i % 10 == 0) {
            ASSERT_EQ(count(db(), hot, {1}), 1) << db().SQLErrText.toStdString();
            ++uses;
        }
    }
    EXPECT_EQ(prepared(db(), hot), 1);
    if (db().dbms() == Dbms::PostgreSQL) {
        EXPECT_EQ(preparedAt(db(), hot), madeAt) << "prepared once";
    } else {
        EXPECT_EQ(runsOf(db(), hot), uses) << "prepared once, run every time";
    }
    EXPECT_EQ(prepared(db(), cold(399)), 1);
    EXPECT_EQ(prepared(db(), cold(0)), 0) << "the text used least recently went";
    EXPECT_LE(prepared(db()), 300);
    for (int i : {0, 399})
        EXPECT_EQ(count(db(), cold(i), {2}), 1) << "a text gone is prepared again";
}

} // namespace
