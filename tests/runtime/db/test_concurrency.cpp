// Two workstations taking "the highest in use plus one" inside their saves at the same time:
// one waits or fails, never do both succeed with the same number.
#include "DbTestUtil.h"

#include <QThread>

#include <latch>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

class ConcurrencyDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // No unique key on purpose: only the transactions stand between two savers and a duplicate.
        runScript(db(), QStringLiteral("create table t_seq (fdi_code int not null, fds_who varchar(8))"));
    }

    struct Outcome {
        bool saved = false;
        int code = 0;
        long failCode = 0;   // SQLDBCode of the step that failed
        QString text;
    };

    // One save as a window makes it: begin, take the number, write, commit; roll back on the first failure.
    static Outcome save(Transaction &t, const QString &who, std::latch *start, int pauseMs)
    {
        Outcome o;
        auto failed = [&] {
            o.failCode = t.SQLDBCode;
            o.text = t.SQLErrText;
            t.rollback();
            return o;
        };
        if (start)
            start->arrive_and_wait();
        if (t.begin(QStringLiteral("action_begin"), true) != 0)
            return failed();
        const QVariant next = t.selectValue(QStringLiteral("select coalesce(max(fdi_code), 0) + 1 from t_seq"));
        if (t.SQLCode != 0)
            return failed();
        o.code = next.toInt();
        QThread::msleep(pauseMs);
        if (t.execute(QStringLiteral("insert into t_seq (fdi_code, fds_who) values (?, ?)"), {o.code, who}) != 0)
            return failed();
        if (t.commit() != 0)
            return failed();
        o.saved = true;
        return o;
    }

    void expectNoDuplicates(const QList<Outcome> &outcomes)
    {
        QList<int> codes;
        for (const Outcome &o : outcomes) {
            if (o.saved) {
                EXPECT_FALSE(codes.contains(o.code)) << "two saves took code " << o.code;
                codes << o.code;
            } else if (db().dbms() == Dbms::PostgreSQL) {
                EXPECT_EQ(o.failCode, 40001) << o.text.toStdString();
            }
        }
        EXPECT_FALSE(codes.isEmpty()) << "at least one save goes through";
        EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_seq")), codes.size());
        EXPECT_EQ(count(db(), QStringLiteral("select count(distinct fdi_code) from t_seq")), codes.size());
    }
};

TEST_F(ConcurrencyDb, TwoSavesAtOnceNeverTakeTheSameCode)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_seq")), 0);
        std::latch start(2);
        QList<Outcome> outcomes{Outcome(), Outcome()};
        auto worker = [&](int i) {
            Transaction t;
            if (fresh().connect(t) != 0) {
                outcomes[i].text = t.SQLErrText;
                return;
            }
            outcomes[i] = save(t, QStringLiteral("ws%1").arg(i), &start, 150);
        };
        std::thread a(worker, 0), b(worker, 1);
        a.join();
        b.join();
        expectNoDuplicates(outcomes);
    }
}

TEST_F(ConcurrencyDb, SecondSaveWaitsOrFailsWhileTheFirstIsOpen)
{
    // Step by step on one thread: the second save comes while the first still holds its transaction.
    Transaction first, second;
    ASSERT_EQ(fresh().connect(first), 0);
    second.settings = fresh().settings();
    second.settings.DBParm += QStringLiteral(";busy_timeout=200");
    ASSERT_EQ(second.connect(), 0) << second.SQLErrText.toStdString();

    ASSERT_EQ(first.begin(QStringLiteral("action_begin"), true), 0);
    const int code = first.selectValue(QStringLiteral("select coalesce(max(fdi_code), 0) + 1 from t_seq")).toInt();
    ASSERT_EQ(first.execute(QStringLiteral("insert into t_seq (fdi_code, fds_who) values (?, 'first')"), {code}), 0);

    Outcome late;
    bool began = second.begin(QStringLiteral("action_begin"), true) == 0;
    if (began) {
        const int other = second.selectValue(QStringLiteral("select coalesce(max(fdi_code), 0) + 1 from t_seq")).toInt();
        late.code = other;
        late.saved = second.execute(QStringLiteral("insert into t_seq (fdi_code, fds_who) values (?, 'second')"), {other}) == 0;
    } else {
        late.failCode = second.SQLDBCode;
    }
    ASSERT_EQ(first.commit(), 0) << first.SQLErrText.toStdString();
    if (began && late.saved) {
        late.saved = second.commit() == 0;
        late.failCode = second.SQLDBCode;
        late.text = second.SQLErrText;
    }
    if (!late.saved)
        second.rollback();
    if (db().dbms() == Dbms::SQLite) {
        EXPECT_FALSE(began) << "the second writer waits for the lock and gives up after its busy timeout";
    }
    EXPECT_FALSE(late.saved) << "the second save saw the old highest code";
    expectNoDuplicates({Outcome{true, code, 0, {}}, late});
    EXPECT_FALSE(second.inTransaction());
    // After the failure the workstation can save again.
    EXPECT_TRUE(save(second, QStringLiteral("again"), nullptr, 0).saved);
}

} // namespace

// After a serializable save the session's later statements are serializable too. Beside another
// workstation's open save, a read outside any transaction keeps nothing on the server: committed,
// every such read's predicate locks stayed until that save ended, on any database of the cluster,
// and enough of them made the server refuse saves that conflicted with nothing. What the
// statements do is kept all the same.
TEST_F(ConcurrencyDb, StatementsOutsideASaveKeepNoReadLocksAndKeepWhatTheyDo)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "predicate locks are PostgreSQL's";
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_seq (fdi_code, fds_who) values (1, 'seed')")), 0);
    ASSERT_EQ(db().begin(QStringLiteral("action_begin"), true), 0);
    ASSERT_EQ(db().commit(), 0);
    auto open = secondConnection();
    ASSERT_EQ(open->begin(QStringLiteral("action_begin"), true), 0);
    ASSERT_EQ(count(*open, QStringLiteral("select 1")), 1);   // its snapshot taken, nothing of t_seq read

    auto readLocks = [this] {
        return count(reader(), QStringLiteral("select count(*) from pg_locks where mode = 'SIReadLock' and database = "
                                              "(select oid from pg_database where datname = current_database()) "
                                              "and relation = 't_seq'::regclass"));
    };
    // Reads many times over the server's room for finished serializable transactions.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(count(db(), QStringLiteral("select count(*) from t_seq where fdi_code = ?"), {i % 7}), i % 7 == 1 ? 1 : 0);
    EXPECT_EQ(readLocks(), 0);

    struct Case {
        const char *name, *sql, *check, *expected;   // check: read afterwards on the same session
    };
    const Case cases[] = {
        {"a count", "select count(*) from t_seq", nullptr, "1"},
        {"a read of rows", "select fds_who from t_seq where fdi_code = 1", nullptr, "seed"},
        {"a read that locks its rows", "select fds_who from t_seq where fdi_code = 1 for update", nullptr, "seed"},
        {"a setting made by a read", "select set_config('vq.test_mark', 'kept', false)",
         "select current_setting('vq.test_mark')", "kept"},
        {"a write", "update t_seq set fds_who = 'changed' where fdi_code = 1", "select fds_who from t_seq", "changed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromLatin1(c.sql);
        const QVariant value = sql.startsWith(u"select") ? db().selectValue(sql) : QVariant(db().execute(sql));
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        if (c.check) {
            EXPECT_EQ(db().selectValue(QString::fromLatin1(c.check)).toString(), QString::fromLatin1(c.expected));
        } else {
            EXPECT_EQ(value.toString(), QString::fromLatin1(c.expected));
        }
        EXPECT_EQ(db().selectValue(QStringLiteral("select current_setting('transaction_isolation')")).toString(),
                  QStringLiteral("serializable"));
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(count(reader(), QStringLiteral("select count(*) from t_seq where fds_who = 'changed'")), 1)
        << "the write outside a save is committed";
    open->rollback();
}
