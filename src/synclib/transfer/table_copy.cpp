#include "synclib/transfer/table_copy.h"

#include "fun/conditions/conditions.h"
#include "runtime/db/AmountLimits.h"
#include "runtime/db/Backend.h"
#include "runtime/db/CodeColumns.h"
#include "runtime/db/Transaction.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>

#include <functional>
#include <memory>

namespace vq {

namespace {

// SQLite before 3.32 takes at most 999 values a statement.
constexpr qsizetype MaxValuesPerStatement = 999;

QString columnsOf(Transaction &t, const QString &table, QStringList &out)
{
    out = tableColumns(t, table);
    if (out.isEmpty())
        return t.SQLCode == -1 && !t.SQLErrText.isEmpty() ? t.SQLErrText : QStringLiteral("表 %1 不存在").arg(table);
    return QString();
}

// The checks every move makes before it touches a row: a plain name, the same columns at both
// ends, and the columns the move itself names.
QString checkTable(Transaction &from, Transaction &to, const QString &table, const QStringList &needed, QStringList &columns)
{
    if (!isPlainName(table))
        return QStringLiteral("传输目录中的表名不合法：%1").arg(table);
    for (const QString &c : needed)
        if (!isPlainName(c))
            return QStringLiteral("传输目录中的列名不合法：%1").arg(c);
    QStringList there;
    if (QString e = columnsOf(from, table, columns); !e.isEmpty())
        return e;
    if (QString e = columnsOf(to, table, there); !e.isEmpty())
        return e;
    if (columns != there)
        return QStringLiteral("表 %1 在两个数据库中的列不一致").arg(table);
    for (const QString &c : needed)
        if (!columns.contains(c.toLower()))
            return QStringLiteral("表 %1 没有列 %2").arg(table, c);
    return QString();
}

QString keyText(const QVariant &v)
{
    // A char key comes back padded on one backend and not on the other, and a site's older build
    // stored a typed code with its trailing blanks.
    return storedCode(v.toString());
}

QString failure(Transaction &t)
{
    return t.SQLErrText.isEmpty() ? QStringLiteral("数据库操作失败") : t.SQLErrText;
}

// The sending side's rows that `where` picks, inserted at the receiving side; false with the
// reason in `error`. With `ywdbm` (a site's upload) a row without a business point arrives as that
// site's, and with `replaceKey` (its position in the row) the receiving side's row of the same key
// and business point goes first, row by row. Otherwise the rows go many to a statement: one
// prepared insert of a fixed number of rows, sent again and again with the next rows' values (the
// last few in one of their own), a statement and an exchange with the server for every few dozen
// rows rather than for each.
bool copyRows(Transaction &from, Transaction &to, const QString &table, const QStringList &columns, const QString &where,
              const QVariantList &params, QString &error, int replaceKey = -1, const QString &ywdbm = QString())
{
    const int point = ywdbm.isEmpty() ? -1 : int(columns.indexOf(QStringLiteral("fds_ywdbm")));
    const QString list = columns.join(QStringLiteral(", "));
    const qsizetype width = columns.size();
    // Within the fewest values a statement may carry on either backend.
    const int perStatement = replaceKey >= 0 ? 1 : int(std::clamp<qsizetype>(MaxValuesPerStatement / std::max<qsizetype>(width, 1), 1, 100));
    const QString tuple = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    auto insertOf = [&](int rows) {
        return QStringLiteral("insert into %1 (%2) values %3").arg(table, list, QStringList(rows, tuple).join(QStringLiteral(", ")));
    };
    const QString insert = insertOf(perStatement);
    // The row the site's key names at the receiving side, stored there as this build stores it
    // (without trailing blanks) or as an older build copied it: both by the key's own index.
    const QString remove = replaceKey < 0 ? QString()
                                          : QStringLiteral("delete from %1 where fds_ywdbm = ? and %2 in (?, ?)").arg(table, columns.at(replaceKey));
    std::unique_ptr<Cursor> c = from.open(QStringLiteral("select %1 from %2%3").arg(list, table, where), params);
    QVariantList values;
    values.reserve(width * perStatement);
    auto send = [&](const QString &sql) {
        const bool ok = to.execute(sql, values) == 0;
        values.clear();
        if (!ok)
            error = failure(to);
        return ok;
    };
    int rc;
    while ((rc = c->fetch()) == 0) {
        const qsizetype first = values.size();
        for (int i = 0; i < width; ++i)
            values << c->value(i);
        if (point >= 0 && values.at(first + point).toString().trimmed().isEmpty())
            values[first + point] = ywdbm;
        if (replaceKey >= 0) {
            const QVariant &key = values.at(first + replaceKey);
            const QVariant stored = key.metaType().id() == QMetaType::QString ? QVariant(keyText(key)) : key;
            if (to.execute(remove, {ywdbm, key, stored}) != 0) {
                error = failure(to);
                return false;
            }
        }
        if (values.size() == width * perStatement && !send(insert))
            return false;
    }
    if (rc != 100) {
        error = failure(from);
        return false;
    }
    return values.isEmpty() || send(insertOf(int(values.size() / width)));
}

// Runs `work` as one transaction of `t`: committed when it succeeds, rolled back otherwise.
QString inTransaction(Transaction &t, const std::function<bool(QString &)> &work)
{
    if (t.begin() != 0)
        return failure(t);
    // The rows arrive table by table, a dependant before its parent: the sender held the ties.
    if (t.tiesOff() != 0) {
        const QString error = failure(t);
        t.rollback();
        return error;
    }
    QString error;
    if (!work(error)) {
        t.rollback();
        return error.isEmpty() ? QStringLiteral("数据库操作失败") : error;
    }
    if (t.commit() != 0) {
        error = failure(t);
        t.rollback();
        return error;
    }
    return QString();
}

// A SQLite site's file attached, read-only, to a SQLite centre while one upload's transaction
// runs there, so that its rows go file to file in one INSERT ... SELECT and none through the
// client. Read-only, the site's other workstations go on writing meanwhile. Not attached (and the
// rows go through the client) where either end is not SQLite, the site's connection holds rows it
// has not committed (only it sees them), or the centre holds some (an attach must begin afresh).
class AttachedSite {
public:
    static constexpr const char *Schema = "vq_site";

    AttachedSite(Transaction &site, Transaction &centre) : m_centre(centre)
    {
        if (site.dbms() != Dbms::SQLite || centre.dbms() != Dbms::SQLite || !site.backend() || !centre.backend()
            || site.backend()->transactionWrote() || centre.backend()->transactionWrote())
            return;
        const QString file = site.resolvedDatabase();
        if (file.isEmpty() || file == u":memory:" || !QFileInfo(file).isFile())
            return;
        // The reads before (the columns of both ends) leave a transaction open, and none may be.
        if (centre.inTransaction() && centre.commit() != 0)
            return;
        const QString uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QStringLiteral("?mode=ro");
        m_attached = centre.backend()->execute(QStringLiteral("attach database ? as ") + QLatin1String(Schema), {uri}, false).ok();
    }
    ~AttachedSite()
    {
        if (m_attached)
            m_centre.backend()->execute(QStringLiteral("detach database ") + QLatin1String(Schema), {}, false);
    }
    AttachedSite(const AttachedSite &) = delete;
    AttachedSite &operator=(const AttachedSite &) = delete;

    bool attached() const { return m_attached; }

private:
    Transaction &m_centre;
    bool m_attached = false;
};

// The attached site's values that a bound write would refuse (a number beyond its column, a blank
// or invalid date-time), told as the bound write tells them; one pass over the rows.
QString refusedAttached(Transaction &centre, const QString &table, const QList<AmountLimits::ColumnLimit> &limits,
                        const QString &from, const QVariantList &params)
{
    if (limits.isEmpty())
        return QString();
    QStringList probes;
    for (const AmountLimits::ColumnLimit &l : limits)
        probes << (l.dateTime ? QStringLiteral("count(case when typeof(%1) = 'text' and (trim(%1) = '' or julianday(%1) is null) "
                                               "then 1 end)")
                                    .arg(l.column)
                              : QStringLiteral("max(case when typeof(%1) in ('integer', 'real') then abs(%1) end)").arg(l.column));
    std::unique_ptr<Cursor> c = centre.open(QStringLiteral("select %1 from %2").arg(probes.join(QStringLiteral(", ")), from), params);
    if (c->fetch() != 0)
        return failure(centre);
    for (int i = 0; i < limits.size(); ++i) {
        const AmountLimits::ColumnLimit &l = limits.at(i);
        const QVariant v = c->value(i);
        if (l.dateTime) {
            if (v.toLongLong() == 0)
                continue;
            // Which of the two the first such row holds.
            std::unique_ptr<Cursor> blank = centre.open(
                QStringLiteral("select count(*) from %1 and typeof(%2) = 'text' and trim(%2) = ''").arg(from, l.column), params);
            const bool isBlank = blank->fetch() == 0 && blank->value(0).toLongLong() > 0;
            return isBlank ? AmountLimits::blankDateTime(table, l.column) : AmountLimits::invalidDateTime(table, l.column);
        }
        const std::optional<Decimal> largest = v.isNull() ? std::nullopt : Decimal::fromVariant(v);
        if (!largest || largest->round(l.scale) <= l.largest)
            continue;
        // The value as the site holds it, its sign included.
        std::unique_ptr<Cursor> which = centre.open(
            QStringLiteral("select %2 from %1 and abs(%2) = ? limit 1").arg(from, l.column), QVariantList(params) << v);
        const std::optional<Decimal> held = which->fetch() == 0 ? Decimal::fromVariant(which->value(0)) : std::nullopt;
        return AmountLimits::outOfRange(table, l.column, held.value_or(*largest), l.largest);
    }
    return QString();
}

// The attached site's rows that `where` picks inserted at the centre in one statement, a row
// without a business point arriving as the site's, as copyRows sends them, and held to the
// centre's columns as the bound write holds them: each number rounded to its column's scale (the
// connection's exact round), each code without its trailing blanks, a value that write would
// refuse refused before any row moves.
bool copyAttached(Transaction &centre, const QString &table, const QStringList &columns, const QString &where,
                  const QVariantList &params, const QString &ywdbm, QString &error)
{
    const QString from = QStringLiteral("%1.%2%3").arg(QLatin1String(AttachedSite::Schema), table, where);
    QList<AmountLimits::ColumnLimit> limits = centre.amountLimits().limitsOf(*centre.backend(), centre.dbms(), table);
    limits.removeIf([&](const AmountLimits::ColumnLimit &l) { return !columns.contains(l.column); });
    QSet<QString> codes;
    for (const AmountLimits::ColumnLimit &l : limits)
        if (l.code)
            codes.insert(l.column);
    limits.removeIf([](const AmountLimits::ColumnLimit &l) { return l.code; });
    if (QString refused = refusedAttached(centre, table, limits, from, params); !refused.isEmpty()) {
        error = refused;
        return false;
    }
    QHash<QString, int> scaleOf;
    for (const AmountLimits::ColumnLimit &l : limits)
        if (!l.dateTime)
            scaleOf.insert(l.column, l.scale);
    QStringList read;
    QVariantList values;
    for (const QString &c : columns) {
        if (c == u"fds_ywdbm") {
            read << QStringLiteral("coalesce(nullif(trim(fds_ywdbm), ''), ?)");
            values << ywdbm;
        } else if (codes.contains(c)) {
            read << QStringLiteral("case when typeof(%1) = 'text' then rtrim(%1, ' ') else %1 end").arg(c);
        } else if (const auto s = scaleOf.constFind(c); s != scaleOf.constEnd()) {
            read << QStringLiteral("case when typeof(%1) = 'real' then round(%1, %2) else %1 end").arg(c).arg(*s);
        } else {
            read << c;
        }
    }
    values += params;
    const QString sql = QStringLiteral("insert into main.%1 (%2) select %3 from %4")
                            .arg(table, columns.join(QStringLiteral(", ")), read.join(QStringLiteral(", ")), from);
    if (centre.execute(sql, values) != 0) {
        error = failure(centre);
        return false;
    }
    return true;
}

} // namespace

QStringList tableColumns(Transaction &t, const QString &table)
{
    const QString sql = t.dbms() == Dbms::PostgreSQL
                            ? QStringLiteral("select a.attname from pg_attribute a where a.attrelid = to_regclass(?) "
                                             "and a.attnum > 0 and not a.attisdropped order by a.attnum")
                            : QStringLiteral("select name from pragma_table_info(?) order by cid");
    QStringList out;
    std::unique_ptr<Cursor> c = t.open(sql, {table});
    while (c->fetch() == 0)
        out << c->value(0).toString().toLower();
    return out;
}

QString downloadTable(Transaction &centre, Transaction &site, const QString &table, const std::optional<QString> &ywdbm)
{
    QStringList columns;
    const QStringList needed = ywdbm ? QStringList{QStringLiteral("fds_ywdbm")} : QStringList{};
    if (QString e = checkTable(centre, site, table, needed, columns); !e.isEmpty())
        return e;
    const QString where = ywdbm ? QStringLiteral(" where fds_ywdbm = ?") : QString();
    const QVariantList params = ywdbm ? QVariantList{*ywdbm} : QVariantList{};
    return inTransaction(site, [&](QString &error) {
        if (site.execute(QStringLiteral("delete from ") + table + where, params) != 0) {
            error = failure(site);
            return false;
        }
        return copyRows(centre, site, table, columns, where, params, error);
    });
}

QString uploadTable(Transaction &site, Transaction &centre, const UploadTable &u)
{
    QStringList columns;
    QStringList needed{QStringLiteral("fds_ywdbm")};
    if (u.incremental)
        needed << u.key << QStringLiteral("fdd_srsj");
    if (QString e = checkTable(site, centre, u.table, needed, columns); !e.isEmpty())
        return e;
    // A site's row stored without a business point (older databases hold such headers) is its own.
    const QString mine = QStringLiteral(" where (fds_ywdbm = ? or coalesce(trim(fds_ywdbm), '') = '')");
    const QString theirs = QStringLiteral(" where fds_ywdbm = ?");
    if (!u.incremental) {
        const AttachedSite attached(site, centre);
        return inTransaction(centre, [&](QString &error) {
            if (centre.execute(QStringLiteral("delete from ") + u.table + theirs, {u.ywdbm}) != 0) {
                error = failure(centre);
                return false;
            }
            if (attached.attached())
                return copyAttached(centre, u.table, columns, mine, {u.ywdbm}, u.ywdbm, error);
            return copyRows(site, centre, u.table, columns, mine, {u.ywdbm}, error, -1, u.ywdbm);
        });
    }
    const QString key = u.key.toLower();
    return inTransaction(centre, [&](QString &error) {
        // The site's rows that are gone at the site go at the centre too.
        QSet<QString> kept;
        {
            std::unique_ptr<Cursor> c = site.open(QStringLiteral("select %1 from %2%3").arg(key, u.table, mine), {u.ywdbm});
            int rc;
            while ((rc = c->fetch()) == 0)
                kept.insert(keyText(c->value(0)));
            if (rc != 100) {
                error = failure(site);
                return false;
            }
        }
        QVariantList gone;
        {
            std::unique_ptr<Cursor> c = centre.open(QStringLiteral("select %1 from %2%3").arg(key, u.table, theirs), {u.ywdbm});
            int rc;
            while ((rc = c->fetch()) == 0)
                if (!kept.contains(keyText(c->value(0))))
                    gone << c->value(0);
            if (rc != 100) {
                error = failure(centre);
                return false;
            }
        }
        const QString remove = QStringLiteral("delete from %1 where fds_ywdbm = ? and %2 = ?").arg(u.table, key);
        for (const QVariant &k : gone)
            if (centre.execute(remove, {u.ywdbm, k}) != 0) {
                error = failure(centre);
                return false;
            }
        const QString changed = u.since ? mine + QStringLiteral(" and fdd_srsj > ?") : mine + QStringLiteral(" and fdd_srsj is not null");
        QVariantList params{u.ywdbm};
        if (u.since)
            params << *u.since;
        return copyRows(site, centre, u.table, columns, changed, params, error, int(columns.indexOf(key)), u.ywdbm);
    });
}

} // namespace vq
