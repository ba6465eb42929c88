// A connection that drops under the program: the call that meets it fails, a save in flight stores
// nothing, the operator is told once (never while a transaction is open), and the next call
// connects anew with the program's own settings.
#include "support/UiHarness.h"
#include "runtime/core/Ini.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/pfc_appsrv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const Layout =
    "table(column=(type=char(10) update=yes updatewhereclause=yes key=yes name=fds_bm dbname=\"tb_link.fds_bm\" )\n"
    "column=(type=char(20) update=yes updatewhereclause=yes name=fds_mc dbname=\"tb_link.fds_mc\" )\n"
    "retrieve=\"select fds_bm, fds_mc from tb_link order by fds_bm\" update=\"tb_link\" updatewhere=1 )\n";

class LinkLostDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        ASSERT_EQ(sqlca().execute("create table tb_link (fds_bm varchar(10) not null primary key, fds_mc varchar(20))"), 0)
            << sqlca().SQLErrText.toStdString();
        // The program's way in: its zoma.ini, read by the application service.
        oldWorkPath = app().workPath();
        app().setWorkPath(folder.path());
        const QString ini = QDir(folder.path()).filePath(QStringLiteral("zoma.ini"));
        setProfileString(ini, QStringLiteral("Application"), QStringLiteral("Title"), QStringLiteral("测试系统"));
        vq::test::writeSettings(ini, fresh().settings());
        ASSERT_EQ(service.trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")}).toInt(), 1)
            << responder.messageTexts().join(u'\n').toStdString();
        other = fresh().open();
        ASSERT_TRUE(other->isConnected()) << other->SQLErrText.toStdString();
        ASSERT_EQ(ds.create(QString::fromLatin1(Layout)), 1) << ds.lastError().toStdString();
        ds.setTransObject(&sqlca());
    }
    void TearDown() override
    {
        other.reset();
        app().setWorkPath(oldWorkPath);
        UiDbTest::TearDown();
    }
    // One save of new rows, as a window makes it: 1 when stored, -1 when refused.
    int save(const QStringList &codes)
    {
        for (const QString &code : codes) {
            const int r = ds.insertRow(0);
            ds.setItem(r, QStringLiteral("fds_bm"), code);
            ds.setItem(r, QStringLiteral("fds_mc"), QStringLiteral("名称") + code);
        }
        return ds.update();
    }
    // The rows stored, read through a connection of their own.
    QStringList stored()
    {
        QStringList out;
        auto c = other->open(QStringLiteral("select fds_bm from tb_link order by fds_bm"));
        while (c->fetch() == 0)
            out << c->value(0).toString();
        return out;
    }
    int notices() const
    {
        int n = 0;
        for (const QString &t : responder.messageTexts())
            n += t == Transaction::linkNoticeText();
        return n;
    }
    qlonglong backendPid()
    {
        return sqlca().selectValue(QStringLiteral("select pg_backend_pid()")).toLongLong();
    }

    QTemporaryDir folder;
    QString oldWorkPath;
    pfc_appsrv service;
    std::unique_ptr<Transaction> other;
    dw::DataStore ds;
};

// The network drops in the middle of a save: what it wrote goes, the box waits until it has ended.
TEST_F(LinkLostDb, ASessionEndedInTheMiddleOfASaveStoresNothingAndTheNextSaveReconnects)
{
    if (vq::test::testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "a server session";
    ASSERT_EQ(save({QStringLiteral("A1")}), 1) << ds.dbError().text.toStdString();
    const qlonglong first = backendPid();
    ASSERT_EQ(sqlca().begin(QStringLiteral("save"), true), 0);
    ASSERT_EQ(sqlca().execute(QStringLiteral("insert into tb_link values (?, ?)"), {QStringLiteral("B1"), QStringLiteral("x")}), 0);
    ASSERT_EQ(other->selectValue(QStringLiteral("select pg_terminate_backend(?)"), {first}).toBool(), true);
    EXPECT_EQ(sqlca().execute(QStringLiteral("insert into tb_link values (?, ?)"), {QStringLiteral("B2"), QStringLiteral("x")}), -1);
    EXPECT_TRUE(sqlca().SQLErrText.startsWith(QStringLiteral("数据库连接已断开："))) << sqlca().SQLErrText.toStdString();
    EXPECT_FALSE(sqlca().isConnected());
    // Still inside the save: its later statements fail too, on no fresh connection, and nobody is told yet.
    EXPECT_EQ(sqlca().execute(QStringLiteral("insert into tb_link values (?, ?)"), {QStringLiteral("B3"), QStringLiteral("x")}), -1);
    EXPECT_EQ(notices(), 0) << "no box while the save is open";
    // The save's end fails, and only then is the operator told.
    responder.answer(1, QStringLiteral("数据库连接已断开"));
    EXPECT_EQ(sqlca().commit(), -1);
    EXPECT_TRUE(sqlca().SQLErrText.startsWith(QStringLiteral("数据库连接已断开"))) << sqlca().SQLErrText.toStdString();
    EXPECT_FALSE(sqlca().inTransaction());
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(sqlca().rollback(), 0);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("A1")}) << "nothing of the broken save";

    // The next call outside a transaction connects anew, without a second box.
    ASSERT_EQ(save({QStringLiteral("B1"), QStringLiteral("B2")}), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(stored(), (QStringList{"A1", "B1", "B2"}));
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(sqlca().isConnected());
    EXPECT_NE(backendPid(), first);
    EXPECT_EQ(responder.messages().first().title, QStringLiteral("测试系统"));
    EXPECT_EQ(responder.messages().first().icon, Icon::Exclamation);
}

// The server restarts between two saves (a cluster of this test's own): the first save after it
// fails clearly and stores nothing, the next succeeds without restarting the program. The
// statements prepared before went with the old session.
TEST_F(LinkLostDb, AServerRestartFailsOneSaveAndTheNextOneSucceeds)
{
    const QString restart = qEnvironmentVariable("VQ_TEST_PGRESTART");
    if (vq::test::testDbms() != Dbms::PostgreSQL || restart.isEmpty())
        GTEST_SKIP() << "needs a cluster of its own (pgrestart.*)";
    ASSERT_EQ(save({QStringLiteral("A1")}), 1) << ds.dbError().text.toStdString();
    ASSERT_EQ(ds.retrieve(), 1);
    ASSERT_EQ(QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), restart}), 0);
    other = fresh().open();   // the reading side's session ended too

    responder.answer(1, QStringLiteral("数据库连接已断开"));
    EXPECT_EQ(save({QStringLiteral("A2"), QStringLiteral("A3")}), -1);
    EXPECT_TRUE(ds.dbError().text.contains(QStringLiteral("数据库连接已断开"))) << ds.dbError().text.toStdString();
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("A1")});
    // The operator saves again: the rows are still in the store, as the failed save left them.
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(stored(), (QStringList{"A1", "A2", "A3"}));
    ASSERT_EQ(ds.retrieve(), 3) << ds.lastError().toStdString();
    EXPECT_EQ(notices(), 1) << "told once";
}

// The SQLite file goes from its place between two saves: the open handle would still take the
// rows into the old file; the save is refused instead, and once the file is back the next one works.
TEST_F(LinkLostDb, ASqliteFileGoneBetweenSavesRefusesTheSaveUntilItIsBack)
{
    if (vq::test::testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "a database file";
    ASSERT_EQ(save({QStringLiteral("A1")}), 1) << ds.dbError().text.toStdString();
    const QString file = fresh().settings().Database, away = file + QStringLiteral(".away");
    other.reset();
    ASSERT_TRUE(QFile::rename(file, away));

    responder.answer(1, QStringLiteral("数据库连接已断开"));
    EXPECT_EQ(save({QStringLiteral("A2")}), -1);
    EXPECT_TRUE(ds.dbError().text.contains(file)) << ds.dbError().text.toStdString();
    EXPECT_TRUE(ds.dbError().text.startsWith(QStringLiteral("数据库连接已断开"))) << ds.dbError().text.toStdString();
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(ds.update(), -1) << "still gone";
    EXPECT_FALSE(QFile::exists(file)) << "no new file was made in its place";

    ASSERT_TRUE(QFile::rename(away, file));
    other = fresh().open();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("A1")});
    ASSERT_EQ(ds.update(), 1) << ds.dbError().text.toStdString();
    EXPECT_EQ(stored(), (QStringList{"A1", "A2"}));
    EXPECT_EQ(notices(), 1) << "told once";
}

// The file goes from its place while a read's events run: the reads of that one choice may still
// answer from the open handle, but a save made there is refused, nothing goes into the old file,
// and the next read finds the file gone.
TEST_F(LinkLostDb, ASqliteFileGoneWhileAReadsEventsRunRefusesTheirSaveAndTheNextRead)
{
    if (vq::test::testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "a database file";
    ASSERT_EQ(save({QStringLiteral("A1")}), 1) << ds.dbError().text.toStdString();
    const QString file = fresh().settings().Database, away = file + QStringLiteral(".away");
    other.reset();
    responder.answer(1, QStringLiteral("数据库连接已断开"));
    long saved = 0;
    bool moved = false;
    ds.onRetrieveEnd = [&](int) {
        if (std::exchange(moved, true))
            return;
        ASSERT_TRUE(QFile::rename(file, away));
        saved = sqlca().execute(QStringLiteral("insert into tb_link (fds_bm, fds_mc) values ('B1', '名称B1')"));
    };
    EXPECT_EQ(ds.retrieve(), 1);
    EXPECT_EQ(saved, -1) << "the save inside the read's events looked for itself";
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(ds.retrieve(), -1) << "the next read is a choice of its own";
    EXPECT_FALSE(QFile::exists(file)) << "no new file was made in its place";

    ASSERT_TRUE(QFile::rename(away, file));
    other = fresh().open();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(ds.retrieve(), 1) << ds.dbError().text.toStdString();
}

} // namespace
