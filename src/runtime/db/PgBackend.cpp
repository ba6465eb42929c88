#include "runtime/db/PgBackend.h"

#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"

#include <QTimeZone>

#include <libpq-fe.h>

#include <vector>

namespace vq {

namespace {

constexpr int MaxCachedStatements = 256;

// Type oids of the PostgreSQL catalogue that need a reading of their own.
namespace pgtype {
constexpr Oid Unknown = 0, Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Float4 = 700,
              Float8 = 701, Bpchar = 1042, Varchar = 1043, Date = 1082, Time = 1083, Timestamp = 1114,
              Timestamptz = 1184, Numeric = 1700;
}
using namespace pgtype;

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The text with its "?" marks outside literals, names and comments as $1, $2, ...; `marks` counts them.
QByteArray pgText(const QString &sql, int &marks)
{
    marks = 0;
    QString out;
    out.reserve(sql.size() + 8);
    for (const SqlPiece &p : sqlPieces(sql, SqlReading::PostgreSQL)) {
        const QStringView part = QStringView(sql).mid(p.start, p.end - p.start);
        if (p.kind != SqlPiece::Code || !part.contains(u'?')) {
            out += part;
            continue;
        }
        for (QChar c : part) {
            if (c == u'?')
                out += u'$' + QString::number(++marks);
            else
                out += c;
        }
    }
    return out.toUtf8();
}

// A value as the text the server reads, and the type it is sent as. Unknown lets the server type it
// from its place, as it does a quoted literal; numbers go typed, as a numeral would.
struct PgValue {
    Oid type = Unknown;
    QByteArray text;
    bool null = false;
};

PgValue toPg(const QVariant &v)
{
    if (v.isNull())
        return {Unknown, {}, true};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return {Unknown, v.value<Decimal>().toString().toLatin1()};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return {Int4, v.toBool() ? "1" : "0"};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        const qlonglong n = v.toLongLong();
        return {n >= INT32_MIN && n <= INT32_MAX ? Int4 : Int8, QByteArray::number(n)};
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return {Numeric, QByteArray::number(v.toULongLong())};
    case QMetaType::Double:
    case QMetaType::Float:
        return {Numeric, Decimal::fromDouble(v.toDouble()).toString().toLatin1()};
    case QMetaType::QDateTime:
        return {Unknown, toSqlText(v.toDateTime()).toLatin1()};
    case QMetaType::QDate:
        return {Unknown, toSqlText(v.toDate()).toLatin1()};
    case QMetaType::QByteArray:
        return {Bytea, "\\x" + v.toByteArray().toHex()};
    default:
        return {Unknown, v.toString().toUtf8()};
    }
}

QString declTypeOf(Oid oid, int mod)
{
    const int len = mod > 4 ? mod - 4 : 0;
    switch (oid) {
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
        return mod >= 4 ? QStringLiteral("numeric(%1,%2)").arg(((mod - 4) >> 16) & 0xffff).arg((mod - 4) & 0xffff)
                        : QStringLiteral("numeric");
    default: return QString();
    }
}

// "2024-05-10 12:34:56.789+08" (or +05:30): the same instant in local time.
QDateTime zonedDateTime(const char *t, int n)
{
    int at = n;
    while (at > 19 && t[at - 1] != '+' && t[at - 1] != '-')
        --at;
    if (at <= 19)
        return {};
    QDateTime local = parseSqlDateTime(t, at - 1);
    if (!local.isValid())
        return {};
    const QList<QByteArray> parts = QByteArray(t + at, n - at).split(':');
    int seconds = 0, factor = 3600;
    for (const QByteArray &p : parts) {
        seconds += p.toInt() * factor;
        factor /= 60;
    }
    if (t[at - 1] == '-')
        seconds = -seconds;
    return QDateTime(local.date(), local.time(), QTimeZone(seconds)).toLocalTime();
}

QVariant fromPg(const PGresult *r, int row, int col, Oid oid)
{
    if (PQgetisnull(r, row, col))
        return {};
    const char *t = PQgetvalue(r, row, col);
    const int n = PQgetlength(r, row, col);
    const QByteArray raw = QByteArray::fromRawData(t, n);
    switch (oid) {
    case Numeric:
        if (auto d = Decimal::parse(std::string_view(t, size_t(n))))
            return QVariant::fromValue(*d);
        break;
    case Int2:
    case Int4:
    case Int8:
        return raw.toLongLong();
    case Float4:
    case Float8:
        return raw.toDouble();
    case Bool:
        return n > 0 && t[0] == 't';
    case Date:
        if (const QDate d = parseSqlDate(t, n); d.isValid())
            return d;
        break;
    case Timestamp:
        if (const QDateTime dt = parseSqlDateTime(t, n); dt.isValid())
            return dt;
        break;
    case Timestamptz:
        if (const QDateTime dt = zonedDateTime(t, n); dt.isValid())
            return dt;
        break;
    case Time: {
        const QByteArray day = "2000-01-01 " + raw;
        if (const QDateTime dt = parseSqlDateTime(day.constData(), int(day.size())); dt.isValid())
            return dt.time();
        break;
    }
    case Bytea: {
        size_t len = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(t), &len);
        if (!bytes)
            break;
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(len));
        PQfreemem(bytes);
        return out;
    }
    default:
        break;
    }
    return QString::fromUtf8(t, n);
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

void quiet(void *, const char *) {}

} // namespace

class PgCursor final : public Cursor {
public:
    PgCursor(Transaction *owner, PGresult *r) : Cursor(owner), m_r(r), m_rows(PQntuples(r))
    {
        for (int i = 0, n = PQnfields(r); i < n; ++i) {
            m_columns.append({QString::fromUtf8(PQfname(r, i)), declTypeOf(PQftype(r, i), PQfmod(r, i))});
            m_oids.append(PQftype(r, i));
        }
    }

    int fetch() override
    {
        if (!m_r) {
            if (m_ended)
                report(100, 0, QString());
            else
                report(-1, -1, QStringLiteral("The cursor's connection was closed"));
            return m_ended ? 100 : -1;
        }
        if (++m_row < m_rows) {
            report(0, 0, QString(), 1);
            return 0;
        }
        m_r.reset();
        m_ended = true;
        report(100, 0, QString());
        return 100;
    }
    int columnCount() const override { return int(m_columns.size()); }
    ResultColumn column(int i) const override { return m_columns.value(i); }
    QVariant value(int i) const override
    {
        if (!m_r || m_row < 0 || m_row >= m_rows || i < 0 || i >= m_oids.size())
            return {};
        return fromPg(m_r.get(), m_row, i, m_oids[i]);
    }

protected:
    void detach() override { m_r.reset(); }

private:
    Result m_r;
    int m_rows;
    int m_row = -1;
    QVector<ResultColumn> m_columns;
    QVector<Oid> m_oids;
    bool m_ended = false;
};

PgBackend::~PgBackend()
{
    disconnect();
}

DbStatus PgBackend::connect(const ConnectSettings &s, const QString &database)
{
    disconnect();
    QString host = s.ServerName.trimmed();
    QString port;
    const int colon = host.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = host.mid(colon + 1);
            host.truncate(colon);
        }
    }
    // Dates and times come back in the forms DbValues reads, whatever the server's own settings.
    QString options = QStringLiteral("-c DateStyle=ISO");
    std::vector<std::pair<QByteArray, QByteArray>> kv;
    const auto parm = parseDbParm(s.DBParm);
    for (auto it = parm.begin(); it != parm.end(); ++it) {
        if (it.key() == u"port")
            port = it.value();
        else if (it.key() == u"options")
            options += u' ' + it.value();
        else if (it.key() != u"busy_timeout")
            kv.emplace_back(it.key().toUtf8(), it.value().toUtf8());
    }
    if (!host.isEmpty())
        kv.emplace_back("host", host.toUtf8());
    if (!port.isEmpty())
        kv.emplace_back("port", port.toUtf8());
    kv.emplace_back("dbname", database.toUtf8());
    if (!s.LogId.isEmpty())
        kv.emplace_back("user", s.LogId.toUtf8());
    if (!s.LogPass.isEmpty())
        kv.emplace_back("password", s.LogPass.toUtf8());
    kv.emplace_back("client_encoding", "UTF8");
    kv.emplace_back("options", options.toUtf8());
    std::vector<const char *> keys, values;
    for (const auto &[k, v] : kv) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // expand_dbname 0: the database name is a name, never a connection string.
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn)
        return DbStatus::failure(QStringLiteral("Cannot connect to PostgreSQL database \"%1\": out of memory").arg(database));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq names the server, the user and the database, never the password.
        const QString why = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return DbStatus::failure(QStringLiteral("Cannot connect to PostgreSQL database \"%1\": %2").arg(database, why));
    }
    PQsetNoticeProcessor(conn, quiet, nullptr);
    m_conn = conn;
    // getdate() as the application's SQL knows it: the server's local time at the statement,
    // to the millisecond as date-times are kept.
    const QByteArray exists = "select 1 from pg_proc where proname = 'getdate' and pronargs = 0";
    DbStatus st;
    Result found(plain(exists, st));
    if (found && PQntuples(found.get()) == 0) {
        // vq.clock_offset: the shift of a clock a test has set (see Clock.h), which each connection
        // sets from its process's clock (Transaction::openLink).
        Result made(plain("create or replace function getdate() returns timestamp(3) language sql stable "
                          "as $$select (statement_timestamp() + coalesce(nullif(current_setting("
                          "'vq.clock_offset', true), '')::interval, interval '0'))::timestamp(3)$$",
                          st));
        if (!made) {
            // Another workstation may have made it in the meantime.
            DbStatus again;
            Result other(plain(exists, again));
            if (!other || PQntuples(other.get()) == 0) {
                st.text = QStringLiteral("Cannot create the function getdate(): %1").arg(st.text);
                disconnect();
                return st;
            }
        }
    } else if (!found) {
        disconnect();
        return st;
    }
    return {};
}

void PgBackend::disconnect()
{
    m_cache.clear();
    m_stale.clear();
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool PgBackend::isConnected() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

QString PgBackend::linkGone(const DbStatus &failure)
{
    // libpq marks the connection bad once it has found the socket closed.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_BAD)
        return QString();
    QString why = failure.ok() ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : failure.text;
    return why.isEmpty() ? QStringLiteral("the server closed the connection") : why;
}

DbStatus PgBackend::resultStatus(PGresult *r) const
{
    const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) {
        DbStatus st;
        st.nrows = s == PGRES_TUPLES_OK ? PQntuples(r) : QByteArray(PQcmdTuples(r)).toLong();
        return st;
    }
    const QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The statement gave no result");
    if (m_readLimit > 0 && state == u"57014")
        text = readTimeoutText(m_readLimit);
    bool digits = false;
    const long code = state.toLong(&digits);
    return DbStatus::failure(text, digits ? code : -1, state);
}

DbStatus PgBackend::limitReads(int seconds)
{
    m_readLimit = seconds;
    // Lifting it is the rollback that ends the read: SET LOCAL goes with the transaction or savepoint.
    if (seconds <= 0)
        return {};
    return control(QStringLiteral("SET LOCAL statement_timeout = %1").arg(qlonglong(seconds) * 1000));
}

PGresult *PgBackend::plain(const QByteArray &sql, DbStatus &st)
{
    Result r(PQexecParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    st = resultStatus(r.get());
    return st.ok() ? r.release() : nullptr;
}

void PgBackend::dropStale()
{
    // Not while a failed statement holds the transaction: its savepoint is rolled back first.
    if (m_stale.isEmpty() || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    while (!m_stale.isEmpty()) {
        DbStatus st;
        Result r(plain("DEALLOCATE " + m_stale.last(), st));
        if (!r)
            return;
        m_stale.removeLast();
    }
}

PGresult *PgBackend::run(const QString &sql, const QVariantList &params, DbStatus &st)
{
    if (!m_conn) {
        st = DbStatus::failure(QStringLiteral("Not connected to a database"));
        return nullptr;
    }
    if (sql.contains(QChar(u'\0'))) {
        // The server would read only up to it.
        st = DbStatus::failure(QStringLiteral("A NUL character in the SQL text"));
        return nullptr;
    }
    dropStale();
    int marks = 0;
    const QByteArray text = pgText(sql, marks);
    if (marks != params.size()) {
        st = DbStatus::failure(QStringLiteral("The statement takes %1 parameters, %2 given").arg(marks).arg(params.size()));
        return nullptr;
    }
    if (params.isEmpty()) {
        // A prepared statement keeps the shape of the tables it was made for, and the server refuses
        // it once they change ("cached plan must not change result type"): DDL starts the cache afresh.
        if (changesSchema(sql)) {
            for (const QByteArray &name : std::as_const(m_cache))
                m_stale << name;
            m_cache.clear();
        }
        return plain(text, st);
    }
    std::vector<PgValue> values;
    values.reserve(size_t(params.size()));
    QString key = sql;
    key += u'\x01';
    for (const QVariant &v : params) {
        values.push_back(toPg(v));
        key += QString::number(values.back().type) + u',';
    }
    std::vector<Oid> types;
    std::vector<const char *> texts;
    for (const PgValue &v : values) {
        types.push_back(v.type);
        texts.push_back(v.null ? nullptr : v.text.constData());
    }
    QByteArray name = m_cache.value(key);
    if (name.isEmpty()) {
        if (m_cache.size() >= MaxCachedStatements) {
            // Drop the cache rather than track ages: it refills with what is in use.
            for (const QByteArray &old : std::as_const(m_cache))
                m_stale << old;
            m_cache.clear();
            dropStale();
        }
        name = "vq_" + QByteArray::number(++m_named);
        Result prepared(PQprepare(m_conn, name.constData(), text.constData(), int(types.size()), types.data()));
        st = resultStatus(prepared.get());
        if (!st.ok())
            return nullptr;   // the server made nothing
        m_cache.insert(key, name);
    }
    Result r(PQexecPrepared(m_conn, name.constData(), int(texts.size()), texts.data(), nullptr, nullptr, 0));
    st = resultStatus(r.get());
    if (!st.ok()) {
        // Made anew next time; the server's copy goes once the failure is rolled back.
        m_cache.remove(key);
        m_stale << name;
        return nullptr;
    }
    return r.release();
}

DbStatus PgBackend::execute(const QString &sql, const QVariantList &params)
{
    DbStatus st;
    Result r(run(sql, params, st));
    return st;
}

std::unique_ptr<Cursor> PgBackend::open(Transaction *owner, const QString &sql, const QVariantList &params,
                                        DbStatus &st)
{
    PGresult *r = run(sql, params, st);
    if (!r)
        return nullptr;
    return std::make_unique<PgCursor>(owner, r);
}

DbStatus PgBackend::control(const QString &sql)
{
    if (!m_conn)
        return DbStatus::failure(QStringLiteral("Not connected to a database"));
    DbStatus st;
    Result r(plain(sql.toUtf8(), st));
    if (st.ok())
        dropStale();
    return st;
}

QString PgBackend::beginSql(bool, bool serializable) const
{
    return serializable ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE") : QStringLiteral("BEGIN");
}

bool PgBackend::transactionWrote()
{
    // A transaction gets its id with its first change or row lock.
    if (!m_conn)
        return true;
    DbStatus st;
    Result r(plain("select txid_current_if_assigned() is not null", st));
    if (!r || PQntuples(r.get()) != 1)
        return true;
    return PQgetvalue(r.get(), 0, 0)[0] == 't';
}

QString PgBackend::serializableSessionSql() const
{
    return QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE");
}

} // namespace vq
