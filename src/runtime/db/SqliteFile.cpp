#include "runtime/db/SqliteFile.h"

#include "runtime/db/ConnectionLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace vq {

namespace {

// Taken alone for the look, the move, the open and the write, so that two workstations starting at
// once never take each other's new journal for an old one. Not taken (a folder that cannot be
// written, a lock that stays busy), the open goes on as SQLite's alone.
class Step {
public:
    Step(const QString &database, int busyMs)
    {
        QString why;
        const QDeadlineTimer until(std::max(busyMs, 0));
        ConnectionLock::Outcome got;
        while ((got = m_lock.takeFile(sqliteRecordLockOf(database), ConnectionLock::Mode::Exclusive, why))
                   == ConnectionLock::Outcome::Busy
               && !until.hasExpired())
            QThread::msleep(5);
    }
    bool held() const { return m_lock.held(); }

private:
    ConnectionLock m_lock;
};

QByteArray idText(const std::optional<SqliteFileId> &id)
{
    return id ? QByteArray::number(id->dev) + ' ' + QByteArray::number(id->ino) : QByteArray("0 0");
}

std::optional<SqliteFileId> idOf(const QByteArray &line, const char *key, bool &ok)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || words[0] != key) {
        ok = false;
        return std::nullopt;
    }
    bool a = false, b = false;
    const SqliteFileId id{words[1].toULongLong(&a), words[2].toULongLong(&b)};
    ok = ok && a && b;
    return id == SqliteFileId{} ? std::nullopt : std::optional(id);
}

QByteArray machine() { return QSysInfo::machineHostName().toUtf8(); }

// The record as this machine wrote it; none when it is missing, unreadable or of another machine,
// where its numbers say nothing of the files seen here.
std::optional<SqliteFiles> readRecord(const QString &database)
{
    QFile f(sqliteRecordOf(database));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 4 || lines[0] != "machine " + machine())
        return std::nullopt;
    bool ok = true;
    SqliteFiles r;
    r.file = idOf(lines[1], "file", ok);
    r.wal = idOf(lines[2], "wal", ok);
    r.shm = idOf(lines[3], "shm", ok);
    if (!ok || !r.file)
        return std::nullopt;
    return r;
}

void writeRecord(const QString &database, const SqliteFiles &files)
{
    if (!files.file || sqliteFileAt(database) != files.file)
        return;
    const QByteArray text = "machine " + machine() + "\nfile " + idText(files.file) + "\nwal " + idText(files.wal)
                            + "\nshm " + idText(files.shm) + '\n';
    const QString record = sqliteRecordOf(database), temp = record + QStringLiteral(".new");
    if (QFile same(record); same.open(QIODevice::ReadOnly) && same.read(4096) == text)
        return;
    // Put in place whole: a reader meets the old record or the new one.
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = f.write(text) == text.size() && f.flush();
    f.close();
    if (!written || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(record).constData()) != 0)
        QFile::remove(temp);
}

SqliteFiles filesAt(const QString &database)
{
    return {sqliteFileAt(database), sqliteFileAt(database + QStringLiteral("-wal")),
            sqliteFileAt(database + QStringLiteral("-shm"))};
}

// Journals the record names as those of another file than the one at the path go aside, with
// their partner, under the name the running program gives its own; empty when none did.
QString setAside(const QString &database)
{
    const std::optional<SqliteFiles> record = readRecord(database);
    const SqliteFiles now = filesAt(database);
    if (!record || !now.file || now.file == record->file)
        return QString();
    const bool named = (now.wal && now.wal == record->wal) || (now.shm && now.shm == record->shm);
    if (!named)
        return QString();
    QStringList moved;
    for (const char *suffix : {"-wal", "-shm"})
        if (const QString aside = setJournalAside(database, suffix, record->file->ino); !aside.isEmpty())
            moved << aside;
    if (moved.isEmpty())
        return QString();
    return QStringLiteral("数据库文件“%1”旁的日志文件属于原先在此位置的另一个数据库文件，没有并入“%1”，已移到“%2”")
        .arg(database, moved.join(QStringLiteral("”和“")));
}

} // namespace

std::optional<SqliteFileId> sqliteFileAt(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return SqliteFileId{quint64(st.st_dev), quint64(st.st_ino)};
}

QString setJournalAside(const QString &database, const char *suffix, quint64 oldIno)
{
    const QString name = database + QLatin1String(suffix);
    if (!QFile::exists(name))
        return QString();
    const QString stem = database + QStringLiteral(".replaced-%1").arg(oldIno);
    QString aside = stem + QLatin1String(suffix);
    for (int n = 2; QFile::exists(aside); ++n)
        aside = stem + u'.' + QString::number(n) + QLatin1String(suffix);
    return ::rename(QFile::encodeName(name).constData(), QFile::encodeName(aside).constData()) == 0 ? aside : QString();
}

QString sqliteRecordOf(const QString &database) { return database + QStringLiteral("-files"); }

QString sqliteRecordLockOf(const QString &database) { return database + QStringLiteral("-files-lock"); }

sqlite3 *openSqliteDatabase(const QString &database, int flags, int busyMs, int &rc, QString &why, QString *note)
{
    // A database in memory has no file, and nothing is made beside it.
    std::optional<Step> step;
    if (database != u":memory:")
        step.emplace(database, busyMs);
    const bool held = step && step->held();
    if (held) {
        const QString told = setAside(database);
        if (note)
            *note = told;
    }
    const std::optional<SqliteFileId> opened = sqliteFileAt(database);
    sqlite3 *db = nullptr;
    rc = sqlite3_open_v2(QFile::encodeName(database).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyMs);
    // The first read finds the journals (a file in WAL mode makes them then); a file that cannot be
    // read is the caller's to tell, and no record names it.
    if (held && sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK) {
        SqliteFiles files = filesAt(database);
        if (files.file == opened)
            writeRecord(database, files);
    }
    return db;
}

void recordSqliteFiles(const QString &database, const SqliteFiles &files, int busyMs)
{
    const Step step(database, busyMs);
    if (step.held())
        writeRecord(database, files);
}

} // namespace vq
