// The error log as a failing script fills it: a new row until it holds 100, then the oldest row
// rewritten alone; texts cut to their columns; an error before any login; the printed report.
#include "support/PdfText.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "main/maintenance/error_log.h"
#include "main/start/n_pfc_appsrv.h"
#include "main/start/vqhome.h"
#include "runtime/core/Clock.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>

using namespace vq;
using namespace vq::test;

class ErrorLogDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        if (!gnv_app)
            gnv_app = new n_pfc_appsrv;
    }
    void TearDown() override
    {
        setErrorLogTarget({});
        ui::resetProgramPrinter();
        SessionDb::TearDown();
    }
    // A window's script fails with a run-time error nothing handles; the error window is answered.
    void fail(const QString &text, std::function<void(ui::Window *)> inWindow = {})
    {
        responder.onWindow(QStringLiteral("w_system_error"), [inWindow](ui::Window *w) {
            if (inWindow)
                inWindow(w);
            click(w, QStringLiteral("cb_continue"));
        });
        ui::Window w(QStringLiteral("w_test"));
        w.on(QStringLiteral("ue_fail"), [text] { throw ui::RuntimeError(text, 7); });
        w.trigger(QStringLiteral("ue_fail"));
    }
    // `n` rows of the operator "OLD", the first one a day older than the rest, its err_cnt 5.
    void logged(int n)
    {
        const QDateTime t = db().serverNow().addDays(-10);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(db().execute("insert into tb_gy_errmsg (err_time, err_cname, err_num, err_message, err_cnt) "
                                   "values (?, 'OLD', '1', ?, ?)",
                                   {i == 0 ? t : t.addDays(1), QStringLiteral("old %1").arg(i), i == 0 ? 5 : 0}),
                      0)
                << db().SQLErrText.toStdString();
        db().commit();
    }
    QStringList rows()
    {
        QStringList out;
        auto c = reader().open("select err_cname, err_num, err_message, err_cnt from tb_gy_errmsg order by err_message");
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(), c->value(3).toString()}.join(u'|');
        return out;
    }
};

TEST_F(ErrorLogDb, ANewRowUntilTheLogIsFullThenTheOldestRowAlone)
{
    gs_czybm = QStringLiteral("00000001");
    struct Case { int before; int after; bool oldestKept; };
    const Case cases[] = {{0, 1, false}, {99, 100, true}, {100, 100, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_EQ(db().execute("delete from tb_gy_errmsg"), 0);
        db().commit();
        logged(c.before);
        fail(QStringLiteral("boom"));
        const QStringList now = rows();
        EXPECT_EQ(now.size(), c.after);
        // "boom" sorts before "old ..."
        EXPECT_EQ(now.value(0), QStringLiteral("00000001|7|boom|")
                                    + (c.before == 100 ? QStringLiteral("5") : QString()));
        EXPECT_EQ(now.contains(QStringLiteral("OLD|1|old 0|5")), c.oldestKept);
        for (int i = 1; c.before == 100 && i < 100; ++i)
            EXPECT_TRUE(now.contains(QStringLiteral("OLD|1|old %1|0").arg(i))) << i;
    }
}

TEST_F(ErrorLogDb, BeforeALoginAndWithOverLongTextsTheRowIsStillWritten)
{
    gs_czybm.clear();
    const QString longText = QString(300, u'错');
    fail(longText);
    QVariantList row;
    ASSERT_EQ(reader().selectInto("select err_cname, err_message from tb_gy_errmsg", {}, row), 0);
    EXPECT_EQ(row.value(0).toString(), QString());
    EXPECT_EQ(row.value(1).toString(), longText.left(255));
}

TEST_F(ErrorLogDb, ThePrintRepeatsTheShownValuesUnderTheWorkstationsDate)
{
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("system_error.pdf"));
    QFile::remove(pdf);
    fail(QStringLiteral("boom"), [&](ui::Window *w) {
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(ui::printerSetup(), 1);
        click(w, QStringLiteral("cb_print"));
    });
    const QStringList lines = pdfText(pdf).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].trimmed().startsWith(QStringLiteral("System error message - ") + QLocale().toString(clock::today(), QLocale::ShortFormat)))
        << lines[0].toStdString();
    // pdftotext closes up the labels' blanks.
    const char *expected[] = {"Error Number : 7", "Error Message : boom", "Window/Menu : w_test", "Object : w_test",
                              "Event : ue_fail", "Line Number :"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i + 1].simplified().toStdString(), expected[i]);
}

// The log's connection: a short wait for a busy SQLite file, a bounded connect to PostgreSQL unless
// DBParm gives its own bound.
TEST_F(ErrorLogDb, TheLogsConnectionWaitsBriefly)
{
    const struct {
        const char *name, *dbms, *dbparm, *used;
    } cases[] = {
        {"SQLite", "SQLite", "", "busy_timeout=1000"},
        {"PostgreSQL", "PostgreSQL", "", "connect_timeout=3"},
        {"PostgreSQL, other settings", "PostgreSQL", "port=5433", "port=5433;connect_timeout=3"},
        {"PostgreSQL, a bound of its own", "PostgreSQL", "port=5433;Connect_Timeout=10", "port=5433;Connect_Timeout=10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setErrorLogTarget([&] {
            ConnectSettings s;
            s.DBMS = QString::fromLatin1(c.dbms);
            s.DBParm = QString::fromLatin1(c.dbparm);
            return s;
        });
        EXPECT_EQ(errorLogSettings().DBParm, QString::fromLatin1(c.used));
    }
}

// A server that takes the connection and never answers holds the failed save a few seconds, not
// until it answers; the row waits in memory for that database, and never goes into another.
TEST_F(ErrorLogDb, AServerThatNeverAnswersHoldsAFailedSaveAFewSecondsAndItsRowWaits)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "a PostgreSQL server";
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    setErrorLogTarget([&] {
        ConnectSettings s = db().settings;
        s.ServerName = QStringLiteral("127.0.0.1");
        s.DBParm = QStringLiteral("port=%1").arg(silent.serverPort());
        return s;
    });
    const QString refusal = QStringLiteral("“-1”不是“面积”的有效值。");
    QElapsedTimer took;
    took.start();
    EXPECT_NE(saveRetrying(db(), [&] {
                  db().SQLCode = -1;
                  db().SQLErrText = refusal;
                  return false;
              }),
              0);
    EXPECT_LT(took.elapsed(), 6000);
    EXPECT_TRUE(db().isConnected());
    EXPECT_EQ(errorLogRowsKept(), 1);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_errmsg").toInt(), 0);
    setErrorLogTarget({});
    EXPECT_EQ(errorLogRowsKept(), 0);
    db().disconnect();
    ASSERT_EQ(db().connect(), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_errmsg").toInt(), 0);
}

// A save ended by the loss of sqlca's own link is logged all the same: the log needs sqlca's
// settings, not its connection.
TEST_F(ErrorLogDb, ASaveEndedWithItsLinkIsLogged)
{
    ASSERT_EQ(db().execute("create table t_logged_save (k varchar(4) not null primary key)"), 0) << db().SQLErrText.toStdString();
    auto other = secondConnection();
    const struct {
        const char *name;
        bool pgOnly;
        std::function<void()> end;   // ends the open save, whose second insert failed
    } cases[] = {
        {"sqlca disconnected", false, [&] { db().disconnect(); }},
        {"the server ended sqlca's session", true, [&] {
             const qlonglong pid = db().selectValue("select pg_backend_pid()").toLongLong();
             ASSERT_EQ(other->selectValue("select pg_terminate_backend(?)", {pid}).toBool(), true);
             EXPECT_EQ(db().execute("insert into t_logged_save values ('K3')"), -1);
             EXPECT_FALSE(db().isConnected());
             db().rollback();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pgOnly && testDbms() != Dbms::PostgreSQL)
            continue;
        ASSERT_EQ(other->execute("delete from tb_gy_errmsg"), 0);
        if (!db().isConnected()) {
            ASSERT_EQ(db().connect(), 0) << db().SQLErrText.toStdString();
        }
        ASSERT_EQ(db().begin(QStringLiteral("save"), true), 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(db().execute("insert into t_logged_save values ('K1')"), 0) << db().SQLErrText.toStdString();
        if (!c.pgOnly) {
            EXPECT_EQ(db().execute("insert into t_logged_save values ('K1')"), -1);
        }
        const QString cause = db().SQLErrText;
        c.end();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(errorLogRowsKept(), 0);
        QVariantList row;
        ASSERT_EQ(other->selectInto("select err_where, err_message from tb_gy_errmsg", {}, row), 0) << "one row logged";
        EXPECT_EQ(row.value(0).toString(), ui::failedSaveText());
        if (!c.pgOnly) {
            EXPECT_EQ(row.value(1).toString(), cause);
        } else {
            EXPECT_TRUE(row.value(1).toString().startsWith(QStringLiteral("数据库连接已断开："))) << row.value(1).toString().toStdString();
        }
        EXPECT_EQ(other->selectValue("select count(*) from t_logged_save").toInt(), 0);
    }
    if (!db().isConnected()) {
        ASSERT_EQ(db().connect(), 0) << db().SQLErrText.toStdString();
    }
}

// Another workstation holds the SQLite file's write lock past the log's short wait: the row waits in
// memory and is written at sqlca's next connect.
TEST_F(ErrorLogDb, ARowTheLockedFileCouldNotTakeIsWrittenAtTheNextConnect)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file's write lock";
    gs_czybm = QStringLiteral("00000001");
    auto other = secondConnection(false);
    ASSERT_EQ(other->begin(QStringLiteral("held"), true), 0) << other->SQLErrText.toStdString();
    ASSERT_EQ(other->execute("insert into tb_gy_errmsg (err_message) values ('other')"), 0) << other->SQLErrText.toStdString();
    fail(QStringLiteral("boom"));
    EXPECT_EQ(errorLogRowsKept(), 1);
    ASSERT_EQ(other->rollback(), 0);
    EXPECT_EQ(rows(), QStringList{});
    db().disconnect();
    ASSERT_EQ(db().connect(), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(errorLogRowsKept(), 0);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("00000001|7|boom|")});
}
