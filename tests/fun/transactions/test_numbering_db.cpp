// The numbering rule inside a whole save: each save takes the next code and stores it; a save
// refused because another workstation stored first runs again and takes the next one; any other
// failure is not repeated and leaves nothing behind.
#include "fun/transactions/numbering.h"
#include "support/UiHarness.h"

#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QThread>
#include <atomic>
#include <memory>

using namespace vq;

namespace {

class SaveRetryingDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        test::UiDbTest::SetUp();
        ASSERT_EQ(db().execute(QStringLiteral("create table t_doc (fds_bm varchar(12) not null primary key, "
                                              "fds_memo varchar(20) not null)")),
                  0)
            << db().SQLErrText.toStdString();
    }
    static CodeSequence documents()
    {
        CodeSequence seq;
        seq.table = QStringLiteral("t_doc");
        seq.column = QStringLiteral("fds_bm");
        seq.where = QStringLiteral("substr(fds_bm, 1, 3) = ?");
        seq.args = {QStringLiteral("001")};
        seq.prefix = QStringLiteral("001");
        seq.width = 5;
        seq.fullMessage = QStringLiteral("编号已满");
        return seq;
    }
    static bool store(Transaction &t, const QString &code, const QVariant &memo = QStringLiteral("saved"))
    {
        return !code.isNull() && t.execute(QStringLiteral("insert into t_doc (fds_bm, fds_memo) values (?, ?)"), {code, memo}) == 0;
    }
    QStringList codes()
    {
        QStringList out;
        auto c = db().open(QStringLiteral("select fds_bm from t_doc order by fds_bm"));
        while (c->fetch() == 0)
            out << c->value(0).toString();
        return out;
    }
};

// Only plain names (or schema.name) go into the read's text; a name refused leaves no status.
TEST_F(SaveRetryingDb, TheTableAndColumnMustBePlainNames)
{
    struct Case { const char *name, *table, *column; const char *code; long sqlCode; };
    const Case cases[] = {
        {"plain", "t_doc", "fds_bm", "00100001", 0},
        {"one_newline_ends_it", "t_doc\n", "fds_bm", "00100001", 0},
        {"schema_of_a_name_is_read", "nosuch.t_doc", "fds_bm", nullptr, -1},
        {"leading_digit", "1t_doc", "fds_bm", nullptr, 0},
        {"dash", "t-doc", "fds_bm", nullptr, 0},
        {"statement_end", "t_doc;", "fds_bm", nullptr, 0},
        {"empty_part", "t_doc.", "fds_bm", nullptr, 0},
        {"three_parts", "a.b.c", "fds_bm", nullptr, 0},
        {"empty", "", "fds_bm", nullptr, 0},
        {"two_newlines", "t_doc\n\n", "fds_bm", nullptr, 0},
        {"not_ascii", "t_dóc", "fds_bm", nullptr, 0},
        {"column_with_a_blank", "t_doc", "fds bm", nullptr, 0},
        {"column_as_an_expression", "t_doc", "fds_bm) from t_doc --", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CodeSequence seq = documents();
        seq.table = QString::fromUtf8(c.table);
        seq.column = QString::fromUtf8(c.column);
        db().SQLCode = 0;
        CodesUsedUp usedUp;
        const QString code = nextCode(db(), seq, usedUp);
        EXPECT_EQ(code, c.code ? QString::fromUtf8(c.code) : QString());
        EXPECT_EQ(db().SQLCode, c.sqlCode);
    }
}

// A condition that would make the read more than one SELECT is refused each time it is asked,
// with its reason, between reads that pass.
TEST_F(SaveRetryingDb, AConditionThatIsNotOneReadIsRefusedEveryTime)
{
    CodeSequence bad = documents();
    bad.where = QStringLiteral("1 = 1; delete from t_doc");
    bad.args.clear();
    QString reason;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CodesUsedUp usedUp;
        db().SQLCode = 0;
        db().SQLErrText.clear();
        EXPECT_TRUE(nextCode(db(), bad, usedUp).isNull());
        EXPECT_EQ(db().SQLCode, -1);
        EXPECT_FALSE(db().SQLErrText.isEmpty());
        if (round == 0)
            reason = db().SQLErrText;
        EXPECT_EQ(db().SQLErrText, reason);
        EXPECT_EQ(nextCode(db(), documents(), usedUp), QStringLiteral("00100001"));
    }
}

TEST_F(SaveRetryingDb, ACodeTakenMeanwhileRunsTheWholeSaveAgainWithTheNextCode)
{
    // The other workstation stored 00100001 after this one had read the table.
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(store(*other, QStringLiteral("00100001")));
    int runs = 0;
    const int rc = saveRetrying(db(), [&] {
        ++runs;
        CodesUsedUp usedUp;
        const QString code = runs == 1 ? QStringLiteral("00100001") : nextCode(db(), documents(), usedUp);
        return store(db(), code);
    });
    EXPECT_EQ(rc, 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(codes(), (QStringList{"00100001", "00100002"}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(SaveRetryingDb, AnyOtherFailureIsNotRepeatedAndLeavesNothing)
{
    CodesUsedUp usedUp;
    struct Case { const char *name; std::function<bool()> save; bool usedUp; };
    const Case cases[] = {
        {"a statement refused for its data",
         [&] { return store(db(), nextCode(db(), documents(), usedUp)) && store(db(), QStringLiteral("00100099"), QVariant()); },
         false},
        {"the number outgrows the width",
         [&] {
             CodeSequence full = documents();
             full.width = 1;
             return store(db(), QStringLiteral("00100001")) && store(db(), QStringLiteral("0019"))
                    && store(db(), nextCode(db(), full, usedUp));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        usedUp = {};
        int runs = 0;
        EXPECT_EQ(saveRetrying(db(), [&] { ++runs; return c.save(); }), -1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(db().SQLCode, -1);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(codes().isEmpty()) << "rolled back as a whole";
        // The numbering call answers; nothing is shown while the transaction is open.
        EXPECT_TRUE(responder.calls().isEmpty());
        EXPECT_EQ(usedUp.message, c.usedUp ? QStringLiteral("编号已满") : QString());
        if (c.usedUp) {
            responder.answer(1, QStringLiteral("编号已满"));
            EXPECT_TRUE(usedUp.tell());
            EXPECT_FALSE(usedUp) << "said once";
            responder.clear();
        }
    }
}

// What an attempt tells for after its end (a DataWindow's database-error box) is told only for the
// attempt that ends the save: a refused attempt that is run again failed for nobody.
TEST_F(SaveRetryingDb, OnlyTheLastAttemptTellsWhatItMetAndOnce)
{
    struct Case {
        const char *name;
        int refused;        // attempts that store the code the other workstation took
        int attempts;
        bool badData;
        int rc;
        QStringList told;
    };
    const Case cases[] = {
        {"refused, then stored", 2, 5, false, 0, {}},
        {"refused every time", 3, 3, false, -1, {QStringLiteral("第3次保存失败")}},
        {"refused, then failed for its data", 1, 5, true, -1, {QStringLiteral("第2次保存失败")}},
    };
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(store(*other, QStringLiteral("00100001")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_doc where fds_bm <> '00100001'")), 0);
        responder.clear();
        for (const QString &text : c.told)
            responder.answer(1, text);
        int runs = 0;
        const int rc = saveRetrying(db(), [&] {
            ++runs;
            CodesUsedUp usedUp;
            const bool refused = runs <= c.refused;
            const QString code = refused ? QStringLiteral("00100001") : nextCode(db(), documents(), usedUp);
            if (store(db(), code, c.badData && !refused ? QVariant() : QVariant(QStringLiteral("saved"))))
                return true;
            db().tellOutside([n = runs] { ui::messageBox(QStringLiteral("数据检索错误"), QStringLiteral("第%1次保存失败").arg(n)); });
            return false;
        }, c.attempts);
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(responder.messageTexts(), c.told);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(codes(), rc == 0 ? (QStringList{"00100001", "00100002"}) : QStringList{"00100001"});
    }
}

// A commit refused because another workstation's save came first is the attempt's failure like a
// statement's: logged once, and only when the last attempt fails too.
TEST_F(SaveRetryingDb, ACommitRefusedAndRunAgainIsLoggedOnlyWhenTheLastAttemptFails)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "SQLite's commit meets no other writer: the save took the write lock at its begin";
    // A key checked at the commit, as a serialization failure is.
    ASSERT_EQ(db().execute(QStringLiteral("create table t_once (fds_bm varchar(12), unique (fds_bm) deferrable initially deferred)")), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_once (fds_bm) values ('taken')")), 0);
    QStringList logged;
    ui::setDatabaseErrorLog([&](const QString &, const QString &text, const QString &) { logged << text; });
    struct Case {
        const char *name;
        int refused;   // attempts whose commit is refused
        int rc;
        int logged;
    };
    const Case cases[] = {{"refused at the commit, then committed", 2, 0, 0}, {"refused at every commit", 5, -1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        ASSERT_EQ(db().execute(QStringLiteral("delete from t_once where fds_bm <> 'taken'")), 0);
        int runs = 0;
        const int rc = saveRetrying(db(), [&] {
            ++runs;
            return db().execute(QStringLiteral("insert into t_once (fds_bm) values (?)"),
                                {runs <= c.refused ? QStringLiteral("taken") : QStringLiteral("mine")})
                   == 0;
        });
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(runs, std::min(c.refused + 1, 5));
        EXPECT_EQ(logged.size(), c.logged) << logged.join(u'\n').toStdString();
    }
    ui::setDatabaseErrorLog({});
}

// The box of a save that finally failed stands with the save's locks and its turn given back:
// another workstation saves meanwhile.
TEST_F(SaveRetryingDb, AFailedSavesBoxLetsAnotherWorkstationSaveWhileItStands)
{
    std::unique_ptr<Transaction> other = secondConnection();
    ASSERT_TRUE(store(*other, QStringLiteral("00100001")));
    int theirs = -1;
    // On a thread of its own: a save kept waiting fails this test instead of hanging it.
    std::unique_ptr<QThread> workstation(
        QThread::create([&] { theirs = saveRetrying(*other, [&] { return store(*other, QStringLiteral("00100002")); }); }));
    responder.answer(1, QStringLiteral("保存失败"), [&] {
        workstation->start();
        EXPECT_TRUE(workstation->wait(3000)) << "the other save waited for this one's box";
    });
    const int rc = saveRetrying(db(), [&] {
        if (store(db(), QStringLiteral("00100001")))
            return true;
        db().tellOutside([] { ui::messageBox(QStringLiteral("数据检索错误"), QStringLiteral("保存失败")); });
        return false;
    }, 2);
    ASSERT_TRUE(workstation->wait(60000));
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(theirs, 0);
    EXPECT_EQ(codes(), (QStringList{"00100001", "00100002"}));
    EXPECT_EQ(responder.pending(), 0);
}

// Two workstations saving as fast as they can: every save is stored, none twice, none lost.
TEST_F(SaveRetryingDb, TwoWorkstationsSavingAtOnceStoreEveryCodeOnce)
{
    constexpr int perWorkstation = 15;
    std::atomic<int> stored{0}, failed{0};
    auto workstation = [&] {
        Transaction t;
        if (fresh().connect(t) != 0) {
            ++failed;
            return;
        }
        for (int i = 0; i < perWorkstation; ++i) {
            CodesUsedUp usedUp;
            if (saveRetrying(t, [&] { return store(t, nextCode(t, documents(), usedUp)); }, 100) == 0)
                ++stored;
            else
                ++failed;
        }
        t.disconnect();
    };
    std::unique_ptr<QThread> one(QThread::create(workstation)), two(QThread::create(workstation));
    one->start();
    two->start();
    ASSERT_TRUE(one->wait(120000));
    ASSERT_TRUE(two->wait(120000));
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(stored.load(), 2 * perWorkstation);
    const QStringList all = codes();
    ASSERT_EQ(all.size(), 2 * perWorkstation);
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], QStringLiteral("001") + QString::number(i + 1).rightJustified(5, QLatin1Char('0')));
}

} // namespace
