#pragma once
// The plain side of a bench, written once for both backends: a statement prepared once from a text
// with ? marks, on sqlite3 or on libpq (PQprepare, the marks as $1, $2, ...), its values bound as
// text or null, its rows stepped and read as text. On SQLite it works on a handle it is given (the
// one under our side's connection); on PostgreSQL on a libpq connection of its own. Anything that
// fails ends the bench with the reason.

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vq::bench {

[[noreturn]] inline void plainFailed(const char *what, const char *why, const QByteArray &sql = {})
{
    std::fprintf(stderr, "%s: %s\n%s\n", what, why, sql.constData());
    std::exit(1);
}

// An amount's text (SQLite's number or exact sum, PostgreSQL's numeric) as a whole number of fen,
// half a fen away from zero; an empty text is 0. Read from the bytes, without a double.
inline long long fen(const char *t, int n)
{
    int i = 0;
    bool negative = false;
    if (i < n && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    long long whole = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9')
        whole = whole * 10 + (t[i++] - '0');
    int cents = 0, places = 0;
    bool up = false;
    if (i < n && t[i] == '.') {
        ++i;
        for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i, ++places) {
            if (places < 2)
                cents = cents * 10 + (t[i] - '0');
            else if (places == 2)
                up = t[i] >= '5';
        }
    }
    if (places == 1)
        cents *= 10;
    if (i < n)
        plainFailed("amount", "not a plain decimal", QByteArray(t, n));
    const long long v = whole * 100 + cents + (up ? 1 : 0);
    return negative ? -v : v;
}

// Fen as the text of its yuan: "-12.05".
inline QByteArray yuan(long long fen)
{
    const long long a = fen < 0 ? -fen : fen;
    return (fen < 0 ? "-" : "") + QByteArray::number(a / 100) + '.' + QByteArray::number(a % 100).rightJustified(2, '0');
}

class PlainDb {
public:
    // SQLite: the handle stays its owner's.
    explicit PlainDb(sqlite3 *db) : m_sqlite(db)
    {
        m_begin = prepareSqlite("begin immediate");
        m_commit = prepareSqlite("commit");
    }
    // PostgreSQL: a connection of its own, closed with this.
    explicit PlainDb(const QByteArray &conninfo) : m_pg(PQconnectdb(conninfo.constData()))
    {
        if (PQstatus(m_pg) != CONNECTION_OK)
            plainFailed("plain connect", PQerrorMessage(m_pg));
        // Date-times read back as text in the form our side's connection has them.
        exec("set DateStyle = ISO");
    }
    ~PlainDb()
    {
        if (m_sqlite) {
            sqlite3_finalize(m_begin);
            sqlite3_finalize(m_commit);
        }
        if (m_pg)
            PQfinish(m_pg);
    }
    PlainDb(const PlainDb &) = delete;
    PlainDb &operator=(const PlainDb &) = delete;

    bool isPg() const { return m_pg != nullptr; }
    sqlite3 *sqlite() const { return m_sqlite; }
    PGconn *pg() const { return m_pg; }

    // A statement without values, run as it stands.
    // A world seeded as a stored database holds it, in whatever order: the tie triggers off for the
    // seed's transaction (tiesOn before its commit).
    void tiesOff() { exec(m_pg ? "set local vq.ties_off = 'on'" : "insert into sys_ties_off (n) values (1)"); }
    void tiesOn()
    {
        if (!m_pg)
            exec("delete from sys_ties_off");
    }
    void exec(const char *sql)
    {
        if (m_sqlite) {
            if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                plainFailed(sql, sqlite3_errmsg(m_sqlite));
            m_changes = sqlite3_changes(m_sqlite);
            return;
        }
        PGresult *r = PQexec(m_pg, sql);
        checked(r, sql);
        PQclear(r);
    }

    // A write transaction: SQLite's taking the write lock at once, prepared once; PostgreSQL's begin.
    void begin()
    {
        if (m_sqlite)
            stepSqlite(m_begin);
        else
            exec("begin");
    }
    void commit()
    {
        if (m_sqlite)
            stepSqlite(m_commit);
        else
            exec("commit");
    }

    // The rows the last write changed.
    int changes() const { return m_sqlite ? sqlite3_changes(m_sqlite) : m_changes; }

    // PostgreSQL: a finished result; the rows it changed are kept. A failure ends the bench.
    void checked(PGresult *r, const QByteArray &sql)
    {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            plainFailed("plain statement", PQerrorMessage(m_pg), sql);
        m_changes = std::atoi(PQcmdTuples(r));
    }

    QByteArray nextName() { return "plain_" + QByteArray::number(++m_named); }

private:
    sqlite3_stmt *prepareSqlite(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_sqlite, sql, -1, &s, nullptr) != SQLITE_OK)
            plainFailed("prepare", sqlite3_errmsg(m_sqlite), sql);
        return s;
    }
    void stepSqlite(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            plainFailed("plain statement", sqlite3_errmsg(m_sqlite), sqlite3_sql(s));
        sqlite3_reset(s);
    }

    sqlite3 *m_sqlite = nullptr;
    PGconn *m_pg = nullptr;
    sqlite3_stmt *m_begin = nullptr, *m_commit = nullptr;
    int m_changes = 0;
    quint64 m_named = 0;
};

class PlainStatement {
public:
    PlainStatement(PlainDb &db, const QByteArray &sql) : m_db(db), m_sql(sql)
    {
        if (sqlite3 *s = db.sqlite()) {
            if (sqlite3_prepare_v2(s, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
                plainFailed("prepare", sqlite3_errmsg(s), sql);
            return;
        }
        int marks = 0;
        const QByteArray text = numbered(sql, marks);
        m_name = db.nextName();
        PGresult *r = PQprepare(db.pg(), m_name.constData(), text.constData(), marks, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            plainFailed("prepare", PQerrorMessage(db.pg()), text);
        PQclear(r);
        m_values.resize(size_t(marks));
        m_null.assign(size_t(marks), true);
        m_pointers.assign(size_t(marks), nullptr);
    }
    ~PlainStatement()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_result)
            PQclear(m_result);
        if (!m_name.isEmpty()) {
            PGresult *r = PQexec(m_db.pg(), "deallocate " + m_name);
            PQclear(r);
        }
    }
    PlainStatement(const PlainStatement &) = delete;
    PlainStatement &operator=(const PlainStatement &) = delete;

    // Value `i` (from 1) as text, or null.
    void bind(int i, const QByteArray &v)
    {
        if (m_stmt) {
            sqlite3_bind_text(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            return;
        }
        m_values[size_t(i - 1)] = v;
        m_null[size_t(i - 1)] = false;
    }
    void bindNull(int i)
    {
        if (m_stmt) {
            sqlite3_bind_null(m_stmt, i);
            return;
        }
        m_null[size_t(i - 1)] = true;
    }

    // The next row; false past the last.
    bool next()
    {
        if (m_stmt) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW)
                return true;
            if (rc != SQLITE_DONE)
                plainFailed("plain statement", sqlite3_errmsg(m_db.sqlite()), m_sql);
            return false;
        }
        if (!m_result) {
            for (size_t i = 0; i < m_values.size(); ++i)
                m_pointers[i] = m_null[i] ? nullptr : m_values[i].constData();
            m_result = PQexecPrepared(m_db.pg(), m_name.constData(), int(m_values.size()), m_pointers.data(), nullptr,
                                      nullptr, 0);
            const ExecStatusType st = PQresultStatus(m_result);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                QByteArray values;
                for (size_t i = 0; i < m_values.size(); ++i)
                    values += "$" + QByteArray::number(int(i) + 1) + " = " + (m_null[i] ? QByteArray("null") : "'" + m_values[i] + "'") + "\n";
                plainFailed("plain statement", PQerrorMessage(m_db.pg()), m_sql + "\n" + values);
            }
            m_db.checked(m_result, m_sql);
            m_row = -1;
        }
        return ++m_row < PQntuples(m_result);
    }

    // How many values the statement takes.
    int parameters() const { return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : int(m_values.size()); }
    int columns() const { return m_stmt ? sqlite3_column_count(m_stmt) : PQnfields(m_result); }
    bool isNull(int i) const
    {
        return m_stmt ? sqlite3_column_type(m_stmt, i) == SQLITE_NULL : PQgetisnull(m_result, m_row, i) != 0;
    }
    // Column `i` (from 0) of the current row, as text.
    QString text(int i) const
    {
        if (m_stmt)
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        return QString::fromUtf8(PQgetvalue(m_result, m_row, i), PQgetlength(m_result, m_row, i));
    }
    QByteArray bytes(int i) const
    {
        if (m_stmt)
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        return QByteArray(PQgetvalue(m_result, m_row, i), PQgetlength(m_result, m_row, i));
    }

    // Column `i` as a number, as SQLite converts it (0 for null).
    double number(int i) const
    {
        if (m_stmt)
            return sqlite3_column_double(m_stmt, i);
        return std::strtod(PQgetvalue(m_result, m_row, i), nullptr);
    }
    // Column `i`, an amount, as a whole number of fen (0 for null).
    long long fen(int i) const
    {
        if (isNull(i))
            return 0;
        if (m_stmt)
            return bench::fen(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        return bench::fen(PQgetvalue(m_result, m_row, i), PQgetlength(m_result, m_row, i));
    }
    // Column `i` as the library holds its text, unconverted.
    const char *chars(int i) const
    {
        if (m_stmt)
            return reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return PQgetvalue(m_result, m_row, i);
    }

    // Back before the first row, the values kept.
    void reset()
    {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            return;
        }
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
    }

    // A write, run to its end.
    void run()
    {
        next();
        reset();
    }

    // Read to its end; the first column of the first row.
    QByteArray first()
    {
        QByteArray out;
        while (next())
            if (out.isNull())
                out = bytes(0);
        reset();
        return out;
    }

private:
    // The text with its ? marks outside quotes as $1, $2, ...
    static QByteArray numbered(const QByteArray &sql, int &marks)
    {
        QByteArray out;
        out.reserve(sql.size() + 16);
        char quote = 0;
        for (char c : sql) {
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '?') {
                out += '$' + QByteArray::number(++marks);
                continue;
            }
            out += c;
        }
        return out;
    }

    PlainDb &m_db;
    QByteArray m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    QByteArray m_name;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_null;
    std::vector<const char *> m_pointers;
    PGresult *m_result = nullptr;
    int m_row = -1;
};

} // namespace vq::bench
