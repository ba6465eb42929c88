// The SQLite backup's file as another program opens it: whole, every row as in the database, one
// file with no log beside it, however the copy's writes fell into runs (pages freed in the middle,
// rows larger than a page, a size that leaves a last partial run).
#include "DbTestUtil.h"

#include "runtime/db/Backup.h"
#include "runtime/db/SqliteBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {

class BackupCopyDb : public DbTest {};

// What a connection of its own reads from `path`: the check, the journal mode, the pages and the rows.
struct Read {
    QString check, journal;
    long long pages = 0;
    QString rows;
};

Read readFile(const QString &path)
{
    Read r;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    // The check reads the indexes over date columns through the program's collation.
    SqliteBackend::registerFunctions(db);
    auto value = [db](const char *sql) {
        sqlite3_stmt *s = nullptr;
        QString v;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return v;
    };
    r.check = value("PRAGMA integrity_check");
    r.journal = value("PRAGMA journal_mode");
    r.pages = value("PRAGMA page_count").toLongLong();
    r.rows = value("select count(*) || ':' || sum(length(body)) || ':' || group_concat(n || '=' || substr(body, 1, 3) || "
                   "substr(body, -3), ',') from bulk");
    sqlite3_close(db);
    return r;
}

TEST_F(BackupCopyDb, TheFileHoldsEveryPageAndRowWhateverTheRunsOfItsWrites)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "an SQLite file";
    runScript(db(), QStringLiteral("create table bulk (n integer not null primary key, body varchar(20000) not null)"));
    // Rows of a few bytes to several pages, then every third gone, so free pages lie between used ones.
    for (int n = 1; n <= 700; ++n)
        ASSERT_EQ(db().execute(QStringLiteral("insert into bulk (n, body) values (?, ?)"),
                               {n, QString(QChar(u'a' + n % 26)).repeated(1 + (n * 7919) % 15000) + QString::number(n)}),
                  0)
            << db().SQLErrText.toStdString();
    ASSERT_EQ(db().execute(QStringLiteral("delete from bulk where n % 3 = 0")), 0);
    const Read live = readFile(db().resolvedDatabase());
    ASSERT_EQ(live.check, QStringLiteral("ok"));
    ASSERT_GT(live.pages, 1000);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("copy.DMP"));
    const BackupOutcome out = backupDatabase(db(), target);
    ASSERT_EQ(out.result, BackupResult::Done) << out.detail.toStdString();
    const Read copy = readFile(target);
    EXPECT_EQ(copy.check, QStringLiteral("ok"));
    EXPECT_EQ(copy.journal, QStringLiteral("delete"));
    EXPECT_EQ(copy.pages, live.pages);
    EXPECT_EQ(copy.rows, live.rows);
    EXPECT_EQ(QFile(target).size(), live.pages * db().selectValue(QStringLiteral("PRAGMA page_size")).toLongLong());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("-shm")));
}

} // namespace
