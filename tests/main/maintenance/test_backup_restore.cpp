// Backup and restore as the super user reaches them from "数据备份" and "数据恢复": round trips on
// each backend, the chooser's answers, the default file, a failing backup that keeps the old file,
// and the refusals of the restore, each of which changes nothing.
#include "support/SessionFixture.h"
#include "support/TableDigest.h"

#include "fun/globals.h"
#include "main/maintenance/error_log.h"
#include "runtime/db/Backup.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frame.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


using namespace vq;
using namespace vq::test;

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The process of a pg_dump writing into `folder`, 0 when none runs (a dead one waiting for its
// parent to collect it does not).
pid_t dumpWritingInto(const QString &folder)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        if (!pid.toInt())
            continue;
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid)), stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!cmd.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = cmd.readAll(), state = stat.readAll();
        const qsizetype paren = state.lastIndexOf(')');
        if (paren < 0 || state.mid(paren + 2, 1) == "Z")
            continue;
        if (line.contains("pg_dump") && line.contains(QByteArray("--file=") + folder.toUtf8()))
            return pid.toInt();
    }
    return 0;
}

} // namespace

class BackupDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        addSuperUser(QStringLiteral("PW0"));
        frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
        ASSERT_TRUE(frame);
    }
    // A row that tells one state of the data from another.
    void mark(const QString &text)
    {
        ASSERT_EQ(db().execute("delete from tb_gy_errmsg"), 0);
        ASSERT_EQ(db().execute("insert into tb_gy_errmsg (err_time, err_cname, err_message) values (?, 'T', ?)",
                               {db().serverNow(), text}),
                  0)
            << db().SQLErrText.toStdString();
        db().commit();
    }
    // The mark as another workstation reads it.
    QString markRead()
    {
        auto other = secondConnection();
        return other->selectValue("select max(err_message) from tb_gy_errmsg where err_cname = 'T'").toString();
    }
    // Backs up from the menu, answering the chooser with `path` (empty: cancelled); the boxes shown.
    QString backup(const QString &path)
    {
        const int before = int(responder.messageTexts().size());
        responder.onWindow(QStringLiteral("w_backup"), [&](ui::Window *w) {
            responder.answerFile(path);
            if (!path.isEmpty())
                responder.answer(1);
            shot(w, QStringLiteral("w_backup.png"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_ok")));
            EXPECT_TRUE(click(w, QStringLiteral("cb_cancel")));
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_数据备份")));
        processEvents();
        return responder.messageTexts().mid(before).join(u'|');
    }
    // Restores from the menu: Yes to both questions, the chooser answered with `path` (empty: the
    // default file); the boxes shown after the questions and the status line at the end.
    QString restore(const QString &path, QString *status = nullptr)
    {
        const int before = int(responder.messageTexts().size());
        responder.onWindow(QStringLiteral("w_restore"), [&](ui::Window *w) {
            responder.answer(1, QStringLiteral("你确定要恢复数据吗?"));
            responder.answerFile(path);
            responder.answer(1, path.isEmpty() ? QStringLiteral("默认路径") : path);
            responder.answer(1);
            EXPECT_TRUE(click(w, QStringLiteral("cb_ok")));
            if (ui::findOpenWindow(QStringLiteral("w_restore")))
                shot(w, QStringLiteral("w_restore.png"));
            if (status)
                *status = text(w, QStringLiteral("st_mess"));
            if (ui::findOpenWindow(QStringLiteral("w_restore"))) {
                EXPECT_TRUE(click(w, QStringLiteral("cb_cancel")));
            }
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_数据恢复")));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        return responder.messageTexts().mid(before + 2).join(u'|');
    }
    QString dir() { return workDir() + QStringLiteral("backups/"); }
    static QString refusal(const char *reason, const QString &file)
    {
        return QStringLiteral("备份数据恢复失败,可能没有关闭其他工作站或者路径错误！\n\n原因：%1\n文件：%2")
            .arg(QString::fromUtf8(reason), file);
    }
    // Every row of every table but the error log's, as another workstation reads them.
    QStringList everyRow() { return vq::test::everyRow(*secondConnection(), {QStringLiteral("tb_gy_errmsg")}); }
    ui::Frame *frame = nullptr;
};

TEST_F(BackupDb, ARoundTripUndoesALaterChangeAndTheSessionWorksOn)
{
    QDir().mkpath(dir());
    // A path with a quote and blanks reaches the tools as it stands.
    const QString file = dir() + QStringLiteral("it's a backup.DMP");
    mark(QStringLiteral("before"));
    EXPECT_EQ(backup(file), QStringLiteral("数据备份成功!"));
    ASSERT_TRUE(QFileInfo(file).size() > 0);
    mark(QStringLiteral("after"));

    QString status;
    EXPECT_EQ(restore(file, &status), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(status, QStringLiteral("备份数据恢复成功!"));
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_restore")));
    EXPECT_EQ(markRead(), QStringLiteral("before"));
    ASSERT_TRUE(sqlca().isConnected());
    EXPECT_EQ(sqlca().selectValue("select count(*) from tb_gy_czyb where fds_czybm = '00000000'").toInt(), 1)
        << sqlca().SQLErrText.toStdString();
    // Only the backup file and nothing left beside it.
    const QString left = QDir(dir()).entryList(QDir::Files | QDir::Hidden).join(u'|');
    EXPECT_EQ(left, QStringLiteral("it's a backup.DMP")) << left.toStdString();
    // Both choosers offered the dumps under one description, as the file dialog shows it.
    QStringList filters;
    for (const DialogCall &c : responder.calls())
        if (c.kind == u"filesave" || c.kind == u"fileopen")
            filters << c.kind + u' ' + ui::qtFileFilter(c.text);
    EXPECT_EQ(filters, (QStringList{QStringLiteral("filesave Dmp Files (*.DMP)"), QStringLiteral("fileopen Dmp Files (*.DMP)")}));
}

TEST_F(BackupDb, TheChooserDecidesTheFileAndAFailureKeepsTheOldOne)
{
    QDir().mkpath(dir());
    // Cancelled: nothing made, nothing said.
    EXPECT_EQ(backup(QString()), QString());
    EXPECT_TRUE(QDir(dir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A name typed without an extension gets the one the restore lists.
    EXPECT_EQ(backup(dir() + QStringLiteral("monday")), QStringLiteral("数据备份成功!"));
    EXPECT_TRUE(QFileInfo::exists(dir() + QStringLiteral("monday.DMP")));
    // A folder that is not there: the file cannot be made.
    EXPECT_EQ(backup(dir() + QStringLiteral("missing/x.DMP")), QStringLiteral("创建备份设备失败!"));

    // The copy fails: the file of the same name stays byte for byte.
    const QString old = dir() + QStringLiteral("monday.DMP");
    const QByteArray before = digest(old);
    mark(QStringLiteral("changed"));
    const QString live = sqlca().resolvedDatabase();
    if (testDbms() == Dbms::SQLite) {
        // The database's file cannot be read.
        ASSERT_TRUE(QFile::rename(live, live + QStringLiteral(".away")));
    } else {
        // The server cannot be reached by the tool.
        sqlca().settings.DBParm = QStringLiteral("port=1");
    }
    EXPECT_EQ(backup(old), QStringLiteral("备份数据库失败!"));
    if (testDbms() == Dbms::SQLite) {
        ASSERT_TRUE(QFile::rename(live + QStringLiteral(".away"), live));
    }
    EXPECT_EQ(digest(old), before);
    const QString left = QDir(dir()).entryList(QDir::Files | QDir::Hidden).join(u'|');
    EXPECT_EQ(left, QStringLiteral("monday.DMP")) << left.toStdString();
}

TEST_F(BackupDb, TheDefaultFileIsZomaDmpInTheWorkFolder)
{
    mark(QStringLiteral("default"));
    EXPECT_EQ(backup(workDir() + QStringLiteral("zoma.dmp")), QStringLiteral("数据备份成功!"));
    mark(QStringLiteral("later"));
    EXPECT_EQ(restore(QString()), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(markRead(), QStringLiteral("default"));
}

TEST_F(BackupDb, NoToAQuestionSendsNothing)
{
    QDir().mkpath(dir());
    const QString file = dir() + QStringLiteral("a.DMP");
    mark(QStringLiteral("saved"));
    backup(file);
    mark(QStringLiteral("kept"));
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        responder.onWindow(QStringLiteral("w_restore"), [&](ui::Window *w) {
            responder.answer(which == 0 ? 2 : 1, QStringLiteral("你确定要恢复数据吗?"));
            if (which == 1) {
                responder.answerFile(file);
                responder.answer(2, file);
            }
            EXPECT_TRUE(click(w, QStringLiteral("cb_ok")));
            EXPECT_EQ(text(w, QStringLiteral("st_mess")), QStringLiteral("请在恢复前关闭其他工作站！"));
            EXPECT_TRUE(click(w, QStringLiteral("cb_cancel")));
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_数据恢复")));
        processEvents();
        EXPECT_EQ(markRead(), QStringLiteral("kept"));
    }
}

TEST_F(BackupDb, EachRefusalChangesNothing)
{
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    const QString ahead = dir() + QStringLiteral("ahead.DMP");
    const QString text = dir() + QStringLiteral("notes.DMP");
    mark(QStringLiteral("saved"));
    backup(good);
    // A backup made by a program with one more migration.
    ASSERT_EQ(db().execute("insert into sys_schema (lib, version, name, checksum) values ('main', 999, 'tb_future', 'x')"), 0);
    db().commit();
    backup(ahead);
    ASSERT_EQ(db().execute("delete from sys_schema where version = 999"), 0);
    db().commit();
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a backup\n");
    }
    mark(QStringLiteral("kept"));

    struct Case { const char *name; QString file; bool otherAtWork; const char *reason; };
    const Case cases[] = {
        {"not a backup", text, false, "不是本系统的备份文件"},
        {"a missing file", dir() + QStringLiteral("gone.DMP"), false, "文件不存在"},
        {"a migration the program lacks", ahead, false, "备份文件来自更新版本的程序"},
        {"another workstation at work", good, true, "还有其他工作站连接着数据库"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Transaction> other;
        if (c.otherAtWork) {
            other = secondConnection(false);
            // On SQLite only a workstation in the middle of a write shows; PostgreSQL sees any session.
            ASSERT_EQ(other->execute("update tb_gy_errmsg set err_line = '1'"), 0);
        }
        QString status;
        EXPECT_EQ(restore(c.file, &status), refusal(c.reason, c.file));
        EXPECT_EQ(status, QStringLiteral("备份数据恢复失败!"));
        if (other) {
            other->rollback();
            other.reset();
        }
        EXPECT_EQ(markRead(), QStringLiteral("kept"));
        EXPECT_TRUE(sqlca().isConnected());
        EXPECT_EQ(sqlca().selectValue("select count(*) from sys_schema where version = 999").toInt(), 0);
    }
}

// The server stops under the session (a cluster of this test's own): a restore is refused because
// the database cannot be reached, the first with the link lost on its way and the next with it down
// from the start; once the server is started again the first restore connects and works.
TEST_F(BackupDb, ARestoreWhileTheServerIsStoppedIsRefusedAndTheFirstOneAfterItWorks)
{
    const QString halt = qEnvironmentVariable("VQ_TEST_PGHALT"), resume = qEnvironmentVariable("VQ_TEST_PGRESUME");
    if (testDbms() != Dbms::PostgreSQL || halt.isEmpty() || resume.isEmpty())
        GTEST_SKIP() << "needs a cluster of its own (pgrestart.*)";
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    mark(QStringLiteral("saved"));
    ASSERT_EQ(backup(good), QStringLiteral("数据备份成功!"));
    mark(QStringLiteral("later"));

    ASSERT_EQ(QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), halt}), 0);
    bool running = false;
    const auto start = qScopeGuard([&] {
        if (!running)
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), resume});
    });
    // The log cannot reach the database either: it says so with the connect's reason.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { warnings << m; });
    const auto handler = qScopeGuard([&] { qInstallMessageHandler(before); });
    for (const char *name : {"the link lost on the way", "the link down from the start"}) {
        SCOPED_TRACE(name);
        responder.clear();
        warnings.clear();
        const QString refused = restore(good);
        EXPECT_TRUE(refused.endsWith(refusal("无法连接到数据库，请检查数据库服务器是否已启动", good))) << refused.toStdString();
        EXPECT_FALSE(sqlca().isConnected());
        EXPECT_TRUE(warnings.join(u'\n').contains(QStringLiteral("无法连接到 PostgreSQL 数据库"))) << warnings.join(u'\n').toStdString();
    }

    ASSERT_EQ(QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), resume}), 0);
    running = true;
    responder.clear();
    EXPECT_EQ(restore(good), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(markRead(), QStringLiteral("saved"));
    EXPECT_TRUE(sqlca().isConnected());
}

TEST(PgTools, TheConnectionGoesByEnvironmentAndThePasswordByAPrivateFile)
{
    ConnectSettings s;
    s.DBMS = QStringLiteral("PostgreSQL");
    s.ServerName = QStringLiteral("db.example:5433");
    s.LogId = QStringLiteral("clerk");
    s.LogPass = QStringLiteral("se:cr\\et");
    s.DBParm = QStringLiteral("sslmode=require");
    const ToolCommand c = pgToolCommand(s, QStringLiteral("zoma db"), QStringLiteral("pg_dump"), {QStringLiteral("--format=custom")},
                                        QStringLiteral("/tmp/pass"));
    EXPECT_TRUE(c.arguments.contains(QStringLiteral("--no-password")));
    EXPECT_FALSE(c.arguments.join(u' ').contains(QStringLiteral("cr")));
    const struct { const char *name; const char *value; } env[] = {
        {"PGHOST", "db.example"}, {"PGPORT", "5433"}, {"PGUSER", "clerk"}, {"PGDATABASE", "zoma db"},
        {"PGSSLMODE", "require"}, {"PGPASSFILE", "/tmp/pass"}};
    for (const auto &e : env)
        EXPECT_EQ(c.environment.value(QString::fromLatin1(e.name)), QString::fromUtf8(e.value)) << e.name;
    EXPECT_FALSE(c.environment.contains(QStringLiteral("PGPASSWORD")));
    for (const QString &v : c.environment.toStringList())
        EXPECT_FALSE(v.contains(QStringLiteral("se:cr"))) << v.toStdString();
    // Colons and backslashes of the password are escaped in the file's one line.
    EXPECT_EQ(passFileText(s.LogPass), QByteArray("*:*:*:*:se\\:cr\\\\et\n"));
}

// A damaged copy never reaches the live file: each is refused with its reason and the data stay;
// a good one brings every table back as it was.
TEST_F(BackupDb, ADamagedBackupIsRefusedBeforeTheLiveDataAreTouched)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "PostgreSQL's archives are checked by pg_restore (EachRefusalChangesNothing)";
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    mark(QStringLiteral("saved"));
    ASSERT_EQ(backup(good), QStringLiteral("数据备份成功!"));
    const QStringList saved = everyRow();
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    in.close();
    const int page = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    ASSERT_GT(bytes.size(), 8 * page);
    const qsizetype middle = bytes.size() / page / 2 * page;

    mark(QStringLiteral("kept"));
    const QStringList kept = everyRow();
    struct Case { const char *name; QByteArray file; const char *reason; };
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    const Case cases[] = {
        {"cut by 10 bytes", bytes.left(bytes.size() - 10), "备份文件已损坏（被截断或有损坏的数据页）"},
        {"cut by 100 bytes", bytes.left(bytes.size() - 100), "备份文件已损坏（被截断或有损坏的数据页）"},
        {"cut by one page", bytes.left(bytes.size() - page), "备份文件已损坏（被截断或有损坏的数据页）"},
        {"cut in half", bytes.left(middle), "备份文件已损坏（被截断或有损坏的数据页）"},
        {"4 KiB of garbage in the middle", QByteArray(bytes).replace(middle + 100, 4096, garbage),
         "备份文件已损坏（被截断或有损坏的数据页）"},
        {"a zeroed page", QByteArray(bytes).replace(middle, page, QByteArray(page, '\0')),
         "备份文件已损坏（被截断或有损坏的数据页）"},
        {"the header overwritten", QByteArray(bytes).replace(0, 100, garbage.left(100)), "不是本系统的备份文件"},
        {"an empty file", QByteArray(), "不是本系统的备份文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir() + QStringLiteral("damaged.DMP");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.file);
        out.close();
        EXPECT_EQ(restore(file), refusal(c.reason, file));
        ASSERT_TRUE(sqlca().isConnected());
        EXPECT_EQ(everyRow(), kept);
        EXPECT_EQ(markRead(), QStringLiteral("kept"));
    }

    // An idle workstation is a workstation connected all the same.
    {
        auto idle = secondConnection();
        ASSERT_GT(idle->selectValue("select count(*) from sys_schema").toInt(), 0);
        EXPECT_EQ(restore(good), refusal("还有其他工作站连接着数据库", good));
        EXPECT_EQ(everyRow(), kept);
    }
    EXPECT_EQ(restore(good), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(everyRow(), saved);
}

// A live file damaged so that the program cannot connect is mended by restoring a backup.
TEST_F(BackupDb, ARestoreMendsALiveFileTheProgramCannotOpen)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "a damaged live file is SQLite's";
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    mark(QStringLiteral("saved"));
    ASSERT_EQ(backup(good), QStringLiteral("数据备份成功!"));
    const QStringList saved = everyRow();
    const QString live = sqlca().resolvedDatabase();
    sqlca().disconnect();
    {
        QFile f(live);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(0));
        f.write(QByteArray(100, 'x'));
    }
    QFile::remove(live + QStringLiteral("-wal"));
    QFile::remove(live + QStringLiteral("-shm"));
    ASSERT_NE(sqlca().connect(), 0);
    ASSERT_FALSE(sqlca().isConnected());
    EXPECT_EQ(restoreDatabase(sqlca(), good).result, RestoreResult::Done);
    ASSERT_TRUE(sqlca().isConnected()) << sqlca().SQLErrText.toStdString();
    EXPECT_EQ(everyRow(), saved);
}

// A backup killed with the program leaves no dump running on, and the next backup clears the piece it
// left; the piece of another workstation's backup under way in the same folder is left alone.
TEST_F(BackupDb, AKilledBackupLeavesNoDumpAndOnlyItsOwnPieceIsCleared)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "a dump run by a tool of its own";
    QDir().mkpath(dir());
    const QString target = dir() + QStringLiteral("b.DMP");
    const QString theirs = dir() + QStringLiteral(".b.DMP.Other1");
    QLockFile theirLock(theirs + QStringLiteral(".lock"));
    ASSERT_TRUE(theirLock.tryLock(0));
    QFile piece(theirs);
    ASSERT_TRUE(piece.open(QIODevice::WriteOnly));
    piece.write("half a dump");
    piece.close();
    // The dump waits for a table another workstation holds, so that it is killed while it runs.
    auto holder = secondConnection(false);
    ASSERT_EQ(holder->execute("lock table tb_gy_errmsg in access exclusive mode"), 0) << holder->SQLErrText.toStdString();
    const ConnectSettings settings = db().settings;
    const QString database = db().resolvedDatabase();
    const pid_t program = ::fork();
    if (program == 0) {
        Transaction t;
        t.settings = settings;
        t.settings.Database = database;
        if (t.connect(false) != 0)
            ::_exit(3);
        backupDatabase(t, target);
        ::_exit(0);
    }
    pid_t dump = 0;
    for (int i = 0; i < 200 && !dump; ++i, QThread::msleep(50))
        dump = dumpWritingInto(dir());
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    ASSERT_GT(dump, 0) << "the dump ran";
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i, QThread::msleep(50))
        gone = dumpWritingInto(dir()) == 0;
    EXPECT_TRUE(gone) << "the dump ended with the program";
    ASSERT_EQ(holder->rollback(), 0);

    EXPECT_EQ(backup(target), QStringLiteral("数据备份成功!"));
    const QString left = QDir(dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u'|');
    EXPECT_EQ(left, QStringLiteral(".b.DMP.Other1|.b.DMP.Other1.lock|b.DMP")) << left.toStdString();
    ASSERT_TRUE(piece.open(QIODevice::ReadOnly));
    EXPECT_EQ(piece.readAll(), QByteArray("half a dump"));
}

// The server ended the program's connection while it sat idle: the first restore meets a fresh one.
TEST_F(BackupDb, TheFirstRestoreAfterTheServerEndedTheIdleConnectionWorks)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "a server session";
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    mark(QStringLiteral("saved"));
    ASSERT_EQ(backup(good), QStringLiteral("数据备份成功!"));
    mark(QStringLiteral("later"));
    const qlonglong pid = sqlca().selectValue("select pg_backend_pid()").toLongLong();
    ASSERT_TRUE(secondConnection()->selectValue("select pg_terminate_backend(?)", {pid}).toBool());
    responder.clear();
    EXPECT_EQ(restore(good), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(markRead(), QStringLiteral("saved"));
    EXPECT_TRUE(sqlca().isConnected());
}

// Another database moved over the live SQLite file while rows of the program are still in its
// journal: the program refuses it, its save's failure is not logged there, and the replacement
// stays as it was put through this run and the next start; 数据恢复 then brings the backup back.
TEST_F(BackupDb, AReplacedFileStaysAsItWasPutThroughThisRunAndTheNextStart)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    QDir().mkpath(dir());
    const QString good = dir() + QStringLiteral("good.DMP");
    mark(QStringLiteral("saved"));
    ASSERT_EQ(backup(good), QStringLiteral("数据备份成功!"));
    // Started as the program starts: its own connection and its own box for a lost link.
    startProgram();
    ASSERT_TRUE(sqlca().isConnected()) << sqlca().SQLErrText.toStdString();
    const QString live = sqlca().resolvedDatabase(), other = workDir() + QStringLiteral("other.db");
    {
        auto copy = secondConnection();
        ASSERT_EQ(copy->execute("vacuum into ?", {other}), 0) << copy->SQLErrText.toStdString();
        Transaction own;
        own.settings = db().settings;
        own.settings.Database = other;
        own.settings.AutoCommit = true;
        ASSERT_EQ(own.connect(false), 0) << own.SQLErrText.toStdString();
        ASSERT_EQ(own.execute("create table t_own (v varchar(10))"), 0) << own.SQLErrText.toStdString();
        ASSERT_EQ(own.execute("insert into t_own values ('theirs')"), 0);
    }
    QFile replacement(other);
    ASSERT_TRUE(replacement.open(QIODevice::ReadOnly));
    const QByteArray put = replacement.readAll();
    replacement.close();
    mark(QStringLiteral("in the journal"));
    ASSERT_GT(QFileInfo(live + QStringLiteral("-wal")).size(), 0) << "the program's rows are in its journal";
    struct stat oldFile;
    ASSERT_EQ(::stat(live.toUtf8().constData(), &oldFile), 0);
    ASSERT_EQ(db().begin(QStringLiteral("save"), true), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute("insert into tb_gy_errmsg (err_cname, err_message) values ('T', 'the save')"), 0);
    ASSERT_EQ(::rename(other.toUtf8().constData(), live.toUtf8().constData()), 0);

    const QString told = QStringLiteral("数据库文件“%1”已被另一个数据库文件替换，程序不再读写它：请关闭程序，然后用“数据恢复”恢复数据").arg(live);
    responder.answer(1, told);
    EXPECT_EQ(db().commit(), -1);
    EXPECT_TRUE(db().SQLErrText.endsWith(told)) << db().SQLErrText.toStdString();
    EXPECT_EQ(errorLogRowsKept(), 1) << "the save's failure waits: it belongs to the file replaced";
    EXPECT_EQ(db().execute("update tb_gy_errmsg set err_message = 'written'"), -1);
    EXPECT_TRUE(db().SQLErrText.endsWith(told)) << db().SQLErrText.toStdString();
    EXPECT_EQ(responder.pending(), 0);
    // What stands at the path is the replacement, byte for byte, with no journal of the program's
    // beside it; the program's journal lies aside, named for the file it belongs to.
    const auto unchanged = [&](const char *when) {
        SCOPED_TRACE(when);
        QFile now(live);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_TRUE(now.readAll() == put) << "the replacement is as it was put";
        EXPECT_LE(QFileInfo(live + QStringLiteral("-wal")).size(), 0);
    };
    unchanged("refused");
    const QString aside = live + QStringLiteral(".replaced-%1").arg(qulonglong(oldFile.st_ino));
    EXPECT_GT(QFileInfo(aside + QStringLiteral("-wal")).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(aside + QStringLiteral("-shm")));

    // Closed as the box asks, and started again: the replacement is opened as it stands.
    closeAllWindows();
    ui::app().trigger(QStringLiteral("close"));
    EXPECT_FALSE(sqlca().isConnected());
    unchanged("closed");
    startProgram();
    ASSERT_TRUE(sqlca().isConnected()) << sqlca().SQLErrText.toStdString();
    {
        auto reader = secondConnection();
        EXPECT_EQ(reader->selectValue("select v from t_own").toString(), QStringLiteral("theirs"));
        EXPECT_EQ(reader->selectValue("select count(*) from tb_gy_errmsg where err_message in ('in the journal', 'the save')").toInt(), 0)
            << "none of the program's rows went into it";
    }
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(restore(good), QStringLiteral("备份数据恢复成功!"));
    EXPECT_EQ(markRead(), QStringLiteral("saved"));
    EXPECT_EQ(secondConnection()->selectValue("select count(*) from sqlite_master where name = 't_own'").toInt(), 0);
}

// A backup ended between putting its piece in place and unlocking leaves its lock without a piece:
// the next backup removes it when its process is gone from this machine, as it removes a piece; the
// lock of another workstation, or of a backup still running here, stays.
TEST_F(BackupDb, ALockWhosePieceIsGoneIsRemovedWhenItsProcessIsGoneFromThisMachine)
{
    QDir().mkpath(dir());
    const QString target = dir() + QStringLiteral("b.DMP");
    const QString ended = dir() + QStringLiteral(".b.DMP.Ended1.lock"), elsewhere = dir() + QStringLiteral(".b.DMP.Other1.lock"),
                  running = dir() + QStringLiteral(".b.DMP.Runs01.lock");
    // A process of this machine takes the lock and ends without unlocking.
    const pid_t backupProcess = ::fork();
    if (backupProcess == 0) {
        QLockFile lock(ended);
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(backupProcess, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile endedLock(ended);
    ASSERT_TRUE(endedLock.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = endedLock.readAll().split('\n');
    endedLock.close();
    ASSERT_GE(lines.size(), 3);
    // The same lock, but written on another workstation (its name and its machine's and boot's
    // ids): the number of a process here says nothing of it.
    QList<QByteArray> theirs = lines;
    theirs[2] = "another-workstation";
    for (qsizetype id = 3; id < theirs.size(); ++id)
        if (!theirs[id].isEmpty())
            theirs[id] = QByteArray(theirs[id].size(), '7');
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(theirs.join('\n'));
    other.close();
    QLockFile runs(running);
    ASSERT_TRUE(runs.tryLock(0));

    EXPECT_EQ(backup(target), QStringLiteral("数据备份成功!"));
    const QString left = QDir(dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u'|');
    EXPECT_EQ(left, QStringLiteral(".b.DMP.Other1.lock|.b.DMP.Runs01.lock|b.DMP")) << left.toStdString();
}

// A lock that names no process (left empty or unreadable by a backup ended as it made it) is stale
// once older than its writing could take, and a killed SQLite backup's piece goes with the journals
// SQLite made beside it; a lock being written this moment stays.
TEST_F(BackupDb, AnEmptyOrUnreadableStaleLockAndAPiecesJournalsGoWithTheNextBackup)
{
    QDir().mkpath(dir());
    const QString target = dir() + QStringLiteral("b.DMP");
    const auto write = [](const QString &name, const QByteArray &bytes, int ageSeconds) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QDateTime at = QDateTime::currentDateTime().addSecs(-ageSeconds);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
    };
    const QString empty = dir() + QStringLiteral(".b.DMP.Empty1"), garbled = dir() + QStringLiteral(".b.DMP.Garbl1"),
                  killed = dir() + QStringLiteral(".b.DMP.Kill01"), justMade = dir() + QStringLiteral(".b.DMP.JustM1");
    write(empty + QStringLiteral(".lock"), QByteArray(), 600);
    write(empty, "half a backup", 600);
    write(garbled + QStringLiteral(".lock"), "\x01\x02", 600);
    write(justMade + QStringLiteral(".lock"), QByteArray(), 0);
    write(justMade, "being written", 0);
    // A backup's process of this machine, killed with its piece and the piece's journals.
    const pid_t backupProcess = ::fork();
    if (backupProcess == 0) {
        QLockFile lock(killed + QStringLiteral(".lock"));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(backupProcess, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char *suffix : {"", "-wal", "-shm"})
        write(killed + QLatin1String(suffix), "piece", 0);

    EXPECT_EQ(backup(target), QStringLiteral("数据备份成功!"));
    const QString left = QDir(dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u'|');
    EXPECT_EQ(left, QStringLiteral(".b.DMP.JustM1|.b.DMP.JustM1.lock|b.DMP")) << left.toStdString();
}
