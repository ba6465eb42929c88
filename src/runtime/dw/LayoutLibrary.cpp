#include "runtime/dw/LayoutLibrary.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Paths.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/dw/DwCreate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace vq::dw {

namespace {

const char *const schema =
    "create table vq_library (format integer not null);"
    "insert into vq_library (format) values (1);"
    "create table vq_entry (name text not null primary key collate nocase, kind text not null, "
    "syntax text not null, comment text not null, modified text not null);";

QString resolved(const QString &path)
{
    const QFileInfo fi(normalizeSeparators(path));
    return workPath(fi.path(), fi.fileName());
}

// One open library file; closes on scope exit.
class Library {
public:
    Library(const QString &path, bool write) : m_path(resolved(path))
    {
        if (!QFileInfo(m_path).isFile()) {
            m_error = QStringLiteral("库文件%1不存在").arg(m_path);
            return;
        }
        const int flags = write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        // Not a database path a connection works on: a layout library file keeps no journal.
        if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = QStringLiteral("库文件%1不能打开：%2").arg(m_path, lastError());
            return;
        }
        sqlite3_busy_timeout(m_db, 5000);
        // A file of another kind (or another program's database) is no library.
        Statement probe(*this, "select format from vq_library");
        const int rc = probe.ok() ? probe.step() : sqlite3_errcode(m_db);
        if ((rc & 0xff) == SQLITE_NOTADB)   // the header itself is gone: no telling what it was
            m_error = QStringLiteral("%1不是数据窗口库文件，或者已损坏：%2").arg(m_path, lastError());
        else if (damaged(rc))
            m_error = damagedText();
        else if (rc != SQLITE_ROW)
            m_error = QStringLiteral("%1不是数据窗口库文件").arg(m_path);
    }
    static bool damaged(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }
    // The file checked whole (its length and every page): a page damaged in the middle is found
    // though the pages read so far are sound. "" when whole.
    QString damage() const
    {
        const QString why = sqliteFileDamage(m_db, QFileInfo(m_path).size());
        return why.isEmpty() ? QString() : damagedText(why);
    }
    QString damagedText(const QString &why) const { return QStringLiteral("库文件%1已损坏：%2").arg(m_path, why); }
    QString damagedText() const { return damagedText(lastError()); }
    ~Library()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_path; }
    sqlite3 *db() const { return m_db; }
    QString lastError() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory"); }
    bool exec(const char *sql)
    {
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    class Statement {
    public:
        Statement(Library &lib, const char *sql)
        {
            if (sqlite3_prepare_v2(lib.db(), sql, -1, &m_st, nullptr) != SQLITE_OK)
                m_st = nullptr;
        }
        ~Statement() { sqlite3_finalize(m_st); }
        bool ok() const { return m_st != nullptr; }
        void bind(int i, const QString &v)
        {
            sqlite3_bind_text16(m_st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
        }
        int step() { return m_st ? sqlite3_step(m_st) : SQLITE_ERROR; }
        QString text(int i) const
        {
            const void *p = sqlite3_column_text16(m_st, i);
            return p ? QString::fromUtf16(static_cast<const char16_t *>(p), sqlite3_column_bytes16(m_st, i) / 2) : QString();
        }

    private:
        sqlite3_stmt *m_st = nullptr;
    };

private:
    QString m_path;
    sqlite3 *m_db = nullptr;
    QString m_error;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

int refused(QString *error, const QString &why)
{
    fail(error, why);
    return -1;
}

bool writable(const QString &path, QString *error)
{
    // The permission bits as well as access(): a read-only library stays read-only for root too.
    const QFileInfo fi(path);
    if (!fi.isWritable() || !(fi.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return fail(error, QStringLiteral("库文件%1是只读的").arg(path));
    return true;
}

bool putEntry(Library &lib, const QString &entry, const QString &syntax, const QString &comment, QString *error)
{
    Library::Statement st(lib, "insert into vq_entry (name, kind, syntax, comment, modified) values (?, 'datawindow', ?, ?, ?) "
                               "on conflict (name) do update set name = excluded.name, syntax = excluded.syntax, "
                               "comment = excluded.comment, modified = excluded.modified");
    if (!st.ok())
        return fail(error, lib.lastError());
    st.bind(1, entry);
    st.bind(2, syntax);
    st.bind(3, comment);
    st.bind(4, clock::now().toString(Qt::ISODate));
    if (st.step() != SQLITE_DONE)
        return fail(error, QStringLiteral("条目%1不能写入%2：%3").arg(entry, lib.path(), lib.lastError()));
    return true;
}

bool checkEntry(const QString &entry, const QString &syntax, QString *error)
{
    if (entry.trimmed().isEmpty() || entry != entry.trimmed())
        return fail(error, QStringLiteral("“%1”不是有效的条目名").arg(entry));
    QString why;
    if (!layoutFromText(syntax, &why))
        return fail(error, QStringLiteral("entry %1: %2").arg(entry, why));
    return true;
}

QString entryValue(const QString &path, const QString &entry, const char *sql, QString *error)
{
    Library lib(path, false);
    if (!lib.ok())
        return fail(error, lib.error()), QString();
    Library::Statement st(lib, sql);
    if (st.ok())
        st.bind(1, entry);
    const int rc = st.ok() ? st.step() : sqlite3_errcode(lib.db());
    if (rc == SQLITE_ROW) {
        if (error)
            error->clear();
        return st.text(0);
    }
    if (rc == SQLITE_DONE)
        fail(error, QStringLiteral("%2中没有条目%1").arg(entry, lib.path()));
    else
        fail(error, Library::damaged(rc) ? lib.damagedText() : lib.lastError());
    return QString();
}

bool createEmpty(const QString &path, QString *error)
{
    sqlite3 *db = nullptr;
    // Not a database path a connection works on: a new, empty layout library file.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK && sqlite3_exec(db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        fail(error, QStringLiteral("库文件%1不能创建：%2").arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

QString libraryExport(const QString &path, const QString &entry, QString *error)
{
    return entryValue(path, entry, "select syntax from vq_entry where name = ? and kind = 'datawindow'", error);
}

QString libraryComment(const QString &path, const QString &entry)
{
    return entryValue(path, entry, "select comment from vq_entry where name = ?", nullptr);
}

QStringList libraryEntries(const QString &path, QString *error)
{
    QStringList names;
    Library lib(path, false);
    if (!lib.ok())
        return fail(error, lib.error()), names;
    Library::Statement st(lib, "select name from vq_entry order by name collate nocase");
    int rc = st.ok() ? SQLITE_ROW : sqlite3_errcode(lib.db());
    while (st.ok() && (rc = st.step()) == SQLITE_ROW)
        names << st.text(0);
    if (rc != SQLITE_DONE) {
        fail(error, Library::damaged(rc) ? lib.damagedText() : lib.lastError());
        return QStringList();
    }
    if (error)
        error->clear();
    return names;
}

bool libraryWhole(const QString &path, QString *error)
{
    Library lib(path, false);
    if (!lib.ok())
        return fail(error, lib.error());
    if (const QString why = lib.damage(); !why.isEmpty())
        return fail(error, why);
    if (error)
        error->clear();
    return true;
}

int libraryImport(const QString &path, const QString &entry, const QString &syntax, const QString &comment, QString *error)
{
    if (!checkEntry(entry, syntax, error))
        return -1;
    Library lib(path, true);
    if (!lib.ok())
        return refused(error, lib.error());
    if (!writable(lib.path(), error))
        return -1;
    if (!lib.exec("begin immediate"))
        return refused(error, QStringLiteral("库文件%1正被使用：%2").arg(lib.path(), lib.lastError()));
    // Nothing is written into a damaged file: it would be damaged further, and told as saved.
    if (const QString why = lib.damage(); !why.isEmpty()) {
        lib.exec("rollback");
        return refused(error, why);
    }
    if (!putEntry(lib, entry, syntax, comment, error) || !lib.exec("commit")) {
        if (error && error->isEmpty())
            *error = lib.lastError();
        lib.exec("rollback");
        return -1;
    }
    if (error)
        error->clear();
    return 1;
}

int libraryCreate(const QString &path, QString *error)
{
    const QString target = resolved(path);
    if (QFileInfo::exists(target))
        return refused(error, QStringLiteral("%1已经存在").arg(target));
    return createEmpty(target, error) ? 1 : -1;
}

int libraryBuild(const QString &path, const QString &folder, QString *error)
{
    const QString target = resolved(path);
    const QDir dir(folder);
    if (!dir.exists())
        return refused(error, QStringLiteral("文件夹%1不存在").arg(folder));
    // Built under a temporary name in the same folder, then renamed over the old file in one step.
    const QString work = target + QStringLiteral(".building");
    QFile::remove(work);
    if (!createEmpty(work, error))
        return -1;
    bool built = false;
    {
        Library lib(work, true);
        built = lib.ok() && lib.exec("begin");
        if (!built)
            fail(error, lib.ok() ? lib.lastError() : lib.error());
        for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.dw")}, QDir::Files, QDir::Name)) {
            if (!built)
                break;
            QFile f(fi.filePath());
            if (!f.open(QIODevice::ReadOnly)) {
                built = fail(error, QStringLiteral("%1不能读取").arg(fi.filePath()));
                break;
            }
            const QString text = QString::fromUtf8(f.readAll());
            built = checkEntry(fi.completeBaseName(), text, error) && putEntry(lib, fi.completeBaseName(), text, QString(), error);
        }
        if (built && !lib.exec("commit"))
            built = fail(error, lib.lastError());
    }
    if (built && std::rename(QFile::encodeName(work).constData(), QFile::encodeName(target).constData()) != 0)
        built = fail(error, QStringLiteral("%1不能替换").arg(target));
    if (!built) {
        QFile::remove(work);
        return -1;
    }
    return 1;
}

} // namespace vq::dw
