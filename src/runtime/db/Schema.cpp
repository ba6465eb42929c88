#include "runtime/db/Schema.h"

#include "runtime/db/DbValues.h"
#include "runtime/db/LibraryOrder.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vq {

namespace {

struct Registry {
    QMutex lock;
    QVector<Migration> list;
};

Registry &registry()
{
    static Registry r;
    return r;
}

bool before(const Migration &a, const Migration &b)
{
    const int ra = Schema::libraryRank(a.lib), rb = Schema::libraryRank(b.lib);
    if (ra != rb)
        return ra < rb;
    if (a.lib != b.lib)
        return a.lib < b.lib;
    return a.version < b.version;
}

QString replaced(QString s, const QRegularExpression &re, const QString &with)
{
    return s.replace(re, with);
}

} // namespace

int Schema::libraryRank(const QString &lib)
{
    // The one order of the libraries: what a library builds on comes before it.
    static const QStringList order = {VQ_LIBRARY_FOLDERS};
    const qsizetype i = order.indexOf(lib);
    return i < 0 ? int(order.size()) : int(i);
}

void Schema::add(const Migration &m)
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    for (const Migration &old : std::as_const(r.list)) {
        if (old.lib == m.lib && old.version == m.version) {
            if (old.sql != m.sql)
                qFatal("Migration %s %d is registered twice with different texts", qPrintable(m.lib), m.version);
            return;
        }
    }
    r.list.append(m);
}

QVector<Migration> Schema::registered()
{
    Registry &r = registry();
    QMutexLocker guard(&r.lock);
    QVector<Migration> list = r.list;
    std::stable_sort(list.begin(), list.end(), before);
    return list;
}

QString Schema::translate(const QString &sql, Dbms dbms)
{
    using RE = QRegularExpression;
    thread_local const RE charType(QStringLiteral("\\bchar\\s*\\("), RE::CaseInsensitiveOption);
    thread_local const RE defaultNow(QStringLiteral("\\bdefault\\s+getdate\\s*\\(\\s*\\)"), RE::CaseInsensitiveOption);
    thread_local const RE dateTypes(QStringLiteral("\\b(datetime|date)\\b(?!\\s*\\()"), RE::CaseInsensitiveOption);
    thread_local const RE datetimeType(QStringLiteral("\\bdatetime\\b(?!\\s*\\()"), RE::CaseInsensitiveOption);
    thread_local const RE blobType(QStringLiteral("\\bblob\\b"), RE::CaseInsensitiveOption);
    return mapOutsideQuotes(sql, [dbms](const QString &part) {
        QString s = replaced(part, charType, QStringLiteral("varchar("));
        if (dbms == Dbms::SQLite) {
            // ISO texts compared as the times they name (see the collation on the connection).
            s = replaced(s, dateTypes, QStringLiteral("\\1 collate vq_datetime"));
            s = replaced(s, defaultNow, QStringLiteral("default (getdate())"));
        } else if (dbms == Dbms::PostgreSQL) {
            // Milliseconds, as date-times travel in QDateTime and as getdate() gives them.
            s = replaced(s, datetimeType, QStringLiteral("timestamp(3)"));
            s = replaced(s, defaultNow, QStringLiteral("default localtimestamp(3)"));
            s = replaced(s, blobType, QStringLiteral("bytea"));
        }
        return s;
    });
}

QStringList Schema::split(const QString &sql)
{
    // Mark the separators outside quotes, then cut there.
    const QChar mark(0xE000);
    const QString marked = mapOutsideQuotes(sql, [mark](QString part) { return part.replace(u';', mark); });
    QStringList out;
    for (const QString &s : marked.split(mark)) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

namespace {

int readApplied(Transaction &t, QSet<QPair<QString, int>> &done)
{
    done.clear();
    auto c = t.open(QStringLiteral("select lib, version from sys_schema"));
    if (t.SQLCode == -1)
        return -1;
    int rc;
    while ((rc = c->fetch()) == 0)
        done.insert({c->value(0).toString(), c->value(1).toInt()});
    return rc == 100 ? 0 : -1;
}

int fail(Transaction &t, const Migration &m, const QString &what)
{
    const long dbcode = t.SQLDBCode;
    const QString state = t.SQLState;
    const QString text = QStringLiteral("Migration %1 %2: %3").arg(m.lib).arg(m.version).arg(what);
    if (t.inTransaction())
        t.rollback();
    t.SQLCode = -1;
    t.SQLDBCode = dbcode;
    t.SQLState = state;
    t.SQLErrText = text;
    return -1;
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
    QSet<QPair<QString, int>> done;
    if (readApplied(t, done) != 0) {
        t.execute(QStringLiteral("create table if not exists sys_schema (lib varchar(32) not null, "
                                 "version int not null, primary key (lib, version))"));
        if (readApplied(t, done) != 0)
            return fail(t, {QStringLiteral("sys_schema"), 0, {}}, t.SQLErrText);
    }
    // A read that opened an implicit transaction ends here, so that each migration is outermost.
    if (!outer && t.inTransaction() && t.commit() != 0)
        return -1;
    for (const Migration &m : std::as_const(migrations)) {
        if (done.contains({m.lib, m.version}))
            continue;
        if (t.begin(QStringLiteral("vq_schema")) != 0)
            return fail(t, m, t.SQLErrText);
        // Two workstations starting at once: the second waits here and then finds the work done.
        if (t.dbms() == Dbms::PostgreSQL
            && t.execute(QStringLiteral("lock table sys_schema in share row exclusive mode")) != 0)
            return fail(t, m, t.SQLErrText);
        const QVariant n = t.selectValue(QStringLiteral("select count(*) from sys_schema where lib = ? and version = ?"),
                                         {m.lib, m.version});
        if (t.SQLCode != 0)
            return fail(t, m, t.SQLErrText);
        if (n.toLongLong() == 0) {
            for (const QString &stmt : split(translate(m.sql, t.dbms()))) {
                if (t.execute(stmt) != 0)
                    return fail(t, m, t.SQLErrText);
            }
            if (t.execute(QStringLiteral("insert into sys_schema (lib, version) values (?, ?)"), {m.lib, m.version}) != 0)
                return fail(t, m, t.SQLErrText);
        }
        if (t.commit() != 0)
            return fail(t, m, t.SQLErrText);
    }
    return 0;
}

} // namespace vq
