#include "runtime/db/Schema.h"

#include "runtime/db/DbValues.h"
#include "runtime/db/LibraryOrder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// The schema files of every library, gathered by the build (src/CMakeLists.txt).
static void initSchemaResource()
{
    Q_INIT_RESOURCE(vq_schema);
}

namespace vq {

namespace {

const QString ResourceRoot = QStringLiteral(":/vq_schema/");

QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Schema resource %s cannot be read", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

// The one order of the libraries, from the build: what a library builds on comes before it.
const QStringList &libraryOrder()
{
    static const QStringList order = {VQ_LIBRARY_FOLDERS};
    return order;
}

} // namespace

QVector<Migration> Schema::load(const QString &root)
{
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_([A-Za-z0-9_]+?)(?:\\.(sqlite|pg))?\\.sql$"));
    QVector<Migration> out;
    for (const QString &lib : libraryOrder()) {
        const QDir dir(QDir(root).filePath(lib));
        QHash<int, qsizetype> byVersion;
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch m = fileName.match(file);
            if (!m.hasMatch())
                qFatal("Schema file %s/%s is not named NNN_name.sql", qPrintable(lib), qPrintable(file));
            const int version = m.captured(1).toInt();
            auto at = byVersion.constFind(version);
            if (at == byVersion.constEnd()) {
                at = byVersion.insert(version, out.size());
                out.append({lib, version, m.captured(2), {}, {}, {}});
            }
            Migration &mig = out[*at];
            if (mig.name != m.captured(2))
                qFatal("Schema files %s/%d: two names for one version", qPrintable(lib), version);
            const QString text = readResource(dir.filePath(file));
            const QString backend = m.captured(3);
            (backend.isEmpty() ? mig.sql : backend == u"sqlite" ? mig.sqlite : mig.pg) = text;
        }
        for (qsizetype i : std::as_const(byVersion)) {
            const Migration &mig = out[i];
            const bool portable = !mig.sql.isEmpty() && mig.sqlite.isEmpty() && mig.pg.isEmpty();
            const bool perBackend = mig.sql.isEmpty() && !mig.sqlite.isEmpty() && !mig.pg.isEmpty();
            if (!portable && !perBackend)
                qFatal("Schema migration %s %d %s needs one portable text or a text for each backend",
                       qPrintable(mig.lib), mig.version, qPrintable(mig.name));
        }
    }
    std::stable_sort(out.begin(), out.end(), Schema::before);
    return out;
}

namespace {

QString replaced(QString s, const QRegularExpression &re, const QString &with)
{
    return s.replace(re, with);
}

} // namespace

QString Migration::text(Dbms dbms) const
{
    if (!sql.isEmpty())
        return sql;
    return dbms == Dbms::PostgreSQL ? pg : sqlite;
}

QString Migration::checksum(Dbms dbms) const
{
    QString t = text(dbms);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QString::fromLatin1(QCryptographicHash::hash(t.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool Schema::before(const Migration &a, const Migration &b)
{
    if (a.makesViews() != b.makesViews())
        return b.makesViews();
    const int ra = libraryRank(a.lib), rb = libraryRank(b.lib);
    if (ra != rb)
        return ra < rb;
    if (a.lib != b.lib)
        return a.lib < b.lib;
    return a.version < b.version;
}

int Schema::libraryRank(const QString &lib)
{
    const QStringList &order = libraryOrder();
    const qsizetype i = order.indexOf(lib);
    return i < 0 ? int(order.size()) : int(i);
}

QVector<Migration> Schema::registered()
{
    static const QVector<Migration> all = [] {
        initSchemaResource();
        return load(ResourceRoot);
    }();
    return all;
}

QString Schema::translate(const QString &sql, Dbms dbms)
{
    using RE = QRegularExpression;
    thread_local const RE charType(QStringLiteral("\\bchar\\s*\\("), RE::CaseInsensitiveOption);
    thread_local const RE defaultNow(QStringLiteral("\\bdefault\\s+getdate\\s*\\(\\s*\\)"), RE::CaseInsensitiveOption);
    thread_local const RE dateTypes(QStringLiteral("\\b(datetime|date)\\b(?!\\s*\\()"), RE::CaseInsensitiveOption);
    thread_local const RE datetimeType(QStringLiteral("\\bdatetime\\b(?!\\s*\\()"), RE::CaseInsensitiveOption);
    thread_local const RE blobType(QStringLiteral("\\bblob\\b"), RE::CaseInsensitiveOption);
    // A column type, not the word of PostgreSQL's own "generated ... as identity".
    thread_local const RE identityType(QStringLiteral("(?<!\\bas\\s)\\bidentity\\b"), RE::CaseInsensitiveOption);
    return mapOutsideQuotes(sql, [dbms](const QString &part) {
        QString s = replaced(part, charType, QStringLiteral("varchar("));
        if (dbms == Dbms::SQLite) {
            // ISO texts compared as the times they name (see the collation on the connection).
            s = replaced(s, dateTypes, QStringLiteral("\\1 collate vq_datetime"));
            s = replaced(s, defaultNow, QStringLiteral("default (getdate())"));
            s = replaced(s, identityType, QStringLiteral("integer primary key autoincrement"));
        } else if (dbms == Dbms::PostgreSQL) {
            // Milliseconds, as date-times travel in QDateTime and as getdate() gives them.
            s = replaced(s, datetimeType, QStringLiteral("timestamp(3)"));
            s = replaced(s, defaultNow, QStringLiteral("default getdate()"));
            s = replaced(s, blobType, QStringLiteral("bytea"));
            s = replaced(s, identityType, QStringLiteral("bigint generated by default as identity primary key"));
        }
        return s;
    });
}

QStringList Schema::split(const QString &sql)
{
    // Mark the separators outside quotes, then cut there.
    const QChar mark(0xE000);
    const QString marked = mapOutsideQuotes(sql, [mark](QString part) { return part.replace(u';', mark); });
    // A trigger's body ends each of its statements with ';' too: its pieces join up to the lone "end".
    static const QRegularExpression comments(QStringLiteral("--[^\n]*"));
    static const QRegularExpression bodied(QStringLiteral("^create\\s+(temp\\s+|temporary\\s+)?trigger\\b.*\\bbegin\\b"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto code = [](const QString &t) { return QString(t).remove(comments).trimmed(); };
    QStringList out;
    QString trigger;
    for (const QString &s : marked.split(mark)) {
        const QString t = s.trimmed();
        if (t.isEmpty())
            continue;
        if (!trigger.isEmpty()) {
            trigger += QStringLiteral(";\n") + t;
            if (code(t).compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
                out << trigger;
                trigger.clear();
            }
        } else if (bodied.match(code(t)).hasMatch()) {
            trigger = t;
        } else if (!code(t).isEmpty()) {
            // Comments alone are no statement: a backend's text may say only why nothing changes there.
            out << t;
        }
    }
    if (!trigger.isEmpty())
        out << trigger;
    return out;
}

namespace {

// lib and version of each applied migration, with its checksum.
using Applied = QHash<QPair<QString, int>, QString>;

int readApplied(Transaction &t, Applied &done)
{
    done.clear();
    auto c = t.open(QStringLiteral("select lib, version, checksum from sys_schema"));
    if (t.SQLCode == -1)
        return -1;
    int rc;
    while ((rc = c->fetch()) == 0)
        done.insert({c->value(0).toString(), c->value(1).toInt()}, c->value(2).toString());
    return rc == 100 ? 0 : -1;
}

// The reason of a failed step as the operator reads it: a full disk by name, else the database's own words.
QString reasonOf(const Transaction &t)
{
    const bool full = t.dbms() == Dbms::SQLite ? (t.SQLDBCode & 0xff) == 13 : t.SQLState == u"53100";
    return full ? QStringLiteral("磁盘已满") : t.SQLErrText;
}

int failWith(Transaction &t, const QString &text)
{
    const long dbcode = t.SQLDBCode;
    const QString state = t.SQLState;
    if (t.inTransaction())
        t.rollback();
    t.SQLCode = -1;
    t.SQLDBCode = dbcode;
    t.SQLState = state;
    t.SQLErrText = text;
    return -1;
}

int fail(Transaction &t, const Migration &m)
{
    return failWith(t, QStringLiteral("数据库结构升级“%1”第 %2 步没有完成：%3").arg(m.lib, QString::number(m.version), reasonOf(t)));
}

} // namespace

int Schema::apply(Transaction &t)
{
    return apply(t, registered());
}

int Schema::apply(Transaction &t, QVector<Migration> migrations)
{
    std::stable_sort(migrations.begin(), migrations.end(), before);
    const bool outer = t.inTransaction();
    Applied done;
    if (readApplied(t, done) != 0) {
        t.execute(QStringLiteral("create table if not exists sys_schema (lib varchar(32) not null, version int not null, "
                                 "name varchar(64), checksum varchar(64), primary key (lib, version))"));
        if (readApplied(t, done) != 0)
            return failWith(t, QStringLiteral("数据库结构记录表 sys_schema 不能建立：%1").arg(reasonOf(t)));
    }
    // A read that opened an implicit transaction ends here, so that each migration is outermost.
    if (!outer && t.inTransaction() && t.commit() != 0)
        return failWith(t, QStringLiteral("数据库结构升级没有完成：%1").arg(reasonOf(t)));
    // The database must have what this program says it has: an edited applied migration is a
    // schema that no database built from the files has, so nothing is applied on top of it.
    for (const Migration &m : std::as_const(migrations)) {
        const auto at = done.constFind({m.lib, m.version});
        if (at != done.constEnd() && *at != m.checksum(t.dbms()))
            return failWith(t, QStringLiteral("数据库结构升级“%1”第 %2 步（%3）在本数据库应用之后被改动过，与本程序不符："
                                              "已应用的步骤必须保持原样，改动只能写成新的步骤")
                                   .arg(m.lib, QString::number(m.version), m.name.isEmpty() ? QStringLiteral("无名") : m.name));
    }
    for (const Migration &m : std::as_const(migrations)) {
        if (done.contains({m.lib, m.version}))
            continue;
        if (t.begin(QStringLiteral("vq_schema")) != 0)
            return fail(t, m);
        // Two workstations starting at once: the second waits here and then finds the work done.
        if (t.dbms() == Dbms::PostgreSQL
            && t.execute(QStringLiteral("lock table sys_schema in share row exclusive mode")) != 0)
            return fail(t, m);
        const QVariant n = t.selectValue(QStringLiteral("select count(*) from sys_schema where lib = ? and version = ?"),
                                         {m.lib, m.version});
        if (t.SQLCode != 0)
            return fail(t, m);
        if (n.toLongLong() == 0) {
            for (const QString &stmt : split(translate(m.text(t.dbms()), t.dbms()))) {
                if (t.execute(stmt) != 0)
                    return fail(t, m);
            }
            if (t.execute(QStringLiteral("insert into sys_schema (lib, version, name, checksum) values (?, ?, ?, ?)"),
                          {m.lib, m.version, m.name, m.checksum(t.dbms())})
                != 0)
                return fail(t, m);
        }
        if (t.commit() != 0)
            return fail(t, m);
    }
    return 0;
}

} // namespace vq
