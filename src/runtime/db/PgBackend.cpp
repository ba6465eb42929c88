#include "runtime/db/PgBackend.h"

#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"

#include <QTimeZone>
#include <QVarLengthArray>

#include <libpq-fe.h>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace vq {

namespace {

constexpr int MaxCachedStatements = 256;
// The room the buffers of a statement's values keep between statements.
constexpr size_t KeptValueBytes = 64 * 1024;

// The prepared statements of a statement's own savepoint and of its release.
const QByteArray SavepointName = QByteArrayLiteral("vq_stmt_sp"), ReleaseName = QByteArrayLiteral("vq_stmt_release");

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

// The UTF-8 of `s`, as QString::toUtf8 gives it, after what `out` holds. A lone surrogate is left to
// Qt's own encoder, so that every text goes as it always went.
void appendUtf8(std::string &out, QStringView s)
{
    const size_t start = out.size();
    out.resize(start + size_t(s.size()) * 3);   // 3 bytes at most per UTF-16 unit, 4 per pair
    char *p = out.data() + start;
    for (qsizetype i = 0, n = s.size(); i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (!QChar::isSurrogate(c)) {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            const char32_t u = QChar::surrogateToUcs4(c, s[++i].unicode());
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else {
            out.resize(start);
            const QByteArray qt = s.toUtf8();
            out.append(qt.constData(), size_t(qt.size()));
            return;
        }
    }
    out.resize(size_t(p - out.data()));
}

// Latin-1 as QString::toLatin1 gives it (a character beyond it as '?').
void appendLatin1(std::string &out, QStringView s)
{
    const size_t start = out.size();
    out.resize(start + size_t(s.size()));
    char *p = out.data() + start;
    for (QChar c : s)
        *p++ = c.unicode() < 0x100 ? char(c.unicode()) : '?';
}

// The whole number a QVariant of that type holds, as toLongLong() gives it.
template <typename N>
qlonglong held(const QVariant &v)
{
    return qlonglong(*static_cast<const N *>(v.constData()));
}

template <typename N>
void appendNumber(std::string &out, N n)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, size_t(end - buf));
}

// A value as the text the server reads, after what `out` holds and ended by a NUL, and the type it
// is sent as; `null` when it goes as NULL (nothing written). Unknown lets the server type it from its
// place, as it does a quoted literal; numbers go typed, as a numeral would.
Oid appendPg(const QVariant &v, std::string &out, bool &null)
{
    null = v.isNull();
    if (null)
        return Unknown;
    Oid type = Unknown;
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        out += v.value<Decimal>().toStdString();
    } else {
        switch (v.metaType().id()) {
        case QMetaType::Bool:
            type = Int4;
            out += v.toBool() ? '1' : '0';
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar: {
            qlonglong n = 0;
            switch (v.metaType().id()) {
            case QMetaType::Int: n = held<int>(v); break;
            case QMetaType::LongLong: n = held<qlonglong>(v); break;
            default: n = v.toLongLong(); break;
            }
            type = n >= INT32_MIN && n <= INT32_MAX ? Int4 : Int8;
            appendNumber(out, n);
            break;
        }
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            type = Numeric;
            appendNumber(out, v.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            type = Numeric;
            out += Decimal::fromDouble(v.toDouble()).toStdString();
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            char text[SqlTextChars];
            const int n = v.metaType().id() == QMetaType::QDate ? sqlTextChars(*static_cast<const QDate *>(v.constData()), text)
                                                                : sqlTextChars(*static_cast<const QDateTime *>(v.constData()), text);
            if (n >= 0)
                out.append(text, size_t(n));
            else if (v.metaType().id() == QMetaType::QDate)
                appendLatin1(out, toSqlText(*static_cast<const QDate *>(v.constData())));
            else
                appendLatin1(out, toSqlText(*static_cast<const QDateTime *>(v.constData())));
            break;
        }
        case QMetaType::QByteArray: {
            type = Bytea;
            const QByteArray hex = static_cast<const QByteArray *>(v.constData())->toHex();
            out += "\\x";
            out.append(hex.constData(), size_t(hex.size()));
            break;
        }
        case QMetaType::QString:
            appendUtf8(out, *static_cast<const QString *>(v.constData()));
            break;
        default:
            appendUtf8(out, v.toString());
            break;
        }
    }
    out += '\0';
    return type;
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

// A statement without values is prepared and kept only when it is one that reads or changes rows;
// any other (a setting, a lock, DDL) runs as it comes, unnamed.
bool reusable(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const char *word : {"select", "insert", "update", "delete", "with", "values"}) {
        const QLatin1StringView w(word);
        if (t.startsWith(w, Qt::CaseInsensitive) && (t.size() == w.size() || !t[w.size()].isLetterOrNumber()))
            return true;
    }
    return false;
}

// The server refuses a prepared statement whose tables changed so that its result would have other
// columns (a column added by another connection): prepared anew, it runs.
bool resultShapeChanged(const DbStatus &st)
{
    return st.state == u"0A000" && st.text.contains(QLatin1StringView("cached plan must not change result type"));
}

// A statement that only reads: it begins with SELECT or VALUES and its code names nothing that
// locks rows, makes a table, changes a setting or a sequence (a word that merely looks like one
// leaves the statement as it was).
bool onlyReads(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    bool first = true;
    for (const SqlPiece &p : sqlPieces(t, SqlReading::PostgreSQL)) {
        if (p.kind != SqlPiece::Code)
            continue;
        const QString code = t.mid(p.start, p.end - p.start).toString().toLower();
        if (first) {
            const QStringView head = QStringView(code).trimmed();
            bool reads = false;
            for (const char *word : {"select", "values"}) {
                const QLatin1StringView w(word);
                reads = reads || (head.startsWith(w) && (head.size() == w.size() || !head[w.size()].isLetterOrNumber()));
            }
            if (!reads)
                return false;
            first = false;
        }
        for (const char *word : {"into", "update", "share", "lock", "set_config", "nextval", "setval"})
            if (code.contains(QLatin1StringView(word)))
                return false;
    }
    return !first;
}

// One exchange with the server in libpq's pipeline mode: the queries sent one after another, then
// every result read in order. A sync point ends a run of queries: after a failure the server skips
// the rest of its run (their results say so), never what comes after the sync point.
class Pipeline {
public:
    explicit Pipeline(PGconn *c) : m_c(c)
    {
        m_on = PQenterPipelineMode(c) == 1;
        m_results.reserve(8);   // a statement's exchange holds up to six
    }
    ~Pipeline()
    {
        if (m_on)
            PQexitPipelineMode(m_c);
    }
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    // Each gives the query's place for result().
    int query(const char *sql) { return sent(PQsendQueryParams(m_c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)); }
    int query(const QByteArray &sql) { return query(sql.constData()); }
    int prepare(const QByteArray &name, const QByteArray &text, const std::vector<Oid> &types)
    {
        return sent(PQsendPrepare(m_c, name.constData(), text.constData(), int(types.size()), types.data()));
    }
    int execute(const QByteArray &name, const std::vector<const char *> &values)
    {
        return sent(PQsendQueryPrepared(m_c, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0));
    }
    void sync()
    {
        if (m_on && !m_broken && PQpipelineSync(m_c) == 1)
            ++m_syncs;
        else
            m_broken = true;
    }
    // Reads what the server answered; a query the link took no answer for has a null result.
    void read()
    {
        // Unsent or without its sync point, nothing is sure to come back.
        if (m_broken)
            return;
        int syncs = 0;
        for (Result &slot : m_results) {
            if (m_gone)
                break;
            while (PGresult *r = PQgetResult(m_c)) {
                if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                    PQclear(r);
                    ++syncs;
                    continue;
                }
                slot.reset(r);
            }
            if (!slot && PQstatus(m_c) == CONNECTION_BAD)
                m_gone = true;
        }
        // The last sync point's own answer.
        while (!m_gone && syncs < m_syncs) {
            PGresult *r = PQgetResult(m_c);
            if (!r) {
                if (PQstatus(m_c) == CONNECTION_BAD)
                    m_gone = true;
                continue;
            }
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC)
                ++syncs;
            PQclear(r);
        }
    }
    PGresult *result(int at) const { return at >= 0 && at < int(m_results.size()) ? m_results[size_t(at)].get() : nullptr; }
    PGresult *take(int at) { return at >= 0 && at < int(m_results.size()) ? m_results[size_t(at)].release() : nullptr; }

private:
    int sent(int ok)
    {
        if (!m_on || m_broken || ok != 1) {
            m_broken = true;
            return -1;
        }
        m_results.emplace_back();
        return int(m_results.size()) - 1;
    }

    PGconn *m_c;
    bool m_on = false, m_broken = false, m_gone = false;
    int m_syncs = 0;
    std::vector<Result> m_results;
};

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
        for (int i = 0, n = PQnfields(r); i < n; ++i)
            m_oids.append(PQftype(r, i));
    }

    int fetch() override
    {
        if (!m_r) {
            if (m_ended)
                report(100, 0, QString());
            else
                report(-1, -1, cursorClosedText());
            return m_ended ? 100 : -1;
        }
        if (++m_row < m_rows) {
            report(0, 0, QString(), 1);
            return 0;
        }
        describe();
        m_r.reset();
        m_ended = true;
        report(100, 0, QString());
        return 100;
    }
    int columnCount() const override { return int(m_oids.size()); }
    ResultColumn column(int i) const override
    {
        describe();
        return m_columns.value(i);
    }
    QVariant value(int i) const override
    {
        if (!m_r || m_row < 0 || m_row >= m_rows || i < 0 || i >= m_oids.size())
            return {};
        return fromPg(m_r.get(), m_row, i, m_oids[i]);
    }

protected:
    void detach() override
    {
        describe();
        m_r.reset();
    }

private:
    // The columns' names and declared types, read from the result when first asked for (a read of a
    // row by its key seldom asks) and before the result goes.
    void describe() const
    {
        if (m_described || !m_r)
            return;
        m_described = true;
        for (int i = 0, n = PQnfields(m_r.get()); i < n; ++i)
            m_columns.append({QString::fromUtf8(PQfname(m_r.get(), i)), declTypeOf(PQftype(m_r.get(), i), PQfmod(m_r.get(), i))});
    }

    Result m_r;
    int m_rows;
    int m_row = -1;
    mutable QVector<ResultColumn> m_columns;
    mutable bool m_described = false;
    QVarLengthArray<Oid, 16> m_oids;
    bool m_ended = false;
};

PgBackend::~PgBackend()
{
    disconnect();
}

std::vector<std::pair<QByteArray, QByteArray>> pgConnectionKeys(const ConnectSettings &s, const QString &database)
{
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
    return kv;
}

DbStatus PgBackend::connect(const ConnectSettings &s, const QString &database)
{
    disconnect();
    const auto kv = pgConnectionKeys(s, database);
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
        return DbStatus::failure(QStringLiteral("无法连接到 PostgreSQL 数据库“%1”：内存不足").arg(database));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq names the server, the user and the database, never the password.
        const QString why = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return DbStatus::failure(QStringLiteral("无法连接到 PostgreSQL 数据库“%1”：%2").arg(database, why));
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
                st.text = QStringLiteral("无法建立函数 getdate()：%1").arg(st.text);
                disconnect();
                return st;
            }
        }
    } else if (!found) {
        disconnect();
        return st;
    }
    // Each statement's own savepoint and its release, parsed once for the connection (a statement
    // prepares whichever is not there yet).
    Result savepoint(PQprepare(m_conn, SavepointName.constData(), "SAVEPOINT vq_stmt", 0, nullptr));
    m_savepointPrepared = PQresultStatus(savepoint.get()) == PGRES_COMMAND_OK;
    Result release(PQprepare(m_conn, ReleaseName.constData(), "RELEASE SAVEPOINT vq_stmt", 0, nullptr));
    m_releasePrepared = PQresultStatus(release.get()) == PGRES_COMMAND_OK;
    return {};
}

void PgBackend::disconnect()
{
    m_eachOpens.clear();
    m_serializableSession = false;
    m_savepointPrepared = m_releasePrepared = false;
    m_cache.clear();
    m_used.clear();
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
    if (!m_conn)
        return QString();
    // An exchange that could not be sent whole leaves the link in a state no statement can follow.
    if (PQstatus(m_conn) != CONNECTION_BAD && PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
        return QStringLiteral("与数据库服务器的通讯中断");
    // libpq marks the connection bad once it has found the socket closed.
    if (PQstatus(m_conn) != CONNECTION_BAD)
        return QString();
    QString why = failure.ok() ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : failure.text;
    return why.isEmpty() ? QStringLiteral("数据库服务器关闭了连接") : why;
}

DbStatus PgBackend::resultStatus(PGresult *r) const
{
    const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) {
        DbStatus st;
        if (s == PGRES_TUPLES_OK) {
            st.nrows = PQntuples(r);
        } else {
            // The count of the command tag, empty for a command that counts none.
            for (const char *n = PQcmdTuples(r); *n >= '0' && *n <= '9'; ++n)
                st.nrows = st.nrows * 10 + (*n - '0');
        }
        return st;
    }
    const QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("数据库服务器没有给出语句的结果");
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

bool PgBackend::readOnlyEach(bool on, int seconds)
{
    m_eachOpens.clear();
    m_readLimit = on ? seconds : 0;
    if (on) {
        m_eachOpens << QByteArrayLiteral("BEGIN READ ONLY");
        if (seconds > 0)
            m_eachOpens << "SET LOCAL statement_timeout = " + QByteArray::number(qlonglong(seconds) * 1000);
    }
    return true;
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

void PgBackend::forget(const QString &key)
{
    const auto it = m_cache.find(key);
    if (it == m_cache.end())
        return;
    m_stale << it.value().name;
    m_used.erase(it.value().use);
    m_cache.erase(it);
}

void PgBackend::forgetAll()
{
    for (const Prepared &p : std::as_const(m_cache))
        m_stale << p.name;
    m_cache.clear();
    m_used.clear();
}

void PgBackend::remember(const QString &key, const QByteArray &name)
{
    if (m_cache.size() >= MaxCachedStatements)
        forget(m_used.back());
    m_used.push_front(key);
    m_cache.insert(key, Prepared{name, m_used.begin()});
}

void PgBackend::encode(const QString &sql, const QVariantList &params)
{
    // A large value (a file's bytes) or text leaves its room behind for the next statement only.
    if (m_bytes.capacity() > KeptValueBytes)
        std::string().swap(m_bytes);
    if (size_t(m_key.capacity()) > KeptValueBytes)
        m_key = QString();
    // The values as the server reads them, in buffers the connection keeps from one statement to the
    // next. The key: the text, then one character per value naming the type it is sent as (the types
    // sent are built-in ones, below 65536).
    m_bytes.clear();
    m_types.clear();
    m_texts.clear();
    std::vector<size_t> &at = m_valueAt;
    at.clear();
    QString &key = m_key;
    key.resize(0);
    key += sql;
    key += u'\x01';
    for (const QVariant &v : params) {
        bool null = false;
        const size_t start = m_bytes.size();
        m_types.push_back(appendPg(v, m_bytes, null));
        at.push_back(null ? std::string::npos : start);
    }
    const qsizetype head = key.size();
    key.resize(head + qsizetype(m_types.size()));
    QChar *typeChars = key.data() + head;
    for (Oid t : m_types)
        *typeChars++ = QChar(char16_t(t));
    const char *bytes = m_bytes.data();
    for (size_t start : at)
        m_texts.push_back(start == std::string::npos ? nullptr : bytes + start);
}

PGresult *PgBackend::run(const QString &sql, const QVariantList &params, bool alone, DbStatus &st)
{
    if (!m_conn) {
        st = DbStatus::failure(notConnectedText());
        return nullptr;
    }
    encode(sql, params);
    QString &key = m_key;
    const std::vector<Oid> &types = m_types;
    const std::vector<const char *> &texts = m_texts;
    // The text as the server reads it, made only for a statement not prepared yet.
    QByteArray text;
    bool reuse = true;
    auto known = m_cache.find(key);
    if (known == m_cache.end()) {
        // A text once prepared had none.
        if (sql.contains(QChar(u'\0'))) {
            // The server would read only up to it.
            st = DbStatus::failure(QStringLiteral("SQL 语句中不能含有 NUL 字符"));
            return nullptr;
        }
        int marks = 0;
        text = pgText(sql, marks);
        if (marks != params.size()) {
            st = DbStatus::failure(parameterCountText(marks, params.size()));
            return nullptr;
        }
        if (params.isEmpty()) {
            // A prepared statement keeps the shape of the tables it was made for, and the server refuses
            // it once they change ("cached plan must not change result type"): DDL starts the cache afresh.
            if (changesSchema(sql))
                forgetAll();
            reuse = reusable(sql);
        }
    }
    // On a serializable session a read outside any transaction is a serializable transaction of its
    // own. Committed, the server keeps what it read for as long as a serializable transaction that
    // overlapped it runs, on any database of the cluster: many such reads beside one long save fill
    // the server's room for them, and it then refuses saves that conflict with nothing. Rolled back,
    // it leaves nothing behind; read-only, a write inside it fails rather than being undone unseen.
    static const QByteArrayList readOnlyOpen{QByteArrayLiteral("BEGIN READ ONLY")};
    const bool readAlone = m_eachOpens.isEmpty() && !alone && m_serializableSession
                           && PQtransactionStatus(m_conn) == PQTRANS_IDLE && readsOnly(sql);
    const QByteArrayList &opens = readAlone ? readOnlyOpen : m_eachOpens;
    if (!reuse && !alone && opens.isEmpty()) {
        dropStale();
        return plain(text, st);
    }
    const bool cachedAtStart = known != m_cache.end();
    for (int attempt = 0;; ++attempt) {
        auto it = attempt == 0 && cachedAtStart ? known : m_cache.find(key);
        const bool fresh = it == m_cache.end();
        if (fresh && text.isEmpty()) {
            int marks = 0;
            text = pgText(sql, marks);
        }
        const QByteArray name = !reuse ? QByteArray() : fresh ? "vq_" + QByteArray::number(++m_named) : it.value().name;
        if (!fresh && it.value().use != m_used.begin())
            m_used.splice(m_used.begin(), m_used, it.value().use);

        // One exchange: the statements no longer wanted, in a run of their own (not while a failed
        // statement holds the transaction), then the savepoint, the preparing, the statement and the
        // savepoint's release.
        DbStatus savepoint, prepared;
        Result executed;
        {
            Pipeline p(m_conn);
            QByteArrayList dropping;
            std::vector<int> drops;
            if (!m_stale.isEmpty() && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
                dropping = m_stale;
                for (const QByteArray &old : std::as_const(dropping))
                    drops.push_back(p.query("DEALLOCATE " + old));
                p.sync();
            }
            // A read-only statement's own transaction and time limit open this run.
            std::vector<int> ahead;
            for (const QByteArray &sql : opens)
                ahead.push_back(p.query(sql));
            // The savepoint and its release are prepared statements too: parsed once per connection.
            const int prepSavepoint = alone && !m_savepointPrepared ? p.prepare(SavepointName, "SAVEPOINT vq_stmt", {}) : -1;
            const int prepRelease = alone && !m_releasePrepared ? p.prepare(ReleaseName, "RELEASE SAVEPOINT vq_stmt", {}) : -1;
            const int sp = alone ? p.execute(SavepointName, {}) : -1;
            const int prep = reuse && fresh ? p.prepare(name, text, types) : -1;
            const int exec = reuse ? p.execute(name, texts) : p.query(text);
            if (alone)
                p.execute(ReleaseName, {});   // skipped by the server when the statement failed
            p.sync();
            // A read-only statement's own transaction ends after it, in a run of its own so that it
            // ends a failed one too; the rows are read by then.
            if (!opens.isEmpty()) {
                p.query("ROLLBACK");
                p.sync();
            }
            p.read();
            for (size_t i = 0; i < drops.size(); ++i)
                if (PQresultStatus(p.result(drops[i])) == PGRES_COMMAND_OK)
                    m_stale.removeOne(dropping[qsizetype(i)]);
            for (int step : ahead) {
                const DbStatus done = resultStatus(p.result(step));
                if (!done.ok() && savepoint.ok())
                    savepoint = done;
            }
            for (int step : {prepSavepoint, prepRelease, sp}) {
                if (step < 0)
                    continue;
                PGresult *r = p.result(step);
                const DbStatus done = r && PQresultStatus(r) == PGRES_COMMAND_OK ? DbStatus() : resultStatus(r);
                if (done.ok()) {
                    m_savepointPrepared = m_savepointPrepared || step == prepSavepoint;
                    m_releasePrepared = m_releasePrepared || step == prepRelease;
                } else if (savepoint.ok()) {
                    savepoint = done;
                }
            }
            if (prep >= 0)
                prepared = resultStatus(p.result(prep));
            executed.reset(p.take(exec));
        }
        if (!savepoint.ok()) {
            st = savepoint;   // nothing after it ran, nothing was prepared
            return nullptr;
        }
        if (fresh && reuse && prepared.ok())
            remember(key, name);
        st = prepared.ok() ? resultStatus(executed.get()) : prepared;
        if (st.ok())
            return executed.release();
        // Made anew next time; the server's copy goes once the failure is rolled back.
        if (reuse)
            forget(key);
        if (alone) {
            Pipeline undo(m_conn);
            undo.query("ROLLBACK TO SAVEPOINT vq_stmt");
            undo.query("RELEASE SAVEPOINT vq_stmt");
            undo.sync();
            undo.read();
        }
        // Refused for its tables' new shape, a statement prepared earlier is prepared again and run
        // once more, where its failure has left nothing behind.
        if (attempt > 0 || fresh || !resultShapeChanged(st) || (!alone && PQtransactionStatus(m_conn) != PQTRANS_IDLE))
            return nullptr;
    }
}

DbStatus PgBackend::execute(const QString &sql, const QVariantList &params, bool alone)
{
    traced(sql, params);
    DbStatus st;
    Result r(run(sql, params, alone, st));
    return st;
}

int PgBackend::executeRun(RunStatement *run, size_t n)
{
    if (!m_conn || !m_eachOpens.isEmpty() || PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        return -1;
    for (size_t i = 0; i < n; ++i)
        if (run[i].params->isEmpty() || run[i].sql->contains(QChar(u'\0')))
            return -1;
    for (size_t i = 0; i < n; ++i)
        traced(*run[i].sql, *run[i].params);
    dropStale();
    // A pipeline does not stop at an UPDATE that finds no row: the run goes in a savepoint of its
    // own, and a run with a failure in it is rolled back to it and its statements before the
    // failure sent once more. Statements go in chunks, each read before the next is sent, so that
    // neither side waits with a full buffer.
    constexpr size_t Chunk = 256;
    struct Sent {
        int prepare = -1, execute = -1;
        QString key;
        QByteArray name;
    };
    std::vector<Sent> sent;
    size_t limit = n;
    int told = -1;
    bool undo = false, shapeRetried = false;
    for (;;) {
        size_t failed = limit;
        bool shapeChanged = false;
        for (size_t from = 0; from < limit && failed == limit; from += Chunk) {
            const size_t to = std::min(limit, from + Chunk);
            Pipeline p(m_conn);
            int head = -1;
            if (from == 0) {
                if (undo) {
                    p.query("ROLLBACK TO SAVEPOINT vq_run");
                    p.query("RELEASE SAVEPOINT vq_run");
                }
                head = p.query("SAVEPOINT vq_run");
            }
            sent.assign(to - from, Sent());
            QHash<QString, QByteArray> preparing;   // texts first met in this chunk, prepared once
            size_t unsent = to;
            for (size_t i = from; i < to; ++i) {
                encode(*run[i].sql, *run[i].params);
                Sent &out = sent[i - from];
                out.key = m_key;
                const auto known = m_cache.find(m_key);
                if (const auto inChunk = preparing.constFind(m_key); known == m_cache.end() && inChunk != preparing.cend()) {
                    out.name = *inChunk;
                } else if (known == m_cache.end()) {
                    int marks = 0;
                    const QByteArray text = pgText(*run[i].sql, marks);
                    if (marks != run[i].params->size()) {
                        run[i].status = DbStatus::failure(parameterCountText(marks, run[i].params->size()));
                        unsent = i;
                        break;
                    }
                    out.name = "vq_" + QByteArray::number(++m_named);
                    out.prepare = p.prepare(out.name, text, m_types);
                    preparing.insert(m_key, out.name);
                } else {
                    out.name = known.value().name;
                    if (known.value().use != m_used.begin())
                        m_used.splice(m_used.begin(), m_used, known.value().use);
                }
                out.execute = p.execute(out.name, m_texts);
            }
            p.sync();
            p.read();
            const DbStatus opened = head >= 0 ? resultStatus(p.result(head)) : DbStatus();
            for (size_t i = from; i < unsent && failed == limit; ++i) {
                Sent &out = sent[i - from];
                RunStatement &r = run[i];
                const DbStatus prepared = out.prepare >= 0 ? resultStatus(p.result(out.prepare)) : DbStatus();
                if (out.prepare >= 0 && prepared.ok())
                    remember(out.key, out.name);
                r.status = !opened.ok() ? opened : prepared.ok() ? resultStatus(p.result(out.execute)) : prepared;
                if (!r.status.ok()) {
                    shapeChanged = out.prepare < 0 && resultShapeChanged(r.status);
                    forget(out.key);
                    failed = i;
                } else if (r.needsRow && r.status.nrows == 0) {
                    failed = i;
                } else if (r.returnsRow) {
                    PGresult *res = p.result(out.execute);
                    r.row.clear();
                    if (PQntuples(res) > 0)
                        for (int c = 0, cols = PQnfields(res); c < cols; ++c)
                            r.row << fromPg(res, 0, c, PQftype(res, c));
                }
            }
            // After an update that found no row the server went on: what it prepared after it stays
            // on the connection and is kept for next time, never left unnamed there.
            for (size_t i = failed + 1; failed < to && i < unsent; ++i) {
                const Sent &out = sent[i - from];
                if (out.prepare >= 0 && PQresultStatus(p.result(out.prepare)) == PGRES_COMMAND_OK && !m_cache.contains(out.key))
                    remember(out.key, out.name);
            }
            if (failed == limit && unsent < to)
                failed = unsent;
            if (PQstatus(m_conn) == CONNECTION_BAD) {
                // The transaction went with the link: nothing of the run stays.
                run[0].status = DbStatus::failure(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
                return 0;
            }
        }
        if (failed == limit) {
            // Everything up to the limit ran and stays; a run that failed at its first statement
            // has nothing left in its savepoint.
            Pipeline p(m_conn);
            if (undo && limit == 0)
                p.query("ROLLBACK TO SAVEPOINT vq_run");
            const int release = p.query("RELEASE SAVEPOINT vq_run");
            p.sync();
            p.read();
            const DbStatus released = resultStatus(p.result(release));
            if (!released.ok()) {
                const size_t at = told >= 0 ? size_t(told) : n - 1;
                run[at].status = released;
                return int(at);
            }
            return told >= 0 ? told : int(n);
        }
        undo = true;
        // Refused for its tables' new shape, a statement prepared earlier is prepared again and
        // the run sent once more.
        if (shapeChanged && !shapeRetried) {
            shapeRetried = true;
            limit = n;
            told = -1;
            continue;
        }
        told = int(failed);
        limit = failed;
    }
}

std::unique_ptr<Cursor> PgBackend::open(Transaction *owner, const QString &sql, const QVariantList &params,
                                        DbStatus &st, bool alone)
{
    traced(sql, params);
    PGresult *r = run(sql, params, alone, st);
    if (!r)
        return nullptr;
    return std::make_unique<PgCursor>(owner, r);
}

DbStatus PgBackend::control(const QString &sql)
{
    traced(sql);
    if (!m_conn)
        return DbStatus::failure(notConnectedText());
    DbStatus st;
    Result r(plain(sql.toUtf8(), st));
    if (st.ok()) {
        m_serializableSession = m_serializableSession || sql == serializableSessionSql();
        dropStale();
    }
    return st;
}

bool PgBackend::readsOnly(const QString &sql)
{
    const auto known = m_readsOnly.constFind(sql);
    if (known != m_readsOnly.cend())
        return *known;
    if (m_readsOnly.size() >= MaxCachedStatements)
        m_readsOnly.clear();
    const bool reads = onlyReads(sql);
    m_readsOnly.insert(sql, reads);
    return reads;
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
