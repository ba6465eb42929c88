// The transaction object: status after each statement, commit modes, nesting, statement atomicity.
#include "DbTestUtil.h"

#include "runtime/core/Decimal.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

class TransactionDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runScript(db(), QStringLiteral("create table t_code (fds_code varchar(8) not null primary key, "
                                       "fds_name varchar(20), fdn_je numeric(12,2))"));
        ASSERT_EQ(db().execute(QStringLiteral("insert into t_code values (?, ?, ?)"),
                               {QStringLiteral("A1"), QStringLiteral("one"), QVariant::fromValue("12.50"_d)}),
                  0);
    }
    long long rows() { return count(db(), QStringLiteral("select count(*) from t_code")); }
    int insert(Transaction &t, const QString &code)
    {
        return t.execute(QStringLiteral("insert into t_code (fds_code, fds_name) values (?, ?)"), {code, code});
    }
};

struct StatusCase {
    const char *name;
    const char *sql;
    QVariantList params;
    long code;
    long nrows;
};

TEST_F(TransactionDb, StatusOfEachKindOfStatement)
{
    const StatusCase cases[] = {
        {"row found", "select fds_name from t_code where fds_code = ?", {QStringLiteral("A1")}, 0, 1},
        {"no row", "select fds_name from t_code where fds_code = ?", {QStringLiteral("ZZ")}, 100, 0},
        {"select fails on a missing table", "select x from no_such_table where x = ?", {1}, -1, 0},
        {"select fails on a bad column", "select no_column from t_code", {}, -1, 0},
        {"select with too many parameters", "select fds_name from t_code where fds_code = ?",
         {QStringLiteral("A1"), 2}, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList out;
        EXPECT_EQ(db().selectInto(QString::fromUtf8(c.sql), c.params, out), c.code);
        EXPECT_EQ(db().SQLCode, c.code);
        EXPECT_EQ(db().SQLNRows, c.nrows);
        EXPECT_EQ(db().SQLErrText.isEmpty(), c.code != -1) << db().SQLErrText.toStdString();
        if (c.code == 0) {
            EXPECT_EQ(out.value(0).toString(), QStringLiteral("one"));
        }
    }
}

TEST_F(TransactionDb, ExecuteCountsAffectedRowsAndReportsFailures)
{
    EXPECT_EQ(insert(db(), QStringLiteral("B1")), 0);
    EXPECT_EQ(insert(db(), QStringLiteral("B2")), 0);
    EXPECT_EQ(db().execute(QStringLiteral("update t_code set fds_name = ? where fds_code like ?"),
                           {QStringLiteral("x"), QStringLiteral("B%")}),
              0);
    EXPECT_EQ(db().SQLNRows, 2);
    EXPECT_EQ(db().execute(QStringLiteral("delete from t_code where fds_code = ?"), {QStringLiteral("none")}), 0);
    EXPECT_EQ(db().SQLNRows, 0);

    EXPECT_EQ(insert(db(), QStringLiteral("B1")), -1) << "duplicate key";
    EXPECT_NE(db().SQLDBCode, 0);
    EXPECT_FALSE(db().SQLErrText.isEmpty());
    // The next good statement clears the status.
    EXPECT_EQ(insert(db(), QStringLiteral("B3")), 0);
    EXPECT_TRUE(db().SQLErrText.isEmpty());
    EXPECT_EQ(db().SQLDBCode, 0);
}

TEST_F(TransactionDb, TwoStatementsInOneTextAreRefused)
{
    EXPECT_EQ(db().execute(QStringLiteral("delete from t_code where fds_code = ?; delete from t_code"),
                           {QStringLiteral("x")}),
              -1);
    EXPECT_EQ(rows(), 1);
}

TEST_F(TransactionDb, CommitAndRollbackWithoutTransactionSucceed)
{
    for (bool autoCommit : {true, false}) {
        SCOPED_TRACE(autoCommit ? "AutoCommit" : "manual commit");
        auto t = secondConnection(autoCommit);
        ASSERT_TRUE(t->isConnected()) << t->SQLErrText.toStdString();
        // A failed statement before must not make them fail either.
        t->selectValue(QStringLiteral("select x from no_such_table"));
        t->commit();
        ASSERT_FALSE(t->inTransaction());
        EXPECT_EQ(t->commit(), 0);
        EXPECT_EQ(t->SQLCode, 0);
        EXPECT_EQ(t->rollback(), 0);
        EXPECT_EQ(t->SQLCode, 0);
        EXPECT_TRUE(t->SQLErrText.isEmpty());
    }
}

TEST_F(TransactionDb, FailedStatementInsideTransactionFailsAlone)
{
    // Both ways of being in a transaction: begin() on AutoCommit, and the implicit one without it.
    for (bool autoCommit : {true, false}) {
        SCOPED_TRACE(autoCommit ? "begin on AutoCommit" : "implicit transaction");
        auto t = secondConnection(autoCommit);
        ASSERT_TRUE(t->isConnected());
        if (autoCommit) {
            ASSERT_EQ(t->begin(QStringLiteral("action_begin"), true), 0) << t->SQLErrText.toStdString();
        }
        const QString a = autoCommit ? QStringLiteral("C1") : QStringLiteral("D1");
        const QString b = autoCommit ? QStringLiteral("C2") : QStringLiteral("D2");
        EXPECT_EQ(insert(*t, a), 0);
        EXPECT_TRUE(t->inTransaction());
        EXPECT_EQ(insert(*t, QStringLiteral("A1")), -1) << "duplicate key fails";
        EXPECT_EQ(t->execute(QStringLiteral("update no_such_table set x = 1")), -1);
        QVariantList out;
        EXPECT_EQ(t->selectInto(QStringLiteral("select 1 / 0 from no_table"), {}, out), -1);
        EXPECT_TRUE(t->inTransaction()) << "the transaction goes on";
        EXPECT_EQ(insert(*t, b), 0) << t->SQLErrText.toStdString();
        ASSERT_EQ(t->commit(), 0) << t->SQLErrText.toStdString();
        EXPECT_FALSE(t->inTransaction());
        EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where fds_code in (?, ?)"), {a, b}), 2);
    }
}

TEST_F(TransactionDb, RollbackUndoesTheWholeSave)
{
    ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0);
    insert(db(), QStringLiteral("E1"));
    db().execute(QStringLiteral("update t_code set fds_name = ? where fds_code = ?"),
                 {QStringLiteral("changed"), QStringLiteral("A1")});
    ASSERT_EQ(db().rollback(), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db().selectValue(QStringLiteral("select fds_name from t_code")).toString(), QStringLiteral("one"));
}

TEST_F(TransactionDb, AutoCommitWritesAreSeenByOthersAtOnceManualOnesAfterCommit)
{
    auto other = secondConnection();
    ASSERT_EQ(insert(db(), QStringLiteral("F1")), 0);
    EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_code")), 2);

    auto manual = secondConnection(false);
    ASSERT_EQ(insert(*manual, QStringLiteral("F2")), 0);
    EXPECT_TRUE(manual->inTransaction());
    EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_code")), 2);
    ASSERT_EQ(manual->commit(), 0);
    EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_code")), 3);
}

TEST_F(TransactionDb, NestedBeginIsASavepointAndRollbackEndsEverything)
{
    ASSERT_EQ(db().begin(QStringLiteral("action_begin")), 0);
    insert(db(), QStringLiteral("G1"));
    ASSERT_EQ(db().begin(QStringLiteral("action_begin")), 0);
    EXPECT_EQ(db().transactionDepth(), 2);
    insert(db(), QStringLiteral("G2"));
    // The inner commit only closes the inner level; nothing is visible outside yet.
    ASSERT_EQ(db().commit(), 0);
    EXPECT_TRUE(db().inTransaction());
    auto other = secondConnection();
    EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_code")), 1);
    ASSERT_EQ(db().commit(), 0);
    EXPECT_EQ(count(*other, QStringLiteral("select count(*) from t_code")), 3);

    ASSERT_EQ(db().begin(QStringLiteral("action_begin")), 0);
    insert(db(), QStringLiteral("H1"));
    ASSERT_EQ(db().begin(QStringLiteral("action_begin")), 0);
    insert(db(), QStringLiteral("H2"));
    ASSERT_EQ(db().rollback(), 0);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), 3);
}

// What is told outside a transaction waits for the end of the outermost one, however it ends, and
// finds the status of the statement that ended it.
TEST_F(TransactionDb, WhatIsToldOutsideWaitsForTheEndOfTheOutermostTransaction)
{
    QStringList told;
    auto tell = [&](const char *what) {
        db().tellOutside([&told, what, this] {
            EXPECT_FALSE(db().inTransaction());
            told << QString::fromLatin1(what);
            db().execute(QStringLiteral("select no_column from t_code"));   // a teller's own statement fails
        });
    };
    tell("now");
    EXPECT_EQ(told, QStringList{"now"}) << "no transaction open: at once";

    struct Case { const char *name; std::function<int()> end; long code; };
    const Case cases[] = {
        {"commit", [this] { return db().commit(); }, 0},
        {"rollback", [this] { return db().rollback(); }, 0},
        {"failed statement, then rollback", [this] { insert(db(), QStringLiteral("A1")); return db().rollback(); }, 0},
        {"disconnect", [this] { return db().disconnect(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        if (!db().isConnected()) {
            ASSERT_EQ(fresh().connect(db()), 0);
        }
        ASSERT_EQ(db().begin(QStringLiteral("action_begin")), 0);
        ASSERT_EQ(db().begin(QStringLiteral("inner")), 0);
        tell("first");
        tell("second");
        ASSERT_EQ(db().commit(), 0);   // the inner level only
        EXPECT_TRUE(told.isEmpty());
        EXPECT_EQ(c.end(), c.code);
        EXPECT_EQ(told, (QStringList{"first", "second"}));
        EXPECT_EQ(db().SQLCode, c.code) << "the status of the end, not of what was told";
    }
}

TEST_F(TransactionDb, SerializableStaysForTheRestOfTheSession)
{
    EXPECT_FALSE(db().serializable());
    ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0);
    ASSERT_EQ(db().commit(), 0);
    EXPECT_TRUE(db().serializable());
    if (db().dbms() == Dbms::PostgreSQL) {
        // A later read outside any begin, and a later plain begin, still run at that level.
        const QString level = QStringLiteral("select current_setting('transaction_isolation')");
        EXPECT_EQ(db().selectValue(level).toString(), QStringLiteral("serializable"));
        ASSERT_EQ(db().begin(), 0);
        EXPECT_EQ(db().selectValue(level).toString(), QStringLiteral("serializable"));
        EXPECT_EQ(db().commit(), 0);
    }
}

TEST_F(TransactionDb, CursorReadsRowsInOrderAndEndsWith100)
{
    for (const char *code : {"K2", "K1", "K3"})
        insert(db(), QString::fromUtf8(code));
    auto c = db().open(QStringLiteral("select fds_code, fdn_je from t_code where fds_code like ? order by fds_code"),
                       {QStringLiteral("K%")});
    ASSERT_EQ(db().SQLCode, 0);
    ASSERT_EQ(c->columnCount(), 2);
    EXPECT_EQ(c->column(0).name, QStringLiteral("fds_code"));
    EXPECT_TRUE(c->column(1).declType.startsWith(u"numeric")) << c->column(1).declType.toStdString();
    QStringList seen;
    while (c->fetch() == 0) {
        seen << c->value(0).toString();
        EXPECT_TRUE(c->value(1).isNull());
    }
    EXPECT_EQ(db().SQLCode, 100);
    EXPECT_EQ(seen, (QStringList{"K1", "K2", "K3"}));
    EXPECT_EQ(c->fetch(), 100);
    // Its columns are still told once the rows are all read, by a cursor never asked for them before.
    EXPECT_EQ(c->column(1).name, QStringLiteral("fdn_je"));
    EXPECT_TRUE(c->column(1).declType.startsWith(u"numeric")) << c->column(1).declType.toStdString();
    auto read = db().open(QStringLiteral("select fds_code, fdn_je from t_code where fds_code = ?"), {QStringLiteral("K2")});
    ASSERT_EQ(read->fetch(), 0);
    ASSERT_EQ(read->fetch(), 100);
    EXPECT_EQ(read->columnCount(), 2);
    EXPECT_EQ(read->column(0).name, QStringLiteral("fds_code"));
    EXPECT_TRUE(read->column(1).declType.startsWith(u"numeric")) << read->column(1).declType.toStdString();
}

TEST_F(TransactionDb, CursorThatCannotOpenReportsOnEveryFetch)
{
    auto c = db().open(QStringLiteral("select nothing from no_such_table"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_EQ(c->fetch(), -1);
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_FALSE(db().SQLErrText.isEmpty());
}

TEST_F(TransactionDb, SameStatementOpenTwiceAtOnce)
{
    insert(db(), QStringLiteral("L1"));
    const QString sql = QStringLiteral("select fds_code from t_code order by fds_code");
    auto outer = db().open(sql);
    int pairs = 0;
    while (outer->fetch() == 0) {
        auto inner = db().open(sql);
        while (inner->fetch() == 0)
            ++pairs;
    }
    EXPECT_EQ(pairs, 4);
}

TEST_F(TransactionDb, DisconnectWithCursorOpen)
{
    auto c = db().open(QStringLiteral("select fds_code from t_code"));
    db().disconnect();
    EXPECT_EQ(c->fetch(), -1);
    c.reset();
    EXPECT_EQ(db().execute(QStringLiteral("delete from t_code")), -1) << "not connected";
}

TEST_F(TransactionDb, ValuesKeepTheirTypes)
{
    runScript(db(), QStringLiteral("create table t_types (fdi_n int, fdl_n bigint, fds_t varchar(10), fdt_d datetime, "
                                   "fdd_d date, fdn_je numeric(12,2), fdb_flag smallint default 0 not null)"));
    const QDateTime when(QDate(2024, 5, 10), QTime(13, 45, 30));
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_types (fdi_n, fdl_n, fds_t, fdt_d, fdd_d, fdn_je) "
                                          "values (?, ?, ?, ?, ?, ?)"),
                           {7, Q_INT64_C(9000000000), QStringLiteral("中文 ok"), when, QDate(2024, 2, 29),
                            QVariant::fromValue("1234.50"_d)}),
              0)
        << db().SQLErrText.toStdString();
    QVariantList r;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fdi_n, fdl_n, fds_t, fdt_d, fdd_d, fdn_je, fdb_flag from t_types"),
                              {}, r),
              0);
    EXPECT_EQ(r[0].toLongLong(), 7);
    EXPECT_EQ(r[1].toLongLong(), Q_INT64_C(9000000000));
    EXPECT_EQ(r[2].toString(), QStringLiteral("中文 ok"));
    EXPECT_EQ(r[3].toDateTime(), when);
    EXPECT_EQ(r[4].toDate(), QDate(2024, 2, 29));
    ASSERT_EQ(r[5].metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(r[5].value<Decimal>().toString(), QStringLiteral("1234.50"));
    EXPECT_EQ(r[6].toInt(), 0);
}

TEST_F(TransactionDb, TextComparesWithCase)
{
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where fds_name = ?"), {QStringLiteral("ONE")}), 0);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where fds_name like ?"), {QStringLiteral("O%")}),
              0);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where fds_name like ?"), {QStringLiteral("o%")}),
              1);
    insert(db(), QStringLiteral("a1"));
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code")), 2) << "a1 and A1 are two keys";
}

} // namespace

namespace {

TEST_F(TransactionDb, PreparedStatementsFollowSchemaChanges)
{
    // A statement run before a table changed runs again after it, with the table's new columns.
    const QString sql = QStringLiteral("select * from t_code where fds_code = ?");
    QVariantList r;
    ASSERT_EQ(db().selectInto(sql, {QStringLiteral("A1")}, r), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(r.size(), 3);
    runScript(db(), QStringLiteral("alter table t_code add fds_more varchar(4)"));
    ASSERT_EQ(db().selectInto(sql, {QStringLiteral("A1")}, r), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(r.size(), 4);
    ASSERT_EQ(db().execute(QStringLiteral("update t_code set fds_more = ? where fds_code = ?"),
                           {QStringLiteral("m"), QStringLiteral("A1")}),
              0);
    // As many columns as before, the last of another type: what the statement gives follows it.
    runScript(db(), QStringLiteral("alter table t_code drop column fds_more"));
    runScript(db(), QStringLiteral("alter table t_code add fds_more numeric(12,2)"));
    ASSERT_EQ(db().execute(QStringLiteral("update t_code set fds_more = 1.25 where fds_code = ?"), {QStringLiteral("A1")}), 0);
    {
        auto c = db().open(sql, {QStringLiteral("A1")});
        ASSERT_EQ(c->fetch(), 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(c->column(3).declType, QStringLiteral("numeric(12,2)"));
        EXPECT_EQ(Decimal::fromVariant(c->value(3)), Decimal::fromString(QStringLiteral("1.25")));
    }
    runScript(db(), QStringLiteral("alter table t_code drop column fds_more"));
    ASSERT_EQ(db().selectInto(sql, {QStringLiteral("A1")}, r), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(r.size(), 3);
}

} // namespace

namespace {

TEST_F(TransactionDb, BeginOnTheImplicitTransactionIsTheSaveItself)
{
    // Without AutoCommit a window's reads have opened a transaction before the save begins:
    // the save's commit must still write everything, and a later rollback must not undo it.
    struct Case {
        const char *name;
        bool writeBefore;
    };
    for (const Case &c : {Case{"after reads", false}, Case{"after a write", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_code where fds_code <> 'A1'")), 0);
        auto t = secondConnection(false);
        ASSERT_TRUE(t->isConnected()) << t->SQLErrText.toStdString();
        EXPECT_EQ(count(*t, QStringLiteral("select count(*) from t_code")), 1);
        if (c.writeBefore) {
            ASSERT_EQ(insert(*t, QStringLiteral("J0")), 0);
        }
        ASSERT_TRUE(t->inTransaction());
        ASSERT_EQ(t->begin(QStringLiteral("action_begin"), true), 0) << t->SQLErrText.toStdString();
        ASSERT_EQ(insert(*t, QStringLiteral("J1")), 0) << t->SQLErrText.toStdString();
        ASSERT_EQ(t->commit(), 0) << t->SQLErrText.toStdString();
        EXPECT_FALSE(t->inTransaction());
        const long long saved = c.writeBefore ? 3 : 2;
        EXPECT_EQ(rows(), saved) << "the save is seen by the other workstations";
        t->rollback();
        EXPECT_EQ(rows(), saved) << "a rollback after the save's commit undoes nothing of it";
        if (!c.writeBefore && t->dbms() == Dbms::PostgreSQL) {
            ASSERT_EQ(t->begin(QStringLiteral("action_begin"), true), 0);
            EXPECT_EQ(t->selectValue(QStringLiteral("select current_setting('transaction_isolation')")).toString(),
                      QStringLiteral("serializable"));
            t->rollback();
        }
    }
}

} // namespace
