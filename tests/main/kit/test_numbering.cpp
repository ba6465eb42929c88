// The collection serial f_getsklsh: business point, the server's date and the day's sequence,
// the highest stored plus one; failures hand out nothing; two workstations saving at once never
// store the same serial.
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/kit/f_getsklsh.h"
#include "support/UiHarness.h"
#include "runtime/db/Transaction.h"

#include <QThread>
#include <atomic>
#include <memory>

using namespace vq;

namespace {

class CollectionSerialDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        vq::test::UiDbTest::SetUp();
        gs_ywdbm = QStringLiteral("001");
        today = db().serverNow().date();
        ASSERT_TRUE(today.isValid());
    }
    void TearDown() override
    {
        vq::test::UiDbTest::TearDown();
        gs_ywdbm.clear();
    }
    QString prefix(const QString &point, const QDate &day) const { return point + day.toString(QStringLiteral("yyyyMMdd")); }
    QString todays() const { return prefix(QStringLiteral("001"), today); }
    void store(const QString &serial, Transaction &t)
    {
        ASSERT_EQ(t.execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh) values (?)"), {serial}), 0)
            << t.SQLErrText.toStdString();
    }
    void store(const QString &serial) { store(serial, db()); }
    // A further workstation; on SQLite it gives up waiting for the other's lock soon.
    std::unique_ptr<Transaction> workstation()
    {
        auto t = std::make_unique<Transaction>();
        t->settings = fresh().settings(true);
        if (testDbms() == Dbms::SQLite)
            t->settings.DBParm += QString::fromLatin1(t->settings.DBParm.isEmpty() ? "busy_timeout=300" : ";busy_timeout=300");
        EXPECT_EQ(t->connect(), 0) << t->SQLErrText.toStdString();
        return t;
    }
    static Dbms testDbms() { return vq::test::testDbms(); }
    CodesUsedUp usedUp;
    QDate today;
};

TEST_F(CollectionSerialDb, TheDaysSequenceContinuesFromTheHighestStored)
{
    struct Case { const char *name; QStringList stored; const char *next; };
    const QString p = todays();
    const QString yesterday = prefix(QStringLiteral("001"), today.addDays(-1));
    QStringList first41;
    for (int i = 1; i <= 41; ++i)
        first41 << p + QString::number(i).rightJustified(4, QLatin1Char('0'));
    const Case cases[] = {
        {"first of the day", {}, "0001"},
        {"after 0001 to 0041", first41, "0042"},
        {"only 0041 and 0007", {p + QStringLiteral("0041"), p + QStringLiteral("0007")}, "0042"},
        {"another day and another business point do not count",
         {yesterday + QStringLiteral("0077"), prefix(QStringLiteral("002"), today) + QStringLiteral("0050")}, "0001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_cw_skzd")), 0);
        for (const QString &s : c.stored)
            store(s);
        const QString serial = f_getsklsh(usedUp);
        EXPECT_EQ(serial, p + QString::fromLatin1(c.next));
        EXPECT_EQ(serial.size(), 15);
    }
}

TEST_F(CollectionSerialDb, EachStoredSerialGivesTheNextOne)
{
    const QString first = f_getsklsh(usedUp);
    EXPECT_EQ(first, todays() + QStringLiteral("0001"));
    // Nothing is reserved: asked again before storing, the same serial comes back.
    EXPECT_EQ(f_getsklsh(usedUp), first);
    store(first);
    EXPECT_EQ(f_getsklsh(usedUp), todays() + QStringLiteral("0002"));
}

TEST_F(CollectionSerialDb, NoSerialIsHandedOutWhenItCannotBeRight)
{
    struct Case { const char *name; std::function<void()> arrange; bool usedUp; };
    const Case cases[] = {
        {"no business point", [] { gs_ywdbm.clear(); }, false},
        {"the day's 9999 serials used up", [this] { store(todays() + QStringLiteral("9999")); }, true},
        {"a tail that is no number", [this] { store(todays() + QStringLiteral("00A1")); }, false},
        {"the read fails", [this] { ASSERT_EQ(db().execute(QStringLiteral("alter table tb_cw_skzd rename to tb_cw_skzd_aside")), 0); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        usedUp = {};
        c.arrange();
        EXPECT_TRUE(f_getsklsh(usedUp).isNull());
        EXPECT_EQ(usedUp.message.contains(QStringLiteral("9999")), c.usedUp) << "answered, for the window to say";
        EXPECT_TRUE(responder.calls().isEmpty());
        gs_ywdbm = QStringLiteral("001");
        if (db().execute(QStringLiteral("delete from tb_cw_skzd")) != 0) {
            ASSERT_EQ(db().execute(QStringLiteral("alter table tb_cw_skzd_aside rename to tb_cw_skzd")), 0);
        }
    }
}

// Two cashiers save at the same moment: each takes the serial inside its save's transaction; the
// one that loses (its begin waits and gives up, or its insert or commit is refused) rolls back
// and saves again with a new serial.
TEST_F(CollectionSerialDb, TwoWorkstationsSavingAtOnceNeverStoreTheSameSerial)
{
    std::unique_ptr<Transaction> a = workstation(), b = workstation();
    ASSERT_EQ(a->begin(QStringLiteral("action_begin"), true), 0) << a->SQLErrText.toStdString();
    const QString serialA = f_getsklsh(*a, usedUp);
    EXPECT_EQ(serialA, todays() + QStringLiteral("0001"));

    bool bStored = false;
    if (b->begin(QStringLiteral("action_begin"), true) == 0) {
        const QString serialB = f_getsklsh(*b, usedUp);
        EXPECT_EQ(serialB, serialA);   // neither sees the other's row yet
        store(serialA, *a);
        ASSERT_EQ(a->commit(), 0) << a->SQLErrText.toStdString();
        bStored = b->execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh) values (?)"), {serialB}) == 0 &&
                  b->commit() == 0;
        EXPECT_FALSE(bStored) << "the same serial was stored twice";
        b->rollback();
    } else {
        // SQLite: the other's save holds the write lock until it commits.
        store(serialA, *a);
        ASSERT_EQ(a->commit(), 0) << a->SQLErrText.toStdString();
    }

    // The loser's second attempt.
    ASSERT_EQ(b->begin(QStringLiteral("action_begin"), true), 0) << b->SQLErrText.toStdString();
    const QString again = f_getsklsh(*b, usedUp);
    EXPECT_EQ(again, todays() + QStringLiteral("0002"));
    store(again, *b);
    ASSERT_EQ(b->commit(), 0) << b->SQLErrText.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(distinct fds_sklsh) from tb_cw_skzd")).toInt(), 2);
}

// The same race run hard: two threads, each its own connection, saving receipts through saveRetrying.
TEST_F(CollectionSerialDb, ManySavesOnTwoConnectionsGiveDistinctSerials)
{
    constexpr int perWorkstation = 15;
    std::atomic<int> failures{0};
    auto cashier = [&] {
        Transaction t;
        t.settings = fresh().settings(true);
        if (t.connect() != 0) {
            ++failures;
            return;
        }
        for (int i = 0; i < perWorkstation; ++i) {
            const int rc = saveRetrying(t, [&] {
                CodesUsedUp mine;
                const QString serial = f_getsklsh(t, mine);
                return !serial.isNull()
                       && t.execute(QStringLiteral("insert into tb_cw_skzd (fds_sklsh) values (?)"), {serial}) == 0;
            }, 100);
            if (rc != 0)
                ++failures;
        }
        t.disconnect();
    };
    std::unique_ptr<QThread> one(QThread::create(cashier)), two(QThread::create(cashier));
    one->start();
    two->start();
    ASSERT_TRUE(one->wait(120000));
    ASSERT_TRUE(two->wait(120000));
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_skzd")).toInt(), 2 * perWorkstation);
    EXPECT_EQ(db().selectValue(QStringLiteral("select max(fds_sklsh) from tb_cw_skzd")).toString(),
              todays() + QString::number(2 * perWorkstation).rightJustified(4, QLatin1Char('0')));
}

} // namespace
