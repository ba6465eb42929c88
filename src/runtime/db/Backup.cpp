#include "runtime/db/Backup.h"

#include "runtime/db/Backend.h"
#include "runtime/db/ConnectionLock.h"
#include "runtime/db/SqliteFile.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/SqliteBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif
#include <system_error>

namespace vq {

namespace {

bool isSqlite(const Transaction &t) { return t.dbms() == Dbms::SQLite; }

int busyTimeout(const ConnectSettings &s)
{
    bool ok = false;
    const int ms = parseDbParm(s.DBParm).value(QStringLiteral("busy_timeout")).toInt(&ok);
    return ok ? ms : 5000;
}

// Replaces `target` with `done` in one step: the target is either the old file or the new one,
// the new one on disk before its name is.
bool putInPlace(const QString &done, const QString &target, QString &why)
{
    QFile written(done);
    if (!written.open(QIODevice::ReadWrite)) {
        why = written.errorString();
        return false;
    }
#ifdef Q_OS_WIN
    const bool synced = _commit(written.handle()) == 0;
#else
    const bool synced = ::fsync(written.handle()) == 0;
#endif
    written.close();
    if (!synced) {
        why = QStringLiteral("副本未能写入磁盘");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(done.toStdU16String()), std::filesystem::path(target.toStdU16String()), ec);
    if (ec)
        why = QString::fromStdString(ec.message());
    return !ec;
}

QString sqliteError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// Copies database `from` into `to` with the online backup API: all pages in one step, so the
// copy is of one moment and the destination takes it in one transaction or not at all.
bool copyPages(sqlite3 *from, sqlite3 *to, QString &why)
{
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) {
        why = sqliteError(to);
        return false;
    }
    const int step = sqlite3_backup_step(b, -1);
    const int end = sqlite3_backup_finish(b);
    if (step != SQLITE_DONE || end != SQLITE_OK) {
        why = QStringLiteral("%1 (%2)").arg(sqliteError(to), QString::fromUtf8(sqlite3_errstr(step == SQLITE_DONE ? end : step)));
        return false;
    }
    return true;
}

// The file layer of a backup's copy: SQLite writes it one page at a time, which on its own costs
// the copy more than the disk does; here runs of consecutive writes reach the file in large
// pieces. Anything that reads, sizes, syncs or truncates the file first writes out what is held;
// a failed write-out fails every later call, so SQLite cannot miss it.
namespace bulk {

// Large enough for the file system to take the copy in large pieces, and below the 128 KiB the
// default file layer writes in one call.
constexpr int Capacity = 64 * 1024;

struct File {
    sqlite3_file base;
    sqlite3_file *real;
    char *held;
    sqlite3_int64 start;
    int used;
    int failed;
};
static_assert(sizeof(File) % 8 == 0);

sqlite3_vfs *realVfs(sqlite3_vfs *v) { return static_cast<sqlite3_vfs *>(v->pAppData); }
File *of(sqlite3_file *f) { return reinterpret_cast<File *>(f); }

int flush(File *f)
{
    if (f->used > 0 && f->failed == SQLITE_OK)
        f->failed = f->real->pMethods->xWrite(f->real, f->held, f->used, f->start);
    f->used = 0;
    return f->failed;
}

int xClose(sqlite3_file *p)
{
    File *f = of(p);
    const int rc = flush(f);
    const int closed = f->real->pMethods->xClose(f->real);
    sqlite3_free(f->held);
    f->held = nullptr;
    return rc != SQLITE_OK ? rc : closed;
}

int xRead(sqlite3_file *p, void *out, int n, sqlite3_int64 at)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xRead(f->real, out, n, at);
}

int xWrite(sqlite3_file *p, const void *in, int n, sqlite3_int64 at)
{
    File *f = of(p);
    if (f->failed != SQLITE_OK)
        return f->failed;
    if (f->used > 0 && at == f->start + f->used && f->used + n <= Capacity) {
        std::memcpy(f->held + f->used, in, size_t(n));
        f->used += n;
        return SQLITE_OK;
    }
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    if (n >= Capacity / 2)
        return f->real->pMethods->xWrite(f->real, in, n, at);
    if (!f->held && !(f->held = static_cast<char *>(sqlite3_malloc(Capacity))))
        return f->real->pMethods->xWrite(f->real, in, n, at);
    std::memcpy(f->held, in, size_t(n));
    f->start = at;
    f->used = n;
    return SQLITE_OK;
}

int xTruncate(sqlite3_file *p, sqlite3_int64 size)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xTruncate(f->real, size);
}

int xSync(sqlite3_file *p, int flags)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xSync(f->real, flags);
}

int xFileSize(sqlite3_file *p, sqlite3_int64 *size)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xFileSize(f->real, size);
}

int xLock(sqlite3_file *p, int l) { return of(p)->real->pMethods->xLock(of(p)->real, l); }
int xUnlock(sqlite3_file *p, int l)
{
    File *f = of(p);
    const int rc = flush(f);
    const int unlocked = f->real->pMethods->xUnlock(f->real, l);
    return rc != SQLITE_OK ? rc : unlocked;
}
int xCheckReservedLock(sqlite3_file *p, int *out) { return of(p)->real->pMethods->xCheckReservedLock(of(p)->real, out); }
int xFileControl(sqlite3_file *p, int op, void *arg)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xFileControl(f->real, op, arg);
}
int xSectorSize(sqlite3_file *p) { return of(p)->real->pMethods->xSectorSize(of(p)->real); }
int xDeviceCharacteristics(sqlite3_file *p) { return of(p)->real->pMethods->xDeviceCharacteristics(of(p)->real); }
int xShmMap(sqlite3_file *p, int pg, int sz, int extend, void volatile **out)
{
    return of(p)->real->pMethods->xShmMap(of(p)->real, pg, sz, extend, out);
}
int xShmLock(sqlite3_file *p, int offset, int n, int flags) { return of(p)->real->pMethods->xShmLock(of(p)->real, offset, n, flags); }
void xShmBarrier(sqlite3_file *p) { of(p)->real->pMethods->xShmBarrier(of(p)->real); }
int xShmUnmap(sqlite3_file *p, int del) { return of(p)->real->pMethods->xShmUnmap(of(p)->real, del); }
int xFetch(sqlite3_file *p, sqlite3_int64 at, int n, void **out)
{
    File *f = of(p);
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->real->pMethods->xFetch(f->real, at, n, out);
}
int xUnfetch(sqlite3_file *p, sqlite3_int64 at, void *page) { return of(p)->real->pMethods->xUnfetch(of(p)->real, at, page); }

// One table per version of the methods below it, so SQLite never calls one the real file lacks.
const sqlite3_io_methods *methods(int version)
{
    static const auto tables = [] {
        std::array<sqlite3_io_methods, 4> t{};
        for (int v = 1; v <= 3; ++v)
            t[size_t(v)] = {v,        xClose,       xRead,         xWrite,      xTruncate,  xSync,       xFileSize,
                            xLock,    xUnlock,      xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                            xShmMap,  xShmLock,     xShmBarrier,   xShmUnmap,   xFetch,     xUnfetch};
        return t;
    }();
    return &tables[size_t(std::clamp(version, 1, 3))];
}

int xOpen(sqlite3_vfs *v, const char *name, sqlite3_file *p, int flags, int *outFlags)
{
    File *f = of(p);
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->held = nullptr;
    f->start = 0;
    f->used = 0;
    f->failed = SQLITE_OK;
    const int rc = realVfs(v)->xOpen(realVfs(v), name, f->real, flags, outFlags);
    f->base.pMethods = f->real->pMethods ? methods(f->real->pMethods->iVersion) : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs *v, const char *name, int syncDir) { return realVfs(v)->xDelete(realVfs(v), name, syncDir); }
int xAccess(sqlite3_vfs *v, const char *name, int flags, int *out) { return realVfs(v)->xAccess(realVfs(v), name, flags, out); }
int xFullPathname(sqlite3_vfs *v, const char *name, int n, char *out) { return realVfs(v)->xFullPathname(realVfs(v), name, n, out); }
void *xDlOpen(sqlite3_vfs *v, const char *name) { return realVfs(v)->xDlOpen(realVfs(v), name); }
void xDlError(sqlite3_vfs *v, int n, char *out) { realVfs(v)->xDlError(realVfs(v), n, out); }
void (*xDlSym(sqlite3_vfs *v, void *lib, const char *sym))(void) { return realVfs(v)->xDlSym(realVfs(v), lib, sym); }
void xDlClose(sqlite3_vfs *v, void *lib) { realVfs(v)->xDlClose(realVfs(v), lib); }
int xRandomness(sqlite3_vfs *v, int n, char *out) { return realVfs(v)->xRandomness(realVfs(v), n, out); }
int xSleep(sqlite3_vfs *v, int us) { return realVfs(v)->xSleep(realVfs(v), us); }
int xCurrentTime(sqlite3_vfs *v, double *out) { return realVfs(v)->xCurrentTime(realVfs(v), out); }
int xGetLastError(sqlite3_vfs *v, int n, char *out) { return realVfs(v)->xGetLastError(realVfs(v), n, out); }
int xCurrentTimeInt64(sqlite3_vfs *v, sqlite3_int64 *out)
{
    sqlite3_vfs *r = realVfs(v);
    if (r->iVersion >= 2 && r->xCurrentTimeInt64)
        return r->xCurrentTimeInt64(r, out);
    double day = 0;
    const int rc = r->xCurrentTime(r, &day);
    *out = sqlite3_int64(day * 86400000.0);
    return rc;
}

// The name of this layer, registered over the default one on first use; null when that fails.
const char *name()
{
    static const char *registered = [] () -> const char * {
        sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
        if (!real)
            return nullptr;
        static sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = int(sizeof(File)) + real->szOsFile;
        v.mxPathname = real->mxPathname;
        v.zName = "vq-backup-copy";
        v.pAppData = real;
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        v.xGetLastError = xGetLastError;
        v.xCurrentTimeInt64 = xCurrentTimeInt64;
        return sqlite3_vfs_register(&v, 0) == SQLITE_OK ? v.zName : nullptr;
    }();
    return registered;
}

} // namespace bulk

sqlite3 *openFile(const QString &path, int flags, int busyMs, QString &why, const char *vfs = nullptr)
{
    sqlite3 *db = nullptr;
    // Not a database path a connection works on: backup files and their pieces (the live file is opened by openSqliteDatabase).
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, vfs) != SQLITE_OK) {
        why = sqliteError(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyMs);
    return db;
}

// The live database, opened as every connection of the program opens it.
sqlite3 *openLive(const QString &path, int flags, int busyMs, QString &why)
{
    int rc = SQLITE_OK;
    return openSqliteDatabase(path, flags | SQLITE_OPEN_NOMUTEX, busyMs, rc, why, nullptr);
}

QString findTool(const QString &tool)
{
    QString found = QStandardPaths::findExecutable(tool);
    if (!found.isEmpty())
        return found;
    // Debian keeps the client tools of each version apart; the newest serves every older server.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    const QStringList dirs = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        found = QStandardPaths::findExecutable(tool, {versions.filePath(*it + QStringLiteral("/bin"))});
        if (!found.isEmpty())
            return found;
    }
    return tool;
}

// The environment variables libpq reads for the connection keywords it is given.
const QHash<QByteArray, QString> &envNames()
{
    static const QHash<QByteArray, QString> names = {
        {"host", QStringLiteral("PGHOST")},
        {"hostaddr", QStringLiteral("PGHOSTADDR")},
        {"port", QStringLiteral("PGPORT")},
        {"dbname", QStringLiteral("PGDATABASE")},
        {"user", QStringLiteral("PGUSER")},
        {"options", QStringLiteral("PGOPTIONS")},
        {"client_encoding", QStringLiteral("PGCLIENTENCODING")},
        {"application_name", QStringLiteral("PGAPPNAME")},
        {"connect_timeout", QStringLiteral("PGCONNECT_TIMEOUT")},
        {"sslmode", QStringLiteral("PGSSLMODE")},
        {"sslcert", QStringLiteral("PGSSLCERT")},
        {"sslkey", QStringLiteral("PGSSLKEY")},
        {"sslrootcert", QStringLiteral("PGSSLROOTCERT")},
        {"sslcrl", QStringLiteral("PGSSLCRL")},
        {"gssencmode", QStringLiteral("PGGSSENCMODE")},
        {"target_session_attrs", QStringLiteral("PGTARGETSESSIONATTRS")},
    };
    return names;
}

// A PostgreSQL tool run to its end; false with `why` when it could not start or did not succeed.
bool runTool(const ToolCommand &c, QString &why, QByteArray *output = nullptr)
{
    QProcess p;
    p.setProgram(c.program);
    p.setArguments(c.arguments);
    p.setProcessEnvironment(c.environment);
    p.setStandardInputFile(QProcess::nullDevice());
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // The tool ends with the program: one killed mid-backup leaves no dump running on, filling its file.
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
#endif
    p.start();
    if (!p.waitForStarted(-1)) {
        why = QStringLiteral("%1: %2").arg(c.program, p.errorString());
        return false;
    }
    QByteArray out, err;
    while (!p.waitForFinished(100)) {
        if (output)
            out += p.readAllStandardOutput();
        err += p.readAllStandardError();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    if (output)
        out += p.readAllStandardOutput();
    err += p.readAllStandardError();
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("%1: %2").arg(QFileInfo(c.program).fileName(), QString::fromUtf8(err).trimmed());
        return false;
    }
    return true;
}

// The password file a tool reads, private to this user, gone with the object.
class PassFile {
public:
    explicit PassFile(const QString &password)
    {
        if (password.isEmpty())
            return;
        m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/vq-pgpass-XXXXXX"));
        if (m_file.open()) {
            m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            m_file.write(passFileText(password));
            m_file.close();
        }
    }
    QString path() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

ToolCommand tool(const Transaction &t, const QString &name, const QStringList &args, const PassFile &pass)
{
    return pgToolCommand(t.settings, t.resolvedDatabase(), name, args, pass.path());
}

// The migrations a backup records, as "lib/version" -> checksum.
using Recorded = QHash<QString, QString>;

QString key(const QString &lib, int version) { return lib + u'/' + QString::number(version); }

RestoreOutcome checkMigrations(const Recorded &recorded, const QVector<Migration> &known, Dbms dbms)
{
    if (recorded.isEmpty())
        return {RestoreResult::NotABackup, QStringLiteral("其中没有数据库结构的版本记录")};
    QHash<QString, QString> ours;
    for (const Migration &m : known)
        ours.insert(key(m.lib, m.version), m.checksum(dbms));
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
        const auto own = ours.constFind(it.key());
        if (own == ours.constEnd() || *own != it.value())
            return {RestoreResult::UnknownMigration, it.key()};
    }
    return {RestoreResult::Done, QString()};
}

bool readRecorded(sqlite3 *db, Recorded &out, QString &why)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select lib, version, checksum from sys_schema", -1, &st, nullptr) != SQLITE_OK) {
        why = sqliteError(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.insert(key(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), sqlite3_column_int(st, 1)),
                   QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
    if (rc != SQLITE_DONE)
        why = sqliteError(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The text form of COPY: backslash escapes, \N for null.
QString copyField(const QByteArray &f)
{
    QByteArray out;
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] != '\\' || i + 1 == f.size()) {
            out += f[i];
            continue;
        }
        const char c = f[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return QString::fromUtf8(out);
}

// sys_schema's rows out of pg_restore's script of that table's data.
bool parseRecorded(const QByteArray &script, Recorded &out)
{
    const QList<QByteArray> lines = script.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        if (!l.startsWith("COPY public.sys_schema (") || !l.endsWith(" FROM stdin;"))
            continue;
        const QByteArray cols = l.mid(l.indexOf('(') + 1, l.lastIndexOf(')') - l.indexOf('(') - 1);
        QList<QByteArray> names = cols.split(',');
        for (QByteArray &n : names)
            n = n.trimmed();
        const qsizetype lib = names.indexOf("lib"), version = names.indexOf("version"), checksum = names.indexOf("checksum");
        if (lib < 0 || version < 0 || checksum < 0)
            return false;
        for (++i; i < lines.size() && lines[i] != "\\."; ++i) {
            const QList<QByteArray> f = lines[i].split('\t');
            if (f.size() != names.size())
                return false;
            out.insert(key(copyField(f[lib]), copyField(f[version]).toInt()), copyField(f[checksum]));
        }
        return true;
    }
    return false;
}

bool copyToNewFile(sqlite3 *from, const QString &temp, QString &why);

BackupOutcome backupSqlite(Transaction &t, const QString &temp)
{
    QString why;
    sqlite3 *from = openLive(t.resolvedDatabase(), SQLITE_OPEN_READONLY, busyTimeout(t.settings), why);
    if (!from)
        return {BackupResult::Failed, why};
    const bool ok = copyToNewFile(from, temp, why);
    sqlite3_close(from);
    return {ok ? BackupResult::Done : BackupResult::Failed, why};
}

// The pages of `from` as a database file of their own at `temp`, which nothing else uses yet.
bool copyToNewFile(sqlite3 *from, const QString &temp, QString &why)
{
    sqlite3 *to = openFile(temp, SQLITE_OPEN_READWRITE, 0, why, bulk::name());
    // A temporary file that only counts once renamed (and synced then): no journal of its own and
    // no syncing while it is written.
    if (to)
        sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    bool ok = to && copyPages(from, to, why);
    // The copy is one file on its own: no write-ahead log beside it.
    if (ok && sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqliteError(to);
        ok = false;
    }
    if (to && sqlite3_close(to) != SQLITE_OK && ok) {
        why = sqliteError(to);
        ok = false;
    }
    return ok;
}

BackupOutcome backupPg(Transaction &t, const QString &temp)
{
    const PassFile pass(t.settings.LogPass);
    QString why;
    const bool ok = runTool(tool(t, QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + temp}, pass), why);
    return {ok ? BackupResult::Done : BackupResult::Failed, why};
}

RestoreOutcome restoreSqlite(Transaction &t, const QString &source, const QVector<Migration> &known)
{
    QString why;
    // Read as it lies, whatever its journal mode: nothing is made beside a backup file.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    uri.setQuery(QStringLiteral("immutable=1"));
    {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
            return {RestoreResult::NotABackup, QStringLiteral("文件开头不是 SQLite 数据库")};
    }
    sqlite3 *from = openFile(uri.toString(QUrl::FullyEncoded), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, 0, why);
    if (!from)
        return {RestoreResult::NotABackup, why};
    // The check reads the indexes over date columns through the program's collation.
    if (SqliteBackend::registerFunctions(from) != SQLITE_OK) {
        why = sqliteError(from);
        sqlite3_close(from);
        return {RestoreResult::Failed, why};
    }
    if (const QString damage = sqliteFileDamage(from, QFileInfo(source).size()); !damage.isEmpty()) {
        sqlite3_close(from);
        return {RestoreResult::Damaged, damage};
    }
    Recorded recorded;
    if (!readRecorded(from, recorded, why)) {
        sqlite3_close(from);
        return {RestoreResult::NotABackup, why};
    }
    RestoreOutcome check = checkMigrations(recorded, known, Dbms::SQLite);
    if (check.result != RestoreResult::Done) {
        sqlite3_close(from);
        return check;
    }
    const QString live = t.resolvedDatabase();
    if (t.isConnected())
        t.rollback();
    t.disconnect();
    // Every connection holds the lock shared: taken alone, nobody else is on the database.
    ConnectionLock alone;
    switch (alone.take(live, ConnectionLock::Mode::Exclusive, why)) {
    case ConnectionLock::Outcome::Taken:
        break;
    case ConnectionLock::Outcome::Busy:
        sqlite3_close(from);
        return {RestoreResult::OthersConnected, QStringLiteral("另有连接正在使用%1").arg(ConnectionLock::fileOf(live))};
    case ConnectionLock::Outcome::Unavailable:
        sqlite3_close(from);
        return {RestoreResult::Failed, why};
    }
    // No wait: a lock held elsewhere means another workstation is at work on the database.
    sqlite3 *to = openLive(live, SQLITE_OPEN_READWRITE, 0, why);
    RestoreOutcome out{RestoreResult::Done, QString()};
    int code = SQLITE_OK;
    if (!to) {
        out = {RestoreResult::Failed, why};
    } else if (!copyPages(from, to, why)) {
        code = sqlite3_errcode(to) & 0xff;
        out = {code == SQLITE_BUSY || code == SQLITE_LOCKED || why.contains(QLatin1String("locked"))
                   ? RestoreResult::OthersConnected
                   : RestoreResult::Failed,
               why};
    }
    sqlite3_close(to);
    // A live file that SQLite cannot read as a database takes no copy page by page: the backup is
    // written beside it and put in its place, the damaged file's journals removed first.
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        const QFileInfo info(live);
        QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        if (!temp.open()) {
            out = {RestoreResult::Failed, temp.errorString()};
        } else {
            temp.close();
            bool ok = copyToNewFile(from, temp.fileName(), why);
            if (ok) {
                QFile::remove(live + QStringLiteral("-wal"));
                QFile::remove(live + QStringLiteral("-shm"));
                ok = putInPlace(temp.fileName(), live, why);
            }
            temp.setAutoRemove(!ok);
            out = ok ? RestoreOutcome{RestoreResult::Done, QString()} : RestoreOutcome{RestoreResult::Failed, why};
        }
    }
    sqlite3_close(from);
    return out;
}

RestoreOutcome restorePg(Transaction &t, const QString &source, const QVector<Migration> &known)
{
    const PassFile pass(t.settings.LogPass);
    QString why;
    QByteArray listing;
    if (!runTool(tool(t, QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--file=-"), source}, pass), why, &listing))
        return {RestoreResult::NotABackup, why};
    QByteArray data;
    Recorded recorded;
    if (!runTool(tool(t, QStringLiteral("pg_restore"),
                      {QStringLiteral("--data-only"), QStringLiteral("--schema=public"), QStringLiteral("--table=sys_schema"),
                       QStringLiteral("--file=-"), source},
                      pass),
                 why, &data)
        || !parseRecorded(data, recorded))
        return {RestoreResult::NotABackup, why.isEmpty() ? QStringLiteral("备份中没有 sys_schema") : why};
    RestoreOutcome check = checkMigrations(recorded, known, Dbms::PostgreSQL);
    if (check.result != RestoreResult::Done)
        return check;

    t.rollback();
    const QVariant others = t.selectValue(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                                         "and pid <> pg_backend_pid() and backend_type = 'client backend'"));
    if (t.SQLCode != 0)
        return {RestoreResult::Failed, t.SQLErrText};
    if (others.toLongLong() > 0)
        return {RestoreResult::OthersConnected, QString::number(others.toLongLong())};

    // The archive as a script, run by psql in one transaction after the old schema is dropped, so
    // tables of later migrations go too and a failure leaves the database as it was.
    QTemporaryDir work;
    if (!work.isValid())
        return {RestoreResult::Failed, work.errorString()};
    const QString script = work.filePath(QStringLiteral("restore.sql"));
    if (!runTool(tool(t, QStringLiteral("pg_restore"),
                      {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file=") + script, source}, pass),
                 why))
        return {RestoreResult::NotABackup, why};
    t.disconnect();
    if (!runTool(tool(t, QStringLiteral("psql"),
                      {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                       QStringLiteral("--single-transaction"), QStringLiteral("--command=DROP SCHEMA public CASCADE"),
                       QStringLiteral("--command=CREATE SCHEMA public"), QStringLiteral("--file=") + script},
                      pass),
                 why))
        return {RestoreResult::Failed, why};
    return {RestoreResult::Done, QString()};
}

} // namespace

QByteArray passFileText(const QString &password)
{
    QString escaped;
    for (const QChar c : password) {
        if (c == u'\\' || c == u':')
            escaped += u'\\';
        escaped += c;
    }
    return QByteArrayLiteral("*:*:*:*:") + escaped.toUtf8() + '\n';
}

ToolCommand pgToolCommand(const ConnectSettings &s, const QString &database, const QString &toolName,
                          const QStringList &arguments, const QString &passFile)
{
    ToolCommand c;
    c.program = findTool(toolName);
    // Never a prompt: the tool runs with no terminal of its own.
    c.arguments = QStringList{QStringLiteral("--no-password")} + arguments;
    c.environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : envNames())
        c.environment.remove(name);
    c.environment.remove(QStringLiteral("PGPASSWORD"));
    c.environment.remove(QStringLiteral("PGSERVICE"));
    for (const auto &[k, v] : pgConnectionKeys(s, database)) {
        if (k == "password")
            continue;
        const auto name = envNames().constFind(k);
        if (name != envNames().constEnd())
            c.environment.insert(*name, QString::fromUtf8(v));
    }
    if (!s.LogPass.isEmpty() && !passFile.isEmpty())
        c.environment.insert(QStringLiteral("PGPASSFILE"), passFile);
    return c;
}

namespace {

// A backup is written beside its target under a hidden name, ".<target>.XXXXXX", and put in place
// at its end. A lock beside the piece, taken before it is made, says that it is being written: a
// later backup (here, or on another workstation sharing the folder) removes only a piece whose lock
// its owner left behind when it ended unfinished.
QString piecePrefix(const QFileInfo &target) { return u'.' + target.fileName() + u'.'; }

QString lockOf(const QString &piece) { return piece + QStringLiteral(".lock"); }

void removeLeftPieces(const QFileInfo &target)
{
    const QDir dir(target.absolutePath());
    const QString pattern = piecePrefix(target) + QStringLiteral("??????");
    QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Hidden);
    // A backup ended between putting its piece in place and unlocking leaves the lock alone.
    for (QString lock : dir.entryList({lockOf(pattern)}, QDir::Files | QDir::Hidden)) {
        lock.chop(lockOf(QString()).size());
        if (!names.contains(lock))
            names << lock;
    }
    for (const QString &name : std::as_const(names)) {
        const QString piece = dir.filePath(name);
        // No lock: nothing says whose it is.
        if (!QFileInfo::exists(lockOf(piece)))
            continue;
        QLockFile lock(lockOf(piece));
        // Stale only when its process is gone from this machine: a long backup is never taken for one.
        // A lock that names no process (empty or unreadable) is stale once older than its writing
        // could ever take.
        qint64 pid = 0;
        QString host, app;
        lock.setStaleLockTime(lock.getLockInfo(&pid, &host, &app) ? 0 : 60000);
        if (lock.tryLock(0)) {
            // With the journals SQLite may have made beside it.
            for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(piece + QLatin1String(suffix));
            lock.unlock();
        }
    }
}

// The piece this backup writes, with its lock held; empty with `why` when none can be made.
QString newPiece(const QFileInfo &target, std::unique_ptr<QLockFile> &lock, QString &why)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target.absolutePath() + u'/' + piecePrefix(target);
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        if (QFileInfo::exists(name) || QFileInfo::exists(lockOf(name)))
            continue;
        auto held = std::make_unique<QLockFile>(lockOf(name));
        held->setStaleLockTime(0);
        if (!held->tryLock(0)) {
            if (held->error() == QLockFile::LockFailedError)
                continue;   // another backup took the name first
            break;
        }
        QFile piece(name);
        if (!piece.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            why = piece.errorString();
            return QString();
        }
        piece.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        lock = std::move(held);
        return name;
    }
    why = QStringLiteral("无法在文件夹“%1”中建立文件").arg(QDir::toNativeSeparators(target.absolutePath()));
    return QString();
}

} // namespace

BackupOutcome backupDatabase(Transaction &t, const QString &target)
{
    if (!t.isConnected())
        return {BackupResult::Failed, notConnectedText()};
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || info.isDir())
        return {BackupResult::NoTarget, QStringLiteral("“%1”不是文件").arg(target)};
    // Another database put at the path is met as a statement meets it: told, the old journals set
    // aside, and nothing is copied.
    if (isSqlite(t) && t.backend() && t.backend()->linkReplaced() && !t.restoreLink())
        return {BackupResult::Failed, t.SQLErrText};
    removeLeftPieces(info);
    std::unique_ptr<QLockFile> lock;
    QString why;
    const QString piece = newPiece(info, lock, why);
    if (piece.isEmpty())
        return {BackupResult::NoTarget, why};
    BackupOutcome out = isSqlite(t) ? backupSqlite(t, piece) : backupPg(t, piece);
    if (out.result == BackupResult::Done && !putInPlace(piece, info.absoluteFilePath(), why))
        out = {BackupResult::Failed, why};
    if (out.result != BackupResult::Done)
        QFile::remove(piece);
    lock->unlock();
    return out;
}

RestoreOutcome restoreDatabase(Transaction &t, const QString &source)
{
    return restoreDatabase(t, source, Schema::registered());
}

RestoreOutcome restoreDatabase(Transaction &t, const QString &source, const QVector<Migration> &known)
{
    const bool sqlite = dbmsFromName(t.settings.DBMS) == Dbms::SQLite;
    // A connection the server ended while it sat idle counts as live until a statement meets it:
    // a cheap one does, so that it is not the restore's own.
    if (!sqlite && t.isConnected() && !t.inTransaction())
        if (Backend *b = t.backend(); b && !b->control(QStringLiteral("select 1")).ok())
            t.disconnect();
    // A connection left down (the server was away, or a restore lost it) is made again once with
    // its settings before anything is checked; when that fails the server cannot be reached.
    if (!sqlite && !t.isConnected() && t.connect() != 0)
        return {RestoreResult::Unreachable, t.SQLErrText};
    if (!QFileInfo(source).isFile())
        return {RestoreResult::NoFile, QStringLiteral("文件不存在")};
    RestoreOutcome out = sqlite ? restoreSqlite(t, source, known) : restorePg(t, source, known);
    if (!t.isConnected() || out.result == RestoreResult::Done) {
        t.disconnect();
        if (t.connect() != 0) {
            // A restore that failed with the link, and cannot have it again, failed for the server.
            if (out.result == RestoreResult::Done)
                out = {RestoreResult::Failed, t.SQLErrText};
            else if (out.result == RestoreResult::Failed && !sqlite)
                out = {RestoreResult::Unreachable, out.detail + QStringLiteral("; ") + t.SQLErrText};
        }
    }
    return out;
}

QString restoreReason(RestoreResult r)
{
    switch (r) {
    case RestoreResult::Done:
        return QString();
    case RestoreResult::NoFile:
        return QStringLiteral("文件不存在");
    case RestoreResult::NotABackup:
        return QStringLiteral("不是本系统的备份文件");
    case RestoreResult::Damaged:
        return QStringLiteral("备份文件已损坏（被截断或有损坏的数据页）");
    case RestoreResult::UnknownMigration:
        return QStringLiteral("备份文件来自更新版本的程序");
    case RestoreResult::OthersConnected:
        return QStringLiteral("还有其他工作站连接着数据库");
    case RestoreResult::Unreachable:
        return QStringLiteral("无法连接到数据库，请检查数据库服务器是否已启动");
    case RestoreResult::Failed:
        break;
    }
    return QStringLiteral("恢复时出错，数据库未改变，详细原因已记入系统出错日志");
}

} // namespace vq
