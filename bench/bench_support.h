#pragma once
// What the benches share: the best of a few timed runs, the lines they print, a text column of a
// plain sqlite3 statement read as the program reads it, the bench's own SQLite database with the
// whole schema, and a tree item found among its parent's children.

#include "runtime/core/DateTime.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/TreeView.h"

#include <QCoreApplication>
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vq::bench {

// "--smoke" among the arguments: a few hundred rows, one round, on SQLite, as CI runs every bench
// after the tests to see it still runs through to its ratios (not held to their goals at that
// size). Read from the process's own command line, so that sizes at file scope can take it before
// main runs.
inline bool smoke()
{
    static const bool on = [] {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return line.find(std::string("\0--smoke\0", 9)) != std::string::npos;
    }();
    return on;
}

// A bench's size: `full` when it measures, `small` under --smoke.
inline int sized(int full, int small)
{
    return smoke() ? small : full;
}

// The best of `runs` runs of `work` in milliseconds; `prepare` runs untimed before each.
inline double best(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double ms = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const auto a = std::chrono::steady_clock::now();
        work();
        const auto b = std::chrono::steady_clock::now();
        ms = std::min(ms, std::chrono::duration<double, std::milli>(b - a).count());
    }
    return ms;
}

// Ours and the plain side timed in turn, `runs` rounds of each (ours, plain, ours, plain), so that
// both meet the disk and the machine at the same pace; each side's `prepare` runs untimed before its
// round, and events still pending after a round are handled outside the timed spans. The best of
// each side, in milliseconds.
struct InTurn {
    double ours, plain;
};
inline InTurn inTurn(int runs, const std::function<void()> &prepareOurs, const std::function<void()> &ours,
                     const std::function<void()> &preparePlain, const std::function<void()> &plain)
{
    InTurn ms{1e300, 1e300};
    for (int r = 0; r < runs; ++r) {
        ms.ours = std::min(ms.ours, best(1, prepareOurs, ours));
        QCoreApplication::processEvents();
        ms.plain = std::min(ms.plain, best(1, preparePlain, plain));
        QCoreApplication::processEvents();
    }
    return ms;
}

// "ms <name>_<ours> <v>", "ms <name>_plain <v>" (with `decimals` places) and "ratio <name> <ours / plain>".
inline void report(const char *name, const char *ours, double oursMs, double plainMs, int decimals = 2)
{
    std::printf("ms %s_%s %.*f\nms %s_plain %.*f\nratio %s %.2f\n", name, ours, decimals, oursMs, name, decimals, plainMs,
                name, oursMs / plainMs);
    std::fflush(stdout);
}

inline QString text(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// A plain statement prepared once; a text that does not prepare ends the bench with the reason.
inline sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n%s\n", sqlite3_errmsg(db), sql);
        std::exit(1);
    }
    return s;
}

// A plain statement that must work: the bench stops with the reason when it does not.
inline void bindText(sqlite3_stmt *s, int i, const QByteArray &v)
{
    sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

// One row written by a prepared statement; a refusal ends the bench.
inline void step(sqlite3 *db, sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_DONE) {
        std::fprintf(stderr, "write: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(s);
}

// A prepared select read to its end, the first column of its first row kept; a failed read ends
// the bench.
inline QByteArray readFirst(sqlite3 *db, sqlite3_stmt *q)
{
    QByteArray first;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW)
        if (first.isNull())
            first = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)), sqlite3_column_bytes(q, 0));
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "read: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(q);
    return first;
}

inline void exec(sqlite3 *db, const char *sql);

// A world seeded as a stored database holds it, in whatever order: the tie triggers off for the
// seed's transaction (tiesOn before its commit).
inline void tiesOff(sqlite3 *db)
{
    exec(db, "insert into sys_ties_off (n) values (1)");
}
inline void tiesOn(sqlite3 *db)
{
    exec(db, "delete from sys_ties_off");
}

inline void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The best of `runs` reads of `sql` with `values` (datetimes as the program stores them), prepared
// once and its rows read column by column; a row count other than `expected` ends the bench.
inline double plainRead(sqlite3 *db, const QString &sql, const QVariantList &values, int expected, int runs)
{
    sqlite3_stmt *s = prepare(db, sql.toUtf8().constData());
    const double ms = best(runs, [] {}, [&] {
        sqlite3_reset(s);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            bindText(s, i + 1, v.metaType().id() == QMetaType::QDateTime ? toSqlText(v.toDateTime()).toUtf8() : v.toString().toUtf8());
        }
        int rows = 0;
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_FLOAT)
                    (void)sqlite3_column_double(s, c);
                else
                    (void)text(s, c);
            }
        }
        if (rows != expected) {
            std::fprintf(stderr, "plain side: %d rows, the list %d\n", rows, expected);
            std::exit(1);
        }
    });
    sqlite3_finalize(s);
    return ms;
}

// VQ_BENCH_PLAN set: each statement run on `db` that takes a millisecond or more is written to
// stderr with its time and its values (VQ_BENCH_PLAN=<ms>: that long or more; =all: every one).
// stopTracing(db) ends it.
inline void traceStatements(sqlite3 *db)
{
    if (!qEnvironmentVariableIsSet("VQ_BENCH_PLAN"))
        return;
    static const double least = [] {
        const QByteArray v = qgetenv("VQ_BENCH_PLAN");
        bool ok = false;
        const double ms = v.toDouble(&ok);
        return v == "all" ? 0.0 : ok ? ms : 1.0;
    }();
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, [](unsigned, void *, void *stmt, void *ns) {
        const double ms = double(*static_cast<sqlite3_int64 *>(ns)) / 1e6;
        if (ms >= least) {
            char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
            std::fprintf(stderr, "%.2f ms %s\n", ms, sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
            sqlite3_free(sql);
        }
        return 0;
    }, nullptr);
}

inline void stopTracing(sqlite3 *db)
{
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

// A new SQLite file at `file` with the program's schema, `t` connected to it.
inline bool schemaDatabase(Transaction &t, const QString &file)
{
    t.settings.DBMS = QStringLiteral("SQLite");
    t.settings.Database = file;
    t.settings.AutoCommit = true;
    if (t.createDatabase() != 0 || t.connect() != 0) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(t.SQLErrText));
        return false;
    }
    return true;
}

// Before the QApplication: no screen, and TZ as the program's main sets it (without it glibc looks at
// /etc/localtime again for every local date-time Qt makes).
inline void programEnvironment()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The sqlite3 handle under `t`, or null when it is not on SQLite.
inline sqlite3 *sqliteHandle(Transaction &t)
{
    auto *backend = dynamic_cast<SqliteBackend *>(t.backend());
    return backend ? backend->handle() : nullptr;
}

// Every message box is a fault in a bench that drives a real window: it stops with its text.
class StopOnMessage : public ui::Dialogs {
public:
    int messageBox(const QString &, const QString &text, ui::Icon, ui::Buttons, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::exit(1);
    }
    int fileOpen(ui::FileRequest &) override { return 0; }
    int fileSave(ui::FileRequest &) override { return 0; }
    int chooseFont(QFont &) override { return 0; }
    int chooseColor(QColor &) override { return 0; }
    int printerSetup(QPrinter &) override { return 0; }
    void beep() override { }
    bool showHelp(const QString &, const QString &) override { return false; }
    ui::MenuItem *popupMenu(ui::MenuItem *, QPoint) override { return nullptr; }
};

// The first child of `parent` for which `match` holds, or 0.
inline long treeChild(const ui::TreeView &tv, long parent, const std::function<bool(const ui::TreeViewItem &)> &match)
{
    for (long h = tv.findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        if (match(item))
            return h;
    }
    return 0;
}

} // namespace vq::bench
