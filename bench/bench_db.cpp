// The transaction object against plain sqlite3 prepared statements: 200,000 rows of ten columns
// inserted in one transaction and read back, the same values both ways. Prints "ms <name> <v>"
// for each side and "ratio insert|read <ours / raw>"; the best of three runs counts. "read" compares
// with raw reading into the same value types, "read_untyped" with raw reading SQLite's storage types.
#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace vq;

namespace {

constexpr int Rows = 200000;

const char *const Ddl = "create table t_bench (fdi_id int not null primary key, fds_code varchar(8), "
                        "fds_name varchar(40), fds_addr varchar(60), fds_note varchar(20), fdn_je numeric(12,2), "
                        "fdn_sl numeric(12,3), fdi_n int, fdt_rq datetime, fdb_flag smallint)";
const char *const Insert = "insert into t_bench values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const Select = "select fdi_id, fds_code, fds_name, fds_addr, fds_note, fdn_je, fdn_sl, fdi_n, fdt_rq, "
                           "fdb_flag from t_bench order by fdi_id";

struct Row {
    int id;
    QString code, name, addr, note;
    Decimal je, sl;
    int n;
    QDateTime rq;
    int flag;
};

std::vector<Row> makeRows()
{
    std::vector<Row> rows;
    rows.reserve(Rows);
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < Rows; ++i) {
        rows.push_back({i + 1, QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("业主%1").arg(i % 977), QStringLiteral("花园小区%1栋%2室").arg(i % 40).arg(i % 1200),
                        QStringLiteral("note %1").arg(i % 13), Decimal::fromRaw(__int128(i % 100000) * 7 + 1, 2),
                        Decimal::fromRaw(__int128(i % 5000) * 3, 3), i % 31, base.addSecs(i * 37), i % 2});
    }
    return rows;
}

double doubleOf(const Decimal &d)
{
    return std::strtod(d.toStdString().c_str(), nullptr);
}

// Keeps the reads from being optimised away.
volatile long long g_sink = 0;

struct Times {
    double insert = 1e30, read = 1e30, readUntyped = 1e30;
};

void ours(const QString &file, const std::vector<Row> &rows, Times &best)
{
    Transaction t;
    t.settings.DBMS = QStringLiteral("SQLite");
    t.settings.Database = file;
    t.settings.AutoCommit = true;
    if (t.createDatabase() != 0 || t.connect() != 0 || t.execute(QString::fromUtf8(Ddl)) != 0) {
        std::fprintf(stderr, "ours: %s\n", qPrintable(t.SQLErrText));
        std::exit(1);
    }
    const QString insert = QString::fromUtf8(Insert);
    QElapsedTimer timer;
    timer.start();
    t.begin();
    for (const Row &r : rows) {
        if (t.execute(insert, {r.id, r.code, r.name, r.addr, r.note, QVariant::fromValue(r.je), QVariant::fromValue(r.sl),
                               r.n, r.rq, r.flag})
            != 0) {
            std::fprintf(stderr, "ours insert: %s\n", qPrintable(t.SQLErrText));
            std::exit(1);
        }
    }
    t.commit();
    best.insert = std::min(best.insert, timer.nsecsElapsed() / 1e6);

    timer.restart();
    long long sum = 0;
    auto c = t.open(QString::fromUtf8(Select));
    while (c->fetch() == 0) {
        for (int i = 0; i < 10; ++i) {
            const QVariant v = c->value(i);
            sum += v.metaType().id();
        }
    }
    g_sink = g_sink + sum;
    best.read = std::min(best.read, timer.nsecsElapsed() / 1e6);
}

void raw(const QString &file, const std::vector<Row> &rows, Times &best)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, Ddl, nullptr, nullptr, nullptr);
    sqlite3_stmt *ins = nullptr;
    sqlite3_prepare_v2(db, Insert, -1, &ins, nullptr);
    auto text = [&](int i, const QString &s) {
        sqlite3_bind_text16(ins, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    };
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row &r : rows) {
        sqlite3_bind_int64(ins, 1, r.id);
        text(2, r.code);
        text(3, r.name);
        text(4, r.addr);
        text(5, r.note);
        sqlite3_bind_double(ins, 6, doubleOf(r.je));
        sqlite3_bind_double(ins, 7, doubleOf(r.sl));
        sqlite3_bind_int64(ins, 8, r.n);
        const QByteArray rq = toSqlText(r.rq).toLatin1();
        sqlite3_bind_text(ins, 9, rq.constData(), int(rq.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(ins, 10, r.flag);
        if (sqlite3_step(ins) != SQLITE_DONE) {
            std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(ins);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    best.insert = std::min(best.insert, timer.nsecsElapsed() / 1e6);
    sqlite3_finalize(ins);

    // Reading back twice: into the values the program works with (exact amounts, date-times), which
    // is what the transaction object delivers, and into SQLite's own storage types only.
    for (bool typed : {true, false}) {
        timer.restart();
        long long sum = 0;
        sqlite3_stmt *sel = nullptr;
        sqlite3_prepare_v2(db, Select, -1, &sel, nullptr);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            for (int i = 0; i < 10; ++i) {
                QVariant v;
                switch (sqlite3_column_type(sel, i)) {
                case SQLITE_INTEGER: v = qlonglong(sqlite3_column_int64(sel, i)); break;
                case SQLITE_FLOAT:
                    if (typed) {
                        const int scale = i == 5 ? 2 : 3;
                        v = QVariant::fromValue(Decimal::fromDouble(sqlite3_column_double(sel, i)).round(scale).rescaled(scale));
                    } else {
                        v = sqlite3_column_double(sel, i);
                    }
                    break;
                case SQLITE_TEXT: {
                    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(sel, i)),
                                                        sqlite3_column_bytes(sel, i));
                    if (typed && i == 8)
                        v = parseDateTime(t).value_or(QDateTime());
                    else
                        v = t;
                    break;
                }
                default: break;
                }
                sum += v.metaType().id();
            }
        }
        sqlite3_finalize(sel);
        g_sink = g_sink + sum;
        double &slot = typed ? best.read : best.readUntyped;
        slot = std::min(slot, timer.nsecsElapsed() / 1e6);
    }
    sqlite3_close_v2(db);
}

} // namespace

int main()
{
    // Without TZ, glibc looks at /etc/localtime again for every local date-time Qt makes;
    // both sides make them, and the program sets the same at its start.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    const std::vector<Row> rows = makeRows();
    QTemporaryDir dir;
    Times o, r;
    for (int run = 0; run < 3; ++run) {
        const QString n = QString::number(run);
        raw(dir.filePath(QStringLiteral("raw") + n + QStringLiteral(".db")), rows, r);
        ours(dir.filePath(QStringLiteral("ours") + n + QStringLiteral(".db")), rows, o);
    }
    std::printf("ms raw_insert %.1f\nms ours_insert %.1f\nms raw_read %.1f\nms raw_read_untyped %.1f\nms ours_read %.1f\n",
                r.insert, o.insert, r.read, r.readUntyped, o.read);
    std::printf("ratio insert %.3f\nratio read %.3f\nratio read_untyped %.3f\n", o.insert / r.insert, o.read / r.read,
                o.read / r.readUntyped);
    return 0;
}
