// Connecting from the INI file, and what a failed connection tells (never the password).
#include "DbTestUtil.h"

#include "runtime/core/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    if (testDbms() == Dbms::SQLite)
        ASSERT_EQ(t.createDatabase(), 0) << t.SQLErrText.toStdString();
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
        {"unknown DBMS", Dbms::None, "Oracle", "%1", "postgres", "Pw-7Xq93z", "Unknown DBMS \"Oracle\""},
        {"unknown DBMS, short password", Dbms::None, "Oracle", "%1", "postgres", "e", "use SQLite or PostgreSQL"},
        {"SQLite file in a missing folder", Dbms::SQLite, "SQLite", "/nonexistent/vq.db", "", "Pw-7Xq93z",
         "\"/nonexistent/vq.db\" does not exist"},
        {"SQLite, password inside the words", Dbms::SQLite, "SQLite", "/nonexistent/vq.db", "", "ist",
         "The database file \"/nonexistent/vq.db\" does not exist"},
        {"unknown role", Dbms::PostgreSQL, "PostgreSQL", "%1", "no_role_x", "Pw-7Xq93z", "Cannot connect to PostgreSQL"},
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
        if (t.settings.LogPass.size() > 4)
            EXPECT_FALSE(t.SQLErrText.contains(t.settings.LogPass)) << t.SQLErrText.toStdString();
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
        const char *told;
    } cases[] = {
        {"missing", missing, "does not exist"},
        {"empty", empty, "is empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction t;
        t.settings.DBMS = QStringLiteral("SQLite");
        t.settings.Database = c.path;
        EXPECT_EQ(t.connect(), -1);
        EXPECT_EQ(t.SQLErrText, QStringLiteral("The database file \"%1\" %2").arg(c.path, QString::fromUtf8(c.told)));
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
