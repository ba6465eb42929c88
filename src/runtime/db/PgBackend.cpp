#include "runtime/db/PgBackend.h"

#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace vq {

namespace {

QAtomicInt g_connections;

// Type oids of the PostgreSQL catalogue that need a reading of their own.
enum Oid : int {
    Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Float4 = 700, Float8 = 701,
    Bpchar = 1042, Varchar = 1043, Date = 1082, Time = 1083, Timestamp = 1114, Timestamptz = 1184, Numeric = 1700,
};

DbStatus errorOf(const QSqlError &e)
{
    const QString state = e.nativeErrorCode();
    bool digits = false;
    const long code = state.toLong(&digits);
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return DbStatus::failure(text, digits ? code : -1, state);
}

// Values go as text where QPSQL's own forms would not fit the column: date-times without a
// time zone (the server's local time, as stored), exact decimals, flags stored as smallint.
QVariant toPg(const QVariant &v)
{
    if (v.isNull())
        return v;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        return toSqlText(v.toDateTime());
    case QMetaType::QDate:
        return toSqlText(v.toDate());
    default:
        return v;
    }
}

QString declTypeOf(const QSqlField &f)
{
    const int len = f.length(), prec = f.precision();
    switch (f.typeID()) {
    case Bool: return QStringLiteral("boolean");
    case Bytea: return QStringLiteral("bytea");
    case Int8: return QStringLiteral("bigint");
    case Int2: return QStringLiteral("smallint");
    case Int4: return QStringLiteral("int");
    case Text: return QStringLiteral("text");
    case Float4: return QStringLiteral("real");
    case Float8: return QStringLiteral("double precision");
    case Bpchar: return len > 0 ? QStringLiteral("char(%1)").arg(len) : QStringLiteral("char");
    case Varchar: return len > 0 ? QStringLiteral("varchar(%1)").arg(len) : QStringLiteral("varchar");
    case Date: return QStringLiteral("date");
    case Time: return QStringLiteral("time");
    case Timestamp: return QStringLiteral("timestamp");
    case Timestamptz: return QStringLiteral("timestamptz");
    case Numeric:
        return len > 0 ? QStringLiteral("numeric(%1,%2)").arg(len).arg(std::max(prec, 0)) : QStringLiteral("numeric");
    default: return QString();
    }
}

QVariant fromPg(const QVariant &v, int oid)
{
    if (v.isNull())
        return {};
    switch (oid) {
    case Numeric:
        if (auto d = Decimal::parse(v.toString()))
            return QVariant::fromValue(*d);
        return v;
    case Int2:
    case Int4:
    case Int8:
        return v.toLongLong();
    default:
        return v;
    }
}

bool changesSchema(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const char *word : {"alter", "drop", "create"}) {
        const QLatin1StringView w(word);
        if (t.startsWith(w, Qt::CaseInsensitive) && (t.size() == w.size() || !t[w.size()].isLetterOrNumber()))
            return true;
    }
    return false;
}

} // namespace

class PgCursor final : public Cursor {
public:
    PgCursor(Transaction *owner, PgBackend *b, QString sql, QSqlQuery q)
        : Cursor(owner), m_b(b), m_sql(std::move(sql)), m_q(std::move(q))
    {
        const QSqlRecord rec = m_q->record();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            m_columns.append({f.name(), declTypeOf(f)});
            m_oids.append(f.typeID());
        }
    }
    ~PgCursor() override { finish(); }

    int fetch() override
    {
        if (!m_q) {
            if (m_ended)
                report(100, 0, QString());
            else
                report(-1, -1, QStringLiteral("The cursor's connection was closed"));
            return m_ended ? 100 : -1;
        }
        if (m_q->next()) {
            report(0, 0, QString(), 1);
            return 0;
        }
        finish();
        m_ended = true;
        report(100, 0, QString());
        return 100;
    }
    int columnCount() const override { return int(m_columns.size()); }
    ResultColumn column(int i) const override { return m_columns.value(i); }
    QVariant value(int i) const override
    {
        if (!m_q || i < 0 || i >= m_oids.size())
            return {};
        return fromPg(m_q->value(i), m_oids[i]);
    }

protected:
    void detach() override
    {
        m_q.reset();
        m_b = nullptr;
    }

private:
    void finish()
    {
        if (m_q && m_b)
            m_b->giveBack(m_sql, std::move(*m_q));
        m_q.reset();
    }

    PgBackend *m_b;
    QString m_sql;
    std::optional<QSqlQuery> m_q;
    QVector<ResultColumn> m_columns;
    QVector<int> m_oids;
    bool m_ended = false;
};

PgBackend::~PgBackend()
{
    disconnect();
}

DbStatus PgBackend::connect(const ConnectSettings &s, const QString &database)
{
    disconnect();
    m_name = QStringLiteral("vq_pg_%1").arg(g_connections.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    if (!m_db.isValid()) {
        disconnect();
        return DbStatus::failure(QStringLiteral("The PostgreSQL driver (QPSQL) is not available"));
    }
    QString host = s.ServerName.trimmed();
    int port = -1;
    const int colon = host.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host.truncate(colon);
        }
    }
    QStringList options;
    const auto parm = parseDbParm(s.DBParm);
    for (auto it = parm.begin(); it != parm.end(); ++it) {
        if (it.key() == u"port")
            port = it.value().toInt();
        else if (it.key() != u"busy_timeout")
            options << it.key() + u'=' + it.value();
    }
    if (!host.isEmpty())
        m_db.setHostName(host);
    if (port > 0)
        m_db.setPort(port);
    m_db.setDatabaseName(database);
    m_db.setUserName(s.LogId);
    m_db.setPassword(s.LogPass);
    m_db.setConnectOptions(options.join(u';'));
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open()) {
        DbStatus st = errorOf(m_db.lastError());
        st.text = QStringLiteral("Cannot connect to PostgreSQL database \"%1\": %2").arg(database, st.text);
        disconnect();
        return st;
    }
    m_open = true;
    m_control.emplace(m_db);
    // getdate() as the application's SQL knows it: the server's local time at the statement,
    // to the millisecond as date-times are kept.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("select 1 from pg_proc where proname = 'getdate' and pronargs = 0")) || !q.next()) {
        QSqlQuery c(m_db);
        if (!c.exec(QStringLiteral("create or replace function getdate() returns timestamp(3) language sql stable "
                                   "as 'select statement_timestamp()::timestamp(3)'"))) {
            // Another workstation may have made it in the meantime.
            QSqlQuery again(m_db);
            if (!again.exec(QStringLiteral("select 1 from pg_proc where proname = 'getdate' and pronargs = 0"))
                || !again.next()) {
                DbStatus st = errorOf(c.lastError());
                st.text = QStringLiteral("Cannot create the function getdate(): %1").arg(st.text);
                disconnect();
                return st;
            }
        }
    }
    return {};
}

void PgBackend::disconnect()
{
    m_cache.clear();
    m_control.reset();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (!m_name.isEmpty())
        QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_open = false;
}

DbStatus PgBackend::run(const QString &sql, const QVariantList &params, QSqlQuery &q)
{
    // The server would run every statement of the text; one call is one statement.
    if (!m_cache.contains(sql) && hasSecondStatement(sql))
        return DbStatus::failure(QStringLiteral("One statement at a time: the text holds more than one"));
    if (params.isEmpty()) {
        // A prepared statement keeps the shape of the tables it was made for, and the server refuses
        // it once they change ("cached plan must not change result type"): DDL starts the cache afresh.
        if (changesSchema(sql))
            m_cache.clear();
        // Plain text: DDL cannot be prepared.
        q = QSqlQuery(m_db);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(sql))
            return errorOf(q.lastError());
    } else {
        auto it = m_cache.find(sql);
        if (it != m_cache.end()) {
            q = std::move(it.value());
            m_cache.erase(it);
        } else {
            q = QSqlQuery(m_db);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            if (!q.prepare(sql))
                return errorOf(q.lastError());
        }
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, toPg(params[i]));
        if (!q.exec())
            return errorOf(q.lastError());   // not kept: a statement the server refused is made anew
    }
    DbStatus st;
    st.nrows = q.isSelect() ? q.size() : q.numRowsAffected();
    return st;
}

void PgBackend::giveBack(const QString &sql, QSqlQuery &&q)
{
    // Only prepared statements are worth keeping; one per text is enough.
    if (m_cache.contains(sql))
        return;
    // Each one holds a statement on the server: start afresh rather than grow without end.
    if (m_cache.size() >= 256)
        m_cache.clear();
    q.finish();
    m_cache.insert(sql, std::move(q));
}

DbStatus PgBackend::execute(const QString &sql, const QVariantList &params)
{
    if (!m_open)
        return DbStatus::failure(QStringLiteral("Not connected to a database"));
    QSqlQuery q;
    const DbStatus st = run(sql, params, q);
    if (st.ok() && !params.isEmpty())
        giveBack(sql, std::move(q));
    return st;
}

std::unique_ptr<Cursor> PgBackend::open(Transaction *owner, const QString &sql, const QVariantList &params,
                                        DbStatus &st)
{
    if (!m_open) {
        st = DbStatus::failure(QStringLiteral("Not connected to a database"));
        return nullptr;
    }
    QSqlQuery q;
    st = run(sql, params, q);
    if (!st.ok())
        return nullptr;
    // Plain-text queries are not cached: the cursor must not hand them back.
    return std::make_unique<PgCursor>(owner, params.isEmpty() ? nullptr : this, sql, std::move(q));
}

DbStatus PgBackend::control(const QString &sql)
{
    if (!m_open || !m_control)
        return DbStatus::failure(QStringLiteral("Not connected to a database"));
    if (!m_control->exec(sql))
        return errorOf(m_control->lastError());
    return {};
}

QString PgBackend::beginSql(bool, bool serializable) const
{
    return serializable ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE") : QStringLiteral("BEGIN");
}

bool PgBackend::transactionWrote()
{
    // A transaction gets its id with its first change or row lock.
    if (!m_open || !m_control || !m_control->exec(QStringLiteral("select txid_current_if_assigned() is not null"))
        || !m_control->next())
        return true;
    const bool wrote = m_control->value(0).toBool();
    m_control->finish();
    return wrote;
}

QString PgBackend::serializableSessionSql() const
{
    return QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE");
}

} // namespace vq
