// Connecting from the INI file, and what a failed connection tells (never the password).
#include "DbTestUtil.h"

#include "runtime/core/Ini.h"
#include "runtime/db/SqliteBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

class ConnectDb : public DbTest {};

TEST_F(ConnectDb, SettingsComeFromTheIniFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zoma.ini"));
    const ConnectSettings s = fresh().settings();
    const QString section = QStringLiteral("Database");
    setProfileString(ini, QStringLiteral("Application"), QStringLiteral("UserID"), QStringLiteral("GUEST"));
    setProfileString(ini, section, QStringLiteral("DBMS"), s.DBMS);
    setProfileString(ini, section, QStringLiteral("AutoCommit"), QStringLiteral("false"));
    if (testDbms() == Dbms::SQLite) {
        // A relative file is found beside the INI file, whatever the current folder.
        QDir(dir.path()).mkdir(QStringLiteral("data"));
        setProfileString(ini, section, QStringLiteral("Database"), QStringLiteral("data\\vq.db"));
        setProfileString(ini, section, QStringLiteral("DBParm"), QStringLiteral("busy_timeout=1000"));
    } else {
        const QString port = s.DBParm.section(u'=', 1);
        setProfileString(ini, section, QStringLiteral("ServerName"), s.ServerName + u':' + port);
        setProfileString(ini, section, QStringLiteral("Database"), s.Database);
        setProfileString(ini, section, QStringLiteral("LogId"), s.LogId);
    }
    Transaction t;
    t.loadSettings(ini);
    EXPECT_FALSE(t.settings.AutoCommit);
    if (testDbms() == Dbms::SQLite) {
        ASSERT_EQ(t.createDatabase(), 0) << t.SQLErrText.toStdString();
    }
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText.toStdString();
    EXPECT_EQ(t.dbms(), testDbms());
    if (testDbms() == Dbms::SQLite) {
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("data/vq.db"))));
    }
    // A new file is a working database: the registered schema is there.
    EXPECT_EQ(count(t, QStringLiteral("select count(*) from tb_gy_czyb")), 0);
    EXPECT_EQ(t.SQLCode, 0) << t.SQLErrText.toStdString();
    EXPECT_TRUE(t.inTransaction()) << "AutoCommit false: the first statement opened a transaction";
    EXPECT_EQ(t.commit(), 0);
}

// The program's connection commits each statement by itself unless zoma.ini plainly says otherwise,
// and then it does not connect: a read outside a save must never leave a transaction open while the
// workstation sits idle. A connection of its own (the sales import's) keeps the false it is given.
TEST_F(ConnectDb, SqlcaCommitsEachStatementUnlessTheIniSaysFalseAndThenItIsRefused)
{
    QTemporaryDir dir;
    const QString ini = QFileInfo(dir.filePath(QStringLiteral("zoma.ini"))).absoluteFilePath();
    const struct {
        const char *name;
        const char *value;   // null: no key
        bool autoCommit;
    } cases[] = {
        {"no key", nullptr, true}, {"empty", "", true}, {"mistyped", "ture", true}, {"true", "true", true},
        {"false", "false", false}, {"zero", "0", false}, {"No", " No ", false},
    };
    const ConnectSettings s = fresh().settings();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QStringLiteral("[Database]\nDBMS=%1\nDatabase=%2\nServerName=%3\nLogId=%4\nDBParm=%5\n")
                           .arg(s.DBMS, s.Database, s.ServerName, s.LogId, s.DBParm);
        if (c.value)
            text += QStringLiteral("AutoCommit=%1\n").arg(QString::fromUtf8(c.value));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        sqlca().loadSettings(ini);
        EXPECT_EQ(sqlca().settings.AutoCommit, c.autoCommit);
        if (!c.autoCommit) {
            EXPECT_EQ(sqlca().connect(), -1);
            EXPECT_FALSE(sqlca().isConnected());
            EXPECT_EQ(sqlca().SQLErrText,
                      QStringLiteral("配置文件“%1”的 [Database] 节中的 AutoCommit=%2 不能用于程序的数据库连接："
                                     "程序的每条语句须自行提交，请改为 AutoCommit=true 或删除该项")
                          .arg(ini, QString::fromUtf8(c.value).trimmed()));
            Transaction own;
            own.loadSettings(ini);
            ASSERT_EQ(own.connect(), 0) << own.SQLErrText.toStdString();
            EXPECT_EQ(count(own, QStringLiteral("select count(*) from tb_gy_czyb")), 0);
            EXPECT_TRUE(own.inTransaction()) << "its first statement opened its transaction";
            continue;
        }
        ASSERT_EQ(sqlca().connect(), 0) << sqlca().SQLErrText.toStdString();
        // A save, then a read: nothing stays open while the workstation sits idle.
        ASSERT_EQ(sqlca().begin(QStringLiteral("save"), true), 0) << sqlca().SQLErrText.toStdString();
        ASSERT_EQ(sqlca().execute(QStringLiteral("insert into tb_gy_errmsg (err_message) values (?)"), {QString::fromUtf8(c.name)}), 0);
        ASSERT_EQ(sqlca().commit(), 0) << sqlca().SQLErrText.toStdString();
        EXPECT_EQ(count(sqlca(), QStringLiteral("select count(*) from tb_gy_errmsg where err_message = ?"), {QString::fromUtf8(c.name)}), 1);
        EXPECT_FALSE(sqlca().inTransaction());
        auto other = secondConnection();
        if (testDbms() == Dbms::PostgreSQL) {
            const qlonglong pid = sqlca().selectValue(QStringLiteral("select pg_backend_pid()")).toLongLong();
            EXPECT_EQ(other->selectValue(QStringLiteral("select state from pg_stat_activity where pid = ?"), {pid}).toString(),
                      QStringLiteral("idle"));
        }
    }
    // Later tests connect sqlca with settings of their own, not from this file.
    QFile::remove(ini);
    writeSettings(ini, s);
    sqlca().loadSettings(ini);
    ASSERT_EQ(sqlca().connect(), 0) << sqlca().SQLErrText.toStdString();
}

struct FailCase {
    const char *name;
    Dbms dbms;                 // the backend the case belongs to
    const char *dbmsName;
    const char *database;      // %1 is replaced by the fresh database
    const char *logId;
    const char *password;
    const char *told;          // a part of the error text, as it stands
};

TEST_F(ConnectDb, FailedConnectionsNeverShowThePassword)
{
    // Short passwords that are also parts of ordinary words: the text keeps its words.
    const FailCase cases[] = {
        {"unknown DBMS", Dbms::None, "Oracle", "%1", "postgres", "Pw-7Xq93z", "数据库类型 DBMS=Oracle 无法识别"},
        {"unknown DBMS, short password", Dbms::None, "Oracle", "%1", "postgres", "e", "应为 SQLite 或 PostgreSQL"},
        {"SQLite file in a missing folder", Dbms::SQLite, "SQLite", "/nonexistent/vq.db", "", "Pw-7Xq93z",
         "数据库文件“/nonexistent/vq.db”不存在"},
        {"SQLite, password inside the words", Dbms::SQLite, "SQLite", "/nonexistent/vq.db", "", "数据库",
         "数据库文件“/nonexistent/vq.db”不存在"},
        {"unknown role", Dbms::PostgreSQL, "PostgreSQL", "%1", "no_role_x", "Pw-7Xq93z", "无法连接到 PostgreSQL 数据库"},
        {"unknown role, password inside the words", Dbms::PostgreSQL, "PostgreSQL", "%1", "no_role_x", "role",
         "role \"no_role_x\" does not exist"},
        {"missing database", Dbms::PostgreSQL, "PostgreSQL", "no_db_x", "postgres", "Pw-7Xq93z", "\"no_db_x\""},
        {"a database name that reads as settings is a name", Dbms::PostgreSQL, "PostgreSQL", "dbname=postgres user=x",
         "postgres", "Pw-7Xq93z", "database \"dbname=postgres user=x\" does not exist"},
    };
    for (const auto &c : cases) {
        if (c.dbms != Dbms::None && c.dbms != testDbms())
            continue;
        SCOPED_TRACE(c.name);
        Transaction t;
        t.settings = fresh().settings();
        t.settings.DBMS = QString::fromUtf8(c.dbmsName);
        t.settings.Database = QString::fromUtf8(c.database).replace(QStringLiteral("%1"), fresh().settings().Database);
        t.settings.LogId = QString::fromUtf8(c.logId);
        t.settings.LogPass = QString::fromUtf8(c.password);
        EXPECT_EQ(t.connect(), -1);
        EXPECT_EQ(t.SQLCode, -1);
        EXPECT_FALSE(t.isConnected());
        EXPECT_TRUE(t.SQLErrText.contains(QString::fromUtf8(c.told))) << t.SQLErrText.toStdString();
        if (t.settings.LogPass.size() > 4) {
            EXPECT_FALSE(t.SQLErrText.contains(t.settings.LogPass)) << t.SQLErrText.toStdString();
        }
        EXPECT_FALSE(t.SQLErrText.contains(u'*')) << t.SQLErrText.toStdString();
    }
}

// A mistyped Database= must not open a fresh, empty system: only preparing a work folder makes the file.
TEST_F(ConnectDb, AMissingOrEmptySqliteFileIsNeverCreatedAtConnect)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("vqhome_typo.db"));
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    const struct {
        const char *name;
        QString path;
        const char *told;   // %1 is the file
    } cases[] = {
        {"missing", missing, "数据库文件“%1”不存在"},
        {"empty", empty, "数据库文件“%1”是空的"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction t;
        t.settings.DBMS = QStringLiteral("SQLite");
        t.settings.Database = c.path;
        EXPECT_EQ(t.connect(), -1);
        EXPECT_EQ(t.SQLErrText, QString::fromUtf8(c.told).arg(c.path));
        EXPECT_EQ(QFileInfo(c.path).exists() ? QFileInfo(c.path).size() : -1, c.path == empty ? 0 : -1)
            << "the file was neither made nor filled";
        // Preparing the folder makes it; then it connects with the schema.
        ASSERT_EQ(t.createDatabase(), 0) << t.SQLErrText.toStdString();
        ASSERT_EQ(t.connect(), 0) << t.SQLErrText.toStdString();
        EXPECT_EQ(count(t, QStringLiteral("select count(*) from tb_gy_czyb")), 0);
        t.disconnect();
        EXPECT_EQ(t.createDatabase(), -1) << "an existing database is never made again";
        EXPECT_TRUE(t.SQLErrText.contains(c.path)) << t.SQLErrText.toStdString();
    }
}

// A file SQLite cannot open is named with SQLite's reason.
TEST_F(ConnectDb, AnSqliteFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    Transaction t;
    t.settings.DBMS = QStringLiteral("SQLite");
    t.settings.Database = dir.path();   // a folder
    EXPECT_EQ(t.connect(), -1);
    EXPECT_TRUE(t.SQLErrText.startsWith(QStringLiteral("数据库文件“%1”无法打开（").arg(dir.path()))) << t.SQLErrText.toStdString();
    EXPECT_FALSE(t.isConnected());
}

// A zoma.ini that cannot serve is named with what is wrong with it; nothing is made or changed.
TEST_F(ConnectDb, ASettingsFileThatCannotServeIsNamedWithItsCause)
{
    QTemporaryDir dir;
    const QString ini = QFileInfo(dir.filePath(QStringLiteral("zoma.ini"))).absoluteFilePath();
    const struct {
        const char *name;
        const char *content;   // null: no file
        const char *told;      // %1 is the file
    } cases[] = {
        {"missing", nullptr, "配置文件“%1”不存在"},
        {"empty", "", "配置文件“%1”是空的"},
        {"blank", "\r\n  \r\n", "配置文件“%1”是空的"},
        {"no DBMS", "[Database]\nDatabase=vq.db\n", "配置文件“%1”的 [Database] 节中没有 DBMS 项（应为 SQLite 或 PostgreSQL）"},
        {"DBMS in another section", "[Application]\nDBMS=SQLite\n", "配置文件“%1”的 [Database] 节中没有 DBMS 项（应为 SQLite 或 PostgreSQL）"},
        {"unknown DBMS", "[Database]\nDBMS=Oracle\nDatabase=vq.db\n", "配置文件“%1”中的 DBMS=Oracle 无法识别：应为 SQLite 或 PostgreSQL"},
        {"no database", "[Database]\nDBMS=SQLite\n", "配置文件“%1”的 [Database] 节中没有 Database 项"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        if (c.content) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        Transaction t;
        t.loadSettings(ini);
        EXPECT_EQ(t.connect(), -1);
        EXPECT_EQ(t.SQLErrText, QString::fromUtf8(c.told).arg(ini));
        EXPECT_EQ(QFile::exists(ini), c.content != nullptr);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), c.content ? 1 : 0);
    }
}

// Notepad's "Unicode" (UTF-16) and bare carriage returns are read as they are.
TEST_F(ConnectDb, UnicodeAndCarriageReturnSettingsFilesConnect)
{
    const ConnectSettings s = fresh().settings();
    QString text = QStringLiteral("[Database]\nDBMS=%1\nDatabase=%2\nServerName=%3\nLogId=%4\nDBParm=%5\nAutoCommit=true\n")
                       .arg(s.DBMS, s.Database, s.ServerName, s.LogId, s.DBParm);
    const QString crlf = QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf16le_crlf", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(crlf.utf16()), crlf.size() * 2)},
        {"cr_only", QString(text).replace(u'\n', u'\r').toUtf8()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("zoma.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        Transaction t;
        t.loadSettings(ini);
        ASSERT_EQ(t.connect(), 0) << t.SQLErrText.toStdString();
        EXPECT_TRUE(t.settings.AutoCommit);
        EXPECT_EQ(count(t, QStringLiteral("select count(*) from tb_gy_czyb")), 0);
    }
}

// A damaged SQLite file is refused at connect, with its name, before anything is written to it.
TEST_F(ConnectDb, ADamagedSqliteFileIsRefusedBeforeAnythingIsWrittenToIt)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    const qlonglong page = db().selectValue(QStringLiteral("pragma page_size")).toLongLong();
    const qlonglong root = db().selectValue(QStringLiteral("select rootpage from sqlite_schema where name = 'tb_gy_czyb'")).toLongLong();
    ASSERT_GT(root, 1);
    ASSERT_EQ(db().execute(QStringLiteral("pragma wal_checkpoint(truncate)")), 0) << db().SQLErrText.toStdString();
    QFile source(fresh().settings().Database);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    QByteArray tableGone = good;
    tableGone.replace((root - 1) * page, page, QByteArray(page, '\xA5'));
    const QByteArray notADatabase = QByteArray("not a database at all ").repeated(400);
    const struct {
        const char *name;
        QByteArray bytes;
        const char *told;
    } cases[] = {
        {"a table's page overwritten", tableGone, "已损坏，没有打开（完整性检查："},
        {"no database at all", notADatabase, "已损坏，没有打开（完整性检查：file is not a database）"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.db"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        Transaction t;
        t.settings = fresh().settings();
        t.settings.Database = path;
        EXPECT_EQ(t.connect(), -1);
        EXPECT_TRUE(t.SQLErrText.startsWith(QStringLiteral("数据库文件“%1”").arg(path))) << t.SQLErrText.toStdString();
        EXPECT_TRUE(t.SQLErrText.contains(QString::fromUtf8(c.told))) << t.SQLErrText.toStdString();
        EXPECT_LT(t.SQLErrText.size(), 400);
        EXPECT_FALSE(t.isConnected());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == c.bytes) << "the file was left as it was";
        EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "nothing was written beside it";
    }
}

// A file is called damaged only when SQLite finds it so: every other failure of the check at
// connect is told as what it is, so that nobody restores an old backup over a good file.
TEST(ConnectRefusal, OnlyDamageIsToldAsDamage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vq.db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString p = QStringLiteral("数据库文件“%1”").arg(path);
    const struct {
        const char *name;
        int code;
        const char *detail;
        QString told;
    } cases[] = {
        {"faults listed", SQLITE_OK, "row 3 missing from index i_a", p + "已损坏，没有打开（完整性检查：row 3 missing from index i_a）"},
        {"corrupt", SQLITE_CORRUPT, "database disk image is malformed", p + "已损坏，没有打开（完整性检查：database disk image is malformed）"},
        {"not a database", SQLITE_NOTADB, "file is not a database", p + "已损坏，没有打开（完整性检查：file is not a database）"},
        {"read-only", SQLITE_READONLY_DBMOVED, "attempt to write a readonly database",
         p + "是只读的（或其文件夹不能写入），没有打开：请让本机用户可以写入该文件及其文件夹"},
        {"cannot open, file and folder writable", SQLITE_CANTOPEN, "unable to open database file",
         p + "无法打开（unable to open database file）"},
        {"an I/O error", SQLITE_IOERR_SHORT_READ, "disk I/O error", "读写" + p + "时出错，没有打开（disk I/O error）：请检查磁盘或网络连接"},
        {"busy", SQLITE_BUSY, "database is locked", p + "正被其他工作站锁住，没有打开（database is locked）：请稍后再试"},
        {"locked", SQLITE_LOCKED, "database table is locked", p + "正被其他工作站锁住，没有打开（database table is locked）：请稍后再试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DbStatus st = sqliteConnectRefusal(path, c.code, QString::fromUtf8(c.detail));
        EXPECT_FALSE(st.ok());
        EXPECT_EQ(st.text, c.told);
    }
}

// What `path` answers to a connect made by an ordinary user, the test running as root or not.
QString connectedAsUser(const QString &path)
{
    int out[2];
    if (::pipe(out) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        SqliteBackend b;
        const DbStatus st = b.connect(ConnectSettings(), path);
        const QByteArray text = st.ok() ? QByteArray("connected") : st.text.toUtf8();
        [[maybe_unused]] const auto n = ::write(out[1], text.constData(), size_t(text.size()));
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray text;
    char buf[512];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(text);
}

TEST_F(ConnectDb, AGoodFileThatCannotBeWrittenIsToldSoAndLeftAsItWas)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    ASSERT_EQ(db().execute(QStringLiteral("pragma wal_checkpoint(truncate)")), 0) << db().SQLErrText.toStdString();
    QFile source(fresh().settings().Database);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    const QString readOnly = QStringLiteral("是只读的（或其文件夹不能写入），没有打开：请让本机用户可以写入该文件及其文件夹");
    const struct {
        const char *name;
        mode_t file, folder;
        bool refused;
    } cases[] = {
        {"a read-only file", 0444, 0755, true},
        {"a writable file in a folder that cannot be written", 0644, 0555, true},
        {"a writable file in a writable folder", 0644, 0755, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/vq.db");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
        f.close();
        ASSERT_EQ(::chmod(top.path().toUtf8().constData(), 0755), 0);
        ASSERT_EQ(::chown(path.toUtf8().constData(), user, user), 0);
        ASSERT_EQ(::chown(folder.toUtf8().constData(), user, user), 0);
        ASSERT_EQ(::chmod(path.toUtf8().constData(), c.file), 0);
        ASSERT_EQ(::chmod(folder.toUtf8().constData(), c.folder), 0);
        const QString told = connectedAsUser(path);
        ::chmod(folder.toUtf8().constData(), 0755);
        if (!c.refused) {
            EXPECT_EQ(told, QStringLiteral("connected"));
            continue;
        }
        EXPECT_EQ(told, QStringLiteral("数据库文件“%1”").arg(path) + readOnly);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == good) << "the file was left as it was";
    }
}

// The file and its folder can be written, its journals cannot (they belong to another user): told at
// connect as what it is, never left to fail every save in SQLite's words.
TEST_F(ConnectDb, AFileWhoseJournalsCannotBeWrittenIsToldSoAtConnect)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    ASSERT_EQ(db().execute(QStringLiteral("pragma wal_checkpoint(truncate)")), 0) << db().SQLErrText.toStdString();
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    if (user == ::geteuid())
        GTEST_SKIP() << "journals of another user need the test to run as root";
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("work")), path = folder + QStringLiteral("/vq.db");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(fresh().settings().Database, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_EQ(::chmod(top.path().toUtf8().constData(), 0755), 0);
    for (const QString &mine : {path, folder})
        ASSERT_EQ(::chown(mine.toUtf8().constData(), user, user), 0);
    ASSERT_EQ(::chmod(path.toUtf8().constData(), 0644), 0);
    // Left by another user's program: theirs, readable by all or by them alone, written by them alone.
    for (const mode_t mode : {mode_t(0644), mode_t(0600)}) {
        SCOPED_TRACE(mode == 0600 ? "read by them alone" : "read by all");
        for (const char *suffix : {"-wal", "-shm"}) {
            QFile journal(path + QLatin1String(suffix));
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.close();
            ASSERT_EQ(::chown(journal.fileName().toUtf8().constData(), 0, 0), 0);
            ASSERT_EQ(::chmod(journal.fileName().toUtf8().constData(), mode), 0);
        }
        EXPECT_EQ(connectedAsUser(path),
                  QStringLiteral("数据库文件“%1”的日志文件“%1-wal”不能写入（可能属于另一个用户），没有打开：请让本机用户可以写入该文件").arg(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == good) << "the file was left as it was";
        file.close();
    }
    // Once the journals are the user's, the same file connects.
    for (const char *suffix : {"-wal", "-shm"})
        ASSERT_EQ(::chown((path + QLatin1String(suffix)).toUtf8().constData(), user, user), 0);
    EXPECT_EQ(connectedAsUser(path), QStringLiteral("connected"));
}

// Another database moved over the live file while the program runs: the program's statements are
// refused, told to close it and restore, and never go to the file now at the path.
TEST_F(ConnectDb, AnotherDatabaseMovedOverTheLiveFileIsRefusedAndNeverReconnected)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    ASSERT_EQ(db().execute(QStringLiteral("create table t_which (v varchar(10))")), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_which values ('live')")), 0);
    db().commit();
    ASSERT_EQ(db().execute(QStringLiteral("pragma wal_checkpoint(truncate)")), 0) << db().SQLErrText.toStdString();
    const QString live = db().resolvedDatabase(), other = live + QStringLiteral(".other");
    ASSERT_TRUE(QFile::copy(live, other));
    {
        Transaction t;
        t.settings = fresh().settings();
        t.settings.Database = other;
        t.settings.AutoCommit = true;
        ASSERT_EQ(t.connect(false), 0) << t.SQLErrText.toStdString();
        ASSERT_EQ(t.execute(QStringLiteral("update t_which set v = 'other'")), 0);
        ASSERT_EQ(t.execute(QStringLiteral("pragma wal_checkpoint(truncate)")), 0);
    }
    ASSERT_EQ(::rename(other.toUtf8().constData(), live.toUtf8().constData()), 0);
    const QString told = QStringLiteral("数据库文件“%1”已被另一个数据库文件替换，程序不再读写它：请关闭程序，然后用“数据恢复”恢复数据").arg(live);
    // The box says so once, and not that a new link is being made.
    QStringList boxes;
    Transaction::setLinkNotice([&boxes](const QString &text) { boxes << text; });
    struct Unset { ~Unset() { Transaction::setLinkNotice({}); } } unset;
    for (const char *attempt : {"first", "again"}) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(db().execute(QStringLiteral("update t_which set v = 'written'")), -1);
        EXPECT_TRUE(db().SQLErrText.endsWith(told)) << db().SQLErrText.toStdString();
        EXPECT_FALSE(db().isConnected());
    }
    EXPECT_EQ(boxes, QStringList{told});
    Transaction t;
    t.settings = fresh().settings();
    t.settings.Database = live;
    ASSERT_EQ(t.connect(false), 0) << t.SQLErrText.toStdString();
    EXPECT_EQ(t.selectValue(QStringLiteral("select v from t_which")).toString(), QStringLiteral("other"));
    // A connect of its own (the program started again, or after its restore) takes the file now there.
    db().disconnect();
    ASSERT_EQ(db().connect(false), 0) << db().SQLErrText.toStdString();
    EXPECT_EQ(db().selectValue(QStringLiteral("select v from t_which")).toString(), QStringLiteral("other"));
}

// The check reads indexes over date columns through their collation: a sound file with one opens.
TEST_F(ConnectDb, ASoundFileWithADateIndexPassesTheCheck)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    ASSERT_EQ(db().execute(QStringLiteral("create table t_dated (k varchar(4) primary key, d text collate vq_datetime)")), 0)
        << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("create index t_dated_d on t_dated (k, d)")), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("insert into t_dated values ('a', '2024-01-02 00:00:00')")), 0);
    db().commit();
    Transaction t;
    t.settings = fresh().settings();
    EXPECT_EQ(t.connect(), 0) << t.SQLErrText.toStdString();
}

TEST_F(ConnectDb, StatementsWithoutConnectionFail)
{
    Transaction t;
    QVariantList row;
    EXPECT_EQ(t.execute(QStringLiteral("select 1")), -1);
    EXPECT_EQ(t.selectInto(QStringLiteral("select 1"), {}, row), -1);
    EXPECT_EQ(t.open(QStringLiteral("select 1"))->fetch(), -1);
    EXPECT_EQ(t.begin(), -1);
    EXPECT_EQ(t.commit(), -1);
    EXPECT_FALSE(t.serverNow().isValid());
    EXPECT_FALSE(t.SQLErrText.isEmpty());
}

TEST_F(ConnectDb, ReconnectStartsClean)
{
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute(QStringLiteral("insert into tb_gy_czyb (fds_czybm) values ('00000000')")), 0);
    ASSERT_EQ(db().connect(), 0);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from tb_gy_czyb")), 0) << "the open save was not kept";
}

} // namespace
