// A text from outside calls only listed functions: every entry point refuses a call of the server's
// session, lock, link or sleep functions by its name before anything runs; a NUL character is
// refused, not cut; and a read that runs away ends at the time limit with a message.
#include "fun/conditions/f_setwhere.h"
#include "rentlib/common/gf_getbm.h"
#include "runtime/db/Backend.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/dw/LayoutSafety.h"
#include "support/HostileSql.h"
#include "support/UiHarness.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace vq;
using vq::test::codeLayout;

namespace {

const QString plainSelect = QStringLiteral("select fds_bm, fds_lx from t_code");

class OutsideCallsDb : public test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        test::makeVictim(db());
        ASSERT_EQ(ds.create(codeLayout(plainSelect)), 1) << ds.lastError().toStdString();
        ds.setTransObject(&db());
        ASSERT_EQ(dw::libraryCreate(dir.filePath(QStringLiteral("vqwy_td.pbl"))), 1);
    }

    // Each entry point given `condition`: the refusal each answered with, by entry.
    QStringList refusals(const QString &condition)
    {
        QStringList out;
        const QString select = plainSelect + QStringLiteral(" where ") + condition;
        QString error;
        EXPECT_EQ(f_setwhere(&ds, condition), -1);
        out << QStringLiteral("f_setwhere: ") + ds.lastError();
        EXPECT_EQ(gf_setwhere(&ds, condition), -1);
        out << QStringLiteral("gf_setwhere: ") + ds.lastError();
        EXPECT_EQ(ds.setSQLSelect(select), -1);
        out << QStringLiteral("setSQLSelect: ") + ds.lastError();
        out << QStringLiteral("Modify: ") + ds.modify(QStringLiteral("DataWindow.Table.Select=") + dw::modifyValue(select));
        dw::DataStore made;
        EXPECT_EQ(made.create(codeLayout(select), &error), -1);
        out << QStringLiteral("create: ") + error;
        error.clear();
        EXPECT_EQ(dw::libraryImport(dir.filePath(QStringLiteral("vqwy_td.pbl")), QStringLiteral("d_code"), codeLayout(select), QString(), &error), -1);
        out << QStringLiteral("library import: ") + error;
        CodesUsedUp usedUp;
        EXPECT_TRUE(gf_getbm(QStringLiteral("t_code"), QStringLiteral("fds_bm"), condition, {}, QStringLiteral("001"), 5, usedUp).isNull());
        out << QStringLiteral("gf_getbm: ") + db().SQLErrText;
        EXPECT_EQ(ds.getSQLSelect(), plainSelect);
        return out;
    }

    QTemporaryDir dir;
    dw::DataStore ds;
};

TEST_F(OutsideCallsDb, EachEntryPointRefusesAServerFunctionByName)
{
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    auto other = secondConnection();
    const QString otherPid = pg ? other->selectValue(QStringLiteral("select pg_backend_pid()")).toString() : QStringLiteral("1");
    const struct {
        const char *function;
        QString condition;
    } calls[] = {
        {"pg_terminate_backend", QStringLiteral("fds_lx <> '' or pg_terminate_backend(%1)").arg(otherPid)},
        {"pg_advisory_lock", QStringLiteral("fds_lx <> '' or pg_advisory_lock(42) is null")},
        // Refused by its name: whether the extension is there does not matter.
        {"dblink_exec", QStringLiteral("fds_lx <> '' or dblink_exec('dbname=x', 'delete from t_victim') = 'x'")},
        {"pg_sleep", QStringLiteral("fds_lx <> '' or pg_sleep(3) is null")},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.function);
        QElapsedTimer clock;
        clock.start();
        for (const QString &refusal : refusals(c.condition))
            EXPECT_TRUE(refusal.contains(QStringLiteral("不能调用函数“%1”").arg(QLatin1String(c.function))))
                << refusal.toStdString();
        EXPECT_LT(clock.elapsed(), 2500) << "nothing slept";
        EXPECT_EQ(test::victimRows(db()), 3);
        if (pg) {
            EXPECT_EQ(other->selectValue(QStringLiteral("select 1")).toInt(), 1) << "the other session lives";
            EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()")).toInt(), 0);
        }
    }
    EXPECT_TRUE(responder.calls().isEmpty());
    // A listed function passes every entry point.
    EXPECT_EQ(f_setwhere(&ds, QStringLiteral("coalesce(fds_lx, '') = 'A'")), 1) << ds.lastError().toStdString();
}

// SQLite reads "$max(')" as one parameter: the separator after it is code, and the check says so
// before any server sees the text (its own refusal reads "一次只能执行一条语句").
TEST_F(OutsideCallsDb, AnSqliteParameterHidingASeparatorIsRefusedByTheCheck)
{
    const QString condition = QStringLiteral("fds_lx <> $max('); delete from t_victim; select 1 U&'a$");
    for (const QString &refusal : refusals(condition))
        EXPECT_TRUE(refusal.contains(QStringLiteral("只能是一条语句，不能含有“;”"))) << refusal.toStdString();
    EXPECT_EQ(test::victimRows(db()), 3);
}

TEST_F(OutsideCallsDb, ANulCharacterIsRefusedNotCut)
{
    const QString condition = QStringLiteral("fds_lx = 'B'") + QChar(u'\0') + QStringLiteral(" or 1 = 1");
    for (const QString &refusal : refusals(condition))
        EXPECT_TRUE(refusal.contains(QStringLiteral("NUL"))) << refusal.toStdString();
    // Nor does a statement of our own reach the server cut.
    EXPECT_EQ(db().execute(QStringLiteral("delete from t_victim where id = 1") + QChar(u'\0') + QStringLiteral(" or 1 = 1")), -1);
    EXPECT_TRUE(db().SQLErrText.contains(QStringLiteral("NUL"))) << db().SQLErrText.toStdString();
    EXPECT_EQ(test::victimRows(db()), 3);
}

// A read that never ends on its own ends at the limit of zoma.ini, with a message, and the
// connection works on.
TEST_F(OutsideCallsDb, ARunawayReadEndsAtTheTimeLimit)
{
    QTemporaryDir ini;
    const QString file = ini.filePath(QStringLiteral("zoma.ini"));
    Transaction read;
    read.loadSettings(file);
    EXPECT_EQ(read.settings.StatementTimeout, 30) << "the default";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Database]\r\nStatementTimeout=1\r\n");
    }
    read.loadSettings(file);
    ASSERT_EQ(read.settings.StatementTimeout, 1);
    db().settings.StatementTimeout = read.settings.StatementTimeout;

    const QString runaway = QStringLiteral(
        "with recursive r(n) as (select 1 union all select n + 1 from r) "
        "select cast(count(*) as varchar(20)) as fds_bm, 'A' as fds_lx from r");
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "no transaction");
        if (inTransaction) {
            ASSERT_EQ(db().begin(), 0);
        }
        dw::DataStore store;
        ASSERT_EQ(store.create(codeLayout(plainSelect)), 1);
        store.setTransObject(&db());
        QElapsedTimer clock;
        clock.start();
        // The column check may already run it; else the retrieve does.
        const bool set = store.setSQLSelect(runaway) == 1;
        if (set) {
            EXPECT_EQ(store.retrieve(), -1);
        }
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_TRUE(store.dbError().text.contains(readTimeoutText(1))) << store.dbError().text.toStdString();
        EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from t_code")).toInt(), 1) << db().SQLErrText.toStdString();
        EXPECT_EQ(db().execute(QStringLiteral("delete from t_victim where id = 3")), 0) << db().SQLErrText.toStdString();
        if (inTransaction) {
            ASSERT_EQ(db().rollback(), 0);
        }
    }
    // Within the limit the same connection reads as before.
    EXPECT_EQ(ds.retrieve(), 1) << ds.dbError().text.toStdString();
}

} // namespace
