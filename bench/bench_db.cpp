// The transaction object against the plain database library on the same statements, the same values
// both ways; five rounds, each ours then raw (each side's insert, reads and small statements on a
// table of its own, made untimed), the best of each counts. After each side's round the rows each
// read counts and the table it left (every row, amounts at their scale) are compared with the other
// side's; a difference stops the bench non-zero. Prints "ms <name> <v>" for each side and
// "ratio <name> <ours / raw>".
//
// SQLite (no argument), against plain sqlite3 prepared statements: 200,000 rows of ten columns
// inserted in one transaction ("insert") and read back ("read" compares with raw reading into the
// same value types, "read_untyped" with raw reading SQLite's storage types). "small": many small
// statements as the windows make them, 20,000 rounds of a read of one row by its key and an update of
// it in one transaction, then 20,000 reads of one row by key each on its own.
//
// The raw sqlite3 side is what a good engineer writes by hand: text bound as the UTF-8 the database
// holds, an amount bound as the double nearest its decimal (its coefficient over the power of ten)
// and read back as the whole number of its smallest unit (one rounding), a date-time parsed from
// the bytes SQLite gives.
//
// --pg: the same on PostgreSQL against raw libpq (prepared statements, values as text), on a
// private cluster on a unix socket started as the tests start theirs (tests/support/pg_cluster.sh)
// and stopped at the end: 20,000 rows and 5,000 rounds of each kind ("pg_insert", "pg_read",
// "pg_read_untyped" with numbers read as doubles and date-times as text, "pg_small"). Inside a
// transaction the transaction object runs each statement in a savepoint of its own, so that a
// failed statement fails alone; raw libpq runs the statements bare.
#include "bench_pg.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/Schema.h"
#include "runtime/db/Transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vq;

namespace {

const int Runs = bench::sized(5, 1);
const int SqliteRows = bench::sized(200000, 500), SqliteRounds = bench::sized(20000, 200);
const int PgRows = bench::sized(20000, 500), PgRounds = bench::sized(5000, 200);
constexpr int PgPort = 5443;

const char *const Ddl = "create table t_bench (fdi_id int not null primary key, fds_code varchar(8), "
                        "fds_name varchar(40), fds_addr varchar(60), fds_note varchar(20), fdn_je numeric(12,2), "
                        "fdn_sl numeric(12,3), fdi_n int, fdt_rq datetime, fdb_flag smallint)";
const char *const Insert = "insert into t_bench values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const Select = "select fdi_id, fds_code, fds_name, fds_addr, fds_note, fdn_je, fdn_sl, fdi_n, fdt_rq, "
                           "fdb_flag from t_bench order by fdi_id";
// The small statements: a row read by its key and updated, then rows read by key on their own.
const char *const ReadOne = "select fds_name, fdn_je, fdi_n from t_bench where fdi_id = ?";
const char *const UpdateOne = "update t_bench set fdn_je = ?, fdi_n = ? where fdi_id = ?";
const char *const ReadAlone = "select fds_code, fdn_sl, fdt_rq from t_bench where fdi_id = ?";

// The same texts with PostgreSQL's numbered marks, for raw libpq.
const char *const PgInsert = "insert into t_bench values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";
const char *const PgReadOne = "select fds_name, fdn_je, fdi_n from t_bench where fdi_id = $1";
const char *const PgUpdateOne = "update t_bench set fdn_je = $1, fdi_n = $2 where fdi_id = $3";
const char *const PgReadAlone = "select fds_code, fdn_sl, fdt_rq from t_bench where fdi_id = $1";

struct Row {
    int id;
    QString code, name, addr, note;
    Decimal je, sl;
    int n;
    QDateTime rq;
    int flag;
};

std::vector<Row> makeRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        rows.push_back({i + 1, QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("业主%1").arg(i % 977), QStringLiteral("花园小区%1栋%2室").arg(i % 40).arg(i % 1200),
                        QStringLiteral("note %1").arg(i % 13), Decimal::fromRaw(__int128(i % 100000) * 7 + 1, 2),
                        Decimal::fromRaw(__int128(i % 5000) * 3, 3), i % 31, base.addSecs(i * 37), i % 2});
    }
    return rows;
}

// The key of round `i` of the small statements, spread over the table.
int keyOf(int i, int rows)
{
    return int((qint64(i) * 7919) % rows) + 1;
}

// The double nearest the decimal: its coefficient is exact in a double at these sizes, and the one
// division by the power of ten rounds once.
double doubleOf(const Decimal &d)
{
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    return double(qint64(d.coefficient())) / kPowers[d.scale()];
}

// An amount of `scale` places read from SQLite's double: its whole number of the smallest unit.
Decimal amountOf(double v, int scale)
{
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    return Decimal::fromRaw(std::llround(v * kPowers[scale]), scale);
}

// Keeps the reads from being optimised away.
volatile long long g_sink = 0;

struct Times {
    double insert = 1e30, read = 1e30, readUntyped = 1e30, small = 1e30;
    // Of the last round: the rows each read gave, and the table left at the end, digested.
    long long readRows = 0, untypedRows = 0;
    QByteArray table;
};

// The table's rows in key order, amounts at their scale, as one digest. `next` steps to the next row
// and gives its ten column texts.
QByteArray digestRows(const std::function<bool(QByteArray (&)[10])> &next, long long &rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray row[10];
    rows = 0;
    while (next(row)) {
        for (const QByteArray &c : row) {
            hash.addData(c);
            hash.addData("|");
        }
        ++rows;
    }
    return hash.result().toHex() + ' ' + QByteArray::number(rows);
}

const char *const DigestSqlite = "select fdi_id, fds_code, fds_name, fds_addr, fds_note, printf('%.2f', fdn_je), printf('%.3f', fdn_sl), "
                                 "fdi_n, fdt_rq, fdb_flag from t_bench order by fdi_id";
const char *const DigestPg = "select fdi_id, fds_code, fds_name, fds_addr, fds_note, fdn_je, fdn_sl, fdi_n, "
                             "to_char(fdt_rq, 'YYYY-MM-DD HH24:MI:SS.MS'), fdb_flag from t_bench order by fdi_id";

// The two sides' last rounds alike: each read's rows and the table left.
void sameResults(const char *backend, const Times &ours, const Times &raw, long long rows)
{
    if (ours.readRows != rows || raw.readRows != rows || raw.untypedRows != rows || ours.table != raw.table) {
        std::fprintf(stderr, "%s: read %lld rows ours, %lld and %lld raw, of %lld; the table left ours %s, raw %s\n", backend, ours.readRows,
                     raw.readRows, raw.untypedRows, rows, ours.table.constData(), raw.table.constData());
        std::exit(1);
    }
    std::printf("same %s %lld rows\n", backend, rows);
}

void keepBest(double &slot, const QElapsedTimer &timer)
{
    slot = std::min(slot, timer.nsecsElapsed() / 1e6);
}

[[noreturn]] void fail(const char *what, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(why));
    std::exit(1);
}

// ---- the transaction object, on either backend -----------------------------------------------

void oursInsert(Transaction &t, const std::vector<Row> &rows, Times &best)
{
    const QString insert = QString::fromUtf8(Insert);
    QElapsedTimer timer;
    timer.start();
    t.begin();
    for (const Row &r : rows) {
        if (t.execute(insert, {r.id, r.code, r.name, r.addr, r.note, QVariant::fromValue(r.je), QVariant::fromValue(r.sl),
                               r.n, r.rq, r.flag})
            != 0)
            fail("ours insert", t.SQLErrText);
    }
    if (t.commit() != 0)
        fail("ours commit", t.SQLErrText);
    keepBest(best.insert, timer);
}

void oursRead(Transaction &t, Times &best)
{
    QElapsedTimer timer;
    timer.start();
    long long sum = 0, rows = 0;
    auto c = t.open(QString::fromUtf8(Select));
    while (c->fetch() == 0) {
        ++rows;
        for (int i = 0; i < 10; ++i) {
            const QVariant v = c->value(i);
            sum += v.metaType().id();
        }
    }
    if (t.SQLCode != 100)
        fail("ours read", t.SQLErrText);
    g_sink = g_sink + sum;
    keepBest(best.read, timer);
    best.readRows = rows;
}

void oursSmall(Transaction &t, int rows, int rounds, Times &best)
{
    const QString readOne = QString::fromUtf8(ReadOne), updateOne = QString::fromUtf8(UpdateOne),
                  readAlone = QString::fromUtf8(ReadAlone);
    QElapsedTimer timer;
    timer.start();
    long long sum = 0;
    QVariantList row;
    t.begin();
    for (int i = 0; i < rounds; ++i) {
        const int key = keyOf(i, rows);
        if (t.selectInto(readOne, {key}, row) != 0)
            fail("ours small read", t.SQLErrText);
        sum += row.value(0).toString().size() + row.value(2).toLongLong();
        if (t.execute(updateOne, {QVariant::fromValue(Decimal::fromRaw(i, 2)), i % 31, key}) != 0 || t.SQLNRows != 1)
            fail("ours small update", t.SQLErrText);
    }
    if (t.commit() != 0)
        fail("ours small commit", t.SQLErrText);
    for (int i = 0; i < rounds; ++i) {
        if (t.selectInto(readAlone, {keyOf(i + rounds, rows)}, row) != 0)
            fail("ours small read alone", t.SQLErrText);
        sum += row.value(0).toString().size() + row.value(2).metaType().id();
    }
    g_sink = g_sink + sum;
    keepBest(best.small, timer);
}

// ---- SQLite ------------------------------------------------------------------------------------

// The table in `file` digested, on a connection of its own.
QByteArray digestSqlite(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, DigestSqlite, -1, &s, nullptr) != SQLITE_OK)
        fail("digest", QString::fromUtf8(sqlite3_errmsg(db)));
    long long rows = 0;
    const QByteArray digest = digestRows([&](QByteArray (&row)[10]) {
        if (sqlite3_step(s) != SQLITE_ROW)
            return false;
        for (int i = 0; i < 10; ++i)
            row[i] = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
        return true;
    }, rows);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return digest;
}

void oursSqlite(const QString &file, const std::vector<Row> &rows, Times &best)
{
    Transaction t;
    t.settings.DBMS = QStringLiteral("SQLite");
    t.settings.Database = file;
    t.settings.AutoCommit = true;
    if (t.createDatabase() != 0 || t.connect() != 0 || t.execute(QString::fromUtf8(Ddl)) != 0)
        fail("ours", t.SQLErrText);
    oursInsert(t, rows, best);
    oursRead(t, best);
    oursSmall(t, int(rows.size()), SqliteRounds, best);
    t.disconnect();
    best.table = digestSqlite(file);
}

void rawSqlite(const QString &file, const std::vector<Row> &rows, Times &best)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // The journal and the page cache as the transaction object's connection has them.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_exec(db, Ddl, nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(db, Insert, -1, &ins, nullptr);
    // The UTF-8 bytes stay alive until the step: bound without a copy.
    auto text = [](sqlite3_stmt *s, int i, const QByteArray &v) {
        sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_STATIC);
    };
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row &r : rows) {
        const QByteArray code = r.code.toUtf8(), name = r.name.toUtf8(), addr = r.addr.toUtf8(), note = r.note.toUtf8();
        sqlite3_bind_int64(ins, 1, r.id);
        text(ins, 2, code);
        text(ins, 3, name);
        text(ins, 4, addr);
        text(ins, 5, note);
        sqlite3_bind_double(ins, 6, doubleOf(r.je));
        sqlite3_bind_double(ins, 7, doubleOf(r.sl));
        sqlite3_bind_int64(ins, 8, r.n);
        const QByteArray rq = toSqlText(r.rq).toLatin1();
        text(ins, 9, rq);
        sqlite3_bind_int64(ins, 10, r.flag);
        if (sqlite3_step(ins) != SQLITE_DONE)
            fail("raw insert", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    keepBest(best.insert, timer);
    sqlite3_finalize(ins);

    // Reading back twice: into the values the program works with (exact amounts, date-times), which
    // is what the transaction object delivers, and into SQLite's own storage types only.
    for (bool typed : {true, false}) {
        timer.restart();
        long long sum = 0, read = 0;
        sqlite3_stmt *sel = nullptr;
        sqlite3_prepare_v2(db, Select, -1, &sel, nullptr);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            ++read;
            for (int i = 0; i < 10; ++i) {
                QVariant v;
                switch (sqlite3_column_type(sel, i)) {
                case SQLITE_INTEGER: v = qlonglong(sqlite3_column_int64(sel, i)); break;
                case SQLITE_FLOAT:
                    if (typed) {
                        v = QVariant::fromValue(amountOf(sqlite3_column_double(sel, i), i == 5 ? 2 : 3));
                    } else {
                        v = sqlite3_column_double(sel, i);
                    }
                    break;
                case SQLITE_TEXT: {
                    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(sel, i));
                    const int n = sqlite3_column_bytes(sel, i);
                    if (typed && i == 8)
                        v = parseSqlDateTime(t, n);
                    else
                        v = QString::fromUtf8(t, n);
                    break;
                }
                default: break;
                }
                sum += v.metaType().id();
            }
        }
        sqlite3_finalize(sel);
        g_sink = g_sink + sum;
        keepBest(typed ? best.read : best.readUntyped, timer);
        (typed ? best.readRows : best.untypedRows) = read;
    }

    // The small statements, prepared once each, read into the program's value types.
    sqlite3_stmt *readOne = nullptr, *updateOne = nullptr, *readAlone = nullptr;
    sqlite3_prepare_v2(db, ReadOne, -1, &readOne, nullptr);
    sqlite3_prepare_v2(db, UpdateOne, -1, &updateOne, nullptr);
    sqlite3_prepare_v2(db, ReadAlone, -1, &readAlone, nullptr);
    const int count = int(rows.size());
    timer.restart();
    long long sum = 0;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < SqliteRounds; ++i) {
        const int key = keyOf(i, count);
        sqlite3_bind_int64(readOne, 1, key);
        if (sqlite3_step(readOne) != SQLITE_ROW)
            fail("raw small read", QString::fromUtf8(sqlite3_errmsg(db)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(readOne, 0)),
                                               sqlite3_column_bytes(readOne, 0));
        const QVariant je = QVariant::fromValue(amountOf(sqlite3_column_double(readOne, 1), 2));
        sum += name.size() + sqlite3_column_int64(readOne, 2) + je.metaType().id();
        sqlite3_reset(readOne);
        sqlite3_bind_double(updateOne, 1, doubleOf(Decimal::fromRaw(i, 2)));
        sqlite3_bind_int64(updateOne, 2, i % 31);
        sqlite3_bind_int64(updateOne, 3, key);
        if (sqlite3_step(updateOne) != SQLITE_DONE || sqlite3_changes(db) != 1)
            fail("raw small update", QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(updateOne);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (int i = 0; i < SqliteRounds; ++i) {
        sqlite3_bind_int64(readAlone, 1, keyOf(i + SqliteRounds, count));
        if (sqlite3_step(readAlone) != SQLITE_ROW)
            fail("raw small read alone", QString::fromUtf8(sqlite3_errmsg(db)));
        const QString code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(readAlone, 0)),
                                               sqlite3_column_bytes(readAlone, 0));
        const QVariant sl = QVariant::fromValue(amountOf(sqlite3_column_double(readAlone, 1), 3));
        const QVariant rq = parseSqlDateTime(reinterpret_cast<const char *>(sqlite3_column_text(readAlone, 2)),
                                             sqlite3_column_bytes(readAlone, 2));
        sum += code.size() + sl.metaType().id() + rq.metaType().id();
        sqlite3_reset(readAlone);
    }
    g_sink = g_sink + sum;
    keepBest(best.small, timer);
    sqlite3_finalize(readOne);
    sqlite3_finalize(updateOne);
    sqlite3_finalize(readAlone);
    sqlite3_close_v2(db);
    best.table = digestSqlite(file);
}

int runSqlite()
{
    const std::vector<Row> rows = makeRows(SqliteRows);
    QTemporaryDir dir;
    Times o, r;
    for (int run = 0; run < Runs; ++run) {
        const QString n = QString::number(run);
        oursSqlite(dir.filePath(QStringLiteral("ours") + n + QStringLiteral(".db")), rows, o);
        rawSqlite(dir.filePath(QStringLiteral("raw") + n + QStringLiteral(".db")), rows, r);
        sameResults("sqlite", o, r, SqliteRows);
    }
    std::printf("ms raw_insert %.1f\nms ours_insert %.1f\nms raw_read %.1f\nms raw_read_untyped %.1f\nms ours_read %.1f\n"
                "ms raw_small %.1f\nms ours_small %.1f\n",
                r.insert, o.insert, r.read, r.readUntyped, o.read, r.small, o.small);
    std::printf("ratio insert %.3f\nratio read %.3f\nratio read_untyped %.3f\nratio small %.3f\n", o.insert / r.insert,
                o.read / r.read, o.read / r.readUntyped, o.small / r.small);
    return 0;
}

// ---- PostgreSQL --------------------------------------------------------------------------------

const char *const PgDatabase = "vq_bench_db";

// The table made afresh for each side's run, outside the time.
void freshTable(Transaction &t)
{
    if (t.execute(QStringLiteral("drop table if exists t_bench")) != 0
        || t.execute(Schema::translate(QString::fromUtf8(Ddl), Dbms::PostgreSQL)) != 0)
        fail("table", t.SQLErrText);
}

void oursPg(const bench::PgCluster &cluster, const std::vector<Row> &rows, Times &best)
{
    Transaction t;
    t.settings = cluster.settings(QString::fromLatin1(PgDatabase));
    if (t.connect(false) != 0)
        fail("ours connect", t.SQLErrText);
    freshTable(t);
    oursInsert(t, rows, best);
    oursRead(t, best);
    oursSmall(t, int(rows.size()), PgRounds, best);
    auto c = t.open(QString::fromUtf8(DigestPg));
    long long read = 0;
    best.table = digestRows([&](QByteArray (&row)[10]) {
        if (c->fetch() != 0)
            return false;
        for (int i = 0; i < 10; ++i) {
            const QVariant v = c->value(i);
            row[i] = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString().toUtf8() : v.toString().toUtf8();
        }
        return true;
    }, read);
    if (t.SQLCode != 100)
        fail("ours digest", t.SQLErrText);
}

struct PgResult {
    PGresult *r;
    explicit PgResult(PGresult *res) : r(res) {}
    ~PgResult() { PQclear(r); }
    PgResult(const PgResult &) = delete;
    PgResult &operator=(const PgResult &) = delete;
};

// A raw statement that must work: the bench stops with the reason when it does not.
void expect(PGconn *c, const PgResult &res, const char *what)
{
    const ExecStatusType s = PQresultStatus(res.r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        fail(what, QString::fromUtf8(PQerrorMessage(c)));
}

void rawPg(const bench::PgCluster &cluster, const std::vector<Row> &rows, Times &best)
{
    {
        Transaction t;
        t.settings = cluster.settings(QString::fromLatin1(PgDatabase));
        if (t.connect(false) != 0)
            fail("raw table", t.SQLErrText);
        freshTable(t);
    }
    PGconn *c = PQconnectdb(cluster.conninfo(QString::fromLatin1(PgDatabase)).constData());
    if (PQstatus(c) != CONNECTION_OK)
        fail("raw connect", QString::fromUtf8(PQerrorMessage(c)));
    expect(c, PgResult(PQexec(c, "set DateStyle = ISO")), "raw DateStyle");
    expect(c, PgResult(PQprepare(c, "ins", PgInsert, 10, nullptr)), "raw prepare");

    QElapsedTimer timer;
    timer.start();
    expect(c, PgResult(PQexec(c, "BEGIN")), "raw begin");
    for (const Row &r : rows) {
        const QByteArray v[10] = {QByteArray::number(r.id), r.code.toUtf8(), r.name.toUtf8(), r.addr.toUtf8(),
                                  r.note.toUtf8(), r.je.toString().toLatin1(), r.sl.toString().toLatin1(),
                                  QByteArray::number(r.n), toSqlText(r.rq).toLatin1(), QByteArray::number(r.flag)};
        const char *values[10];
        for (int i = 0; i < 10; ++i)
            values[i] = v[i].constData();
        expect(c, PgResult(PQexecPrepared(c, "ins", 10, values, nullptr, nullptr, 0)), "raw insert");
    }
    expect(c, PgResult(PQexec(c, "COMMIT")), "raw commit");
    keepBest(best.insert, timer);

    // Read back into the program's value types (exact amounts, date-times), and untyped: numbers as
    // doubles, date-times as text.
    for (bool typed : {true, false}) {
        timer.restart();
        long long sum = 0;
        PgResult res(PQexecParams(c, Select, 0, nullptr, nullptr, nullptr, nullptr, 0));
        expect(c, res, "raw read");
        (typed ? best.readRows : best.untypedRows) = PQntuples(res.r);
        for (int row = 0, n = PQntuples(res.r); row < n; ++row) {
            for (int i = 0; i < 10; ++i) {
                const char *t = PQgetvalue(res.r, row, i);
                const int len = PQgetlength(res.r, row, i);
                QVariant v;
                switch (i) {
                case 0:
                case 7:
                case 9: v = QByteArray::fromRawData(t, len).toLongLong(); break;
                case 5:
                case 6:
                    if (typed)
                        v = QVariant::fromValue(Decimal::parse(std::string_view(t, size_t(len))).value_or(Decimal()));
                    else
                        v = QByteArray::fromRawData(t, len).toDouble();
                    break;
                case 8:
                    if (typed)
                        v = parseSqlDateTime(t, len);
                    else
                        v = QString::fromUtf8(t, len);
                    break;
                default: v = QString::fromUtf8(t, len); break;
                }
                sum += v.metaType().id();
            }
        }
        g_sink = g_sink + sum;
        keepBest(typed ? best.read : best.readUntyped, timer);
    }

    expect(c, PgResult(PQprepare(c, "read_one", PgReadOne, 1, nullptr)), "raw prepare");
    expect(c, PgResult(PQprepare(c, "update_one", PgUpdateOne, 3, nullptr)), "raw prepare");
    expect(c, PgResult(PQprepare(c, "read_alone", PgReadAlone, 1, nullptr)), "raw prepare");
    const int count = int(rows.size());
    timer.restart();
    long long sum = 0;
    expect(c, PgResult(PQexec(c, "BEGIN")), "raw begin");
    for (int i = 0; i < PgRounds; ++i) {
        const int key = keyOf(i, count);
        const QByteArray k = QByteArray::number(key);
        const char *one[1] = {k.constData()};
        {
            PgResult res(PQexecPrepared(c, "read_one", 1, one, nullptr, nullptr, 0));
            expect(c, res, "raw small read");
            if (PQntuples(res.r) != 1)
                fail("raw small read", QStringLiteral("no row"));
            const QString name = QString::fromUtf8(PQgetvalue(res.r, 0, 0), PQgetlength(res.r, 0, 0));
            const QVariant je = QVariant::fromValue(Decimal::parse(PQgetvalue(res.r, 0, 1)).value_or(Decimal()));
            sum += name.size() + QByteArray(PQgetvalue(res.r, 0, 2)).toLongLong() + je.metaType().id();
        }
        const QByteArray je = Decimal::fromRaw(i, 2).toString().toLatin1(), n = QByteArray::number(i % 31);
        const char *three[3] = {je.constData(), n.constData(), k.constData()};
        PgResult res(PQexecPrepared(c, "update_one", 3, three, nullptr, nullptr, 0));
        expect(c, res, "raw small update");
        if (QByteArray(PQcmdTuples(res.r)) != "1")
            fail("raw small update", QStringLiteral("no row"));
    }
    expect(c, PgResult(PQexec(c, "COMMIT")), "raw commit");
    for (int i = 0; i < PgRounds; ++i) {
        const QByteArray k = QByteArray::number(keyOf(i + PgRounds, count));
        const char *one[1] = {k.constData()};
        PgResult res(PQexecPrepared(c, "read_alone", 1, one, nullptr, nullptr, 0));
        expect(c, res, "raw small read alone");
        if (PQntuples(res.r) != 1)
            fail("raw small read alone", QStringLiteral("no row"));
        const QString code = QString::fromUtf8(PQgetvalue(res.r, 0, 0), PQgetlength(res.r, 0, 0));
        const QVariant sl = QVariant::fromValue(Decimal::parse(PQgetvalue(res.r, 0, 1)).value_or(Decimal()));
        const QVariant rq = parseSqlDateTime(PQgetvalue(res.r, 0, 2), PQgetlength(res.r, 0, 2));
        sum += code.size() + sl.metaType().id() + rq.metaType().id();
    }
    g_sink = g_sink + sum;
    keepBest(best.small, timer);
    {
        PgResult res(PQexecParams(c, DigestPg, 0, nullptr, nullptr, nullptr, nullptr, 0));
        expect(c, res, "raw digest");
        int row = 0;
        long long read = 0;
        best.table = digestRows([&](QByteArray (&out)[10]) {
            if (row >= PQntuples(res.r))
                return false;
            for (int i = 0; i < 10; ++i)
                out[i] = QByteArray(PQgetvalue(res.r, row, i), PQgetlength(res.r, row, i));
            ++row;
            return true;
        }, read);
    }
    PQfinish(c);
}

int runPg()
{
    bench::PgCluster cluster("db", PgPort);
    if (!cluster.start()) {
        std::fprintf(stderr, "the PostgreSQL cluster did not start\n");
        return 1;
    }
    if (!cluster.createDatabase(QString::fromLatin1(PgDatabase)))
        return 1;
    const std::vector<Row> rows = makeRows(PgRows);
    Times o, r;
    for (int run = 0; run < Runs; ++run) {
        oursPg(cluster, rows, o);
        rawPg(cluster, rows, r);
        sameResults("pg", o, r, PgRows);
    }
    cluster.stop();
    std::printf("ms raw_pg_insert %.1f\nms ours_pg_insert %.1f\nms raw_pg_read %.1f\nms raw_pg_read_untyped %.1f\n"
                "ms ours_pg_read %.1f\nms raw_pg_small %.1f\nms ours_pg_small %.1f\n",
                r.insert, o.insert, r.read, r.readUntyped, o.read, r.small, o.small);
    std::printf("ratio pg_insert %.3f\nratio pg_read %.3f\nratio pg_read_untyped %.3f\nratio pg_small %.3f\n",
                o.insert / r.insert, o.read / r.read, o.read / r.readUntyped, o.small / r.small);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes;
    // both sides make them, and the program sets the same at its start.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--pg")))
        return runPg();
    return runSqlite();
}
