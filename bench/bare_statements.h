#pragma once
// Ours against the database's own time for what ours sends: the reads a side of ours runs on a
// SQLite handle, caught once as they ran (each with its values in place), then run bare on the
// same handle, every row stepped and every column read as text. Where ours is one statement or a
// procedure over one, a doubling in our layer shows as this ratio doubling, whatever the plain
// side's own form.

#include <QByteArray>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace vq::bench {

// The statements with result columns that `work` runs on `db`, in order, with their values.
inline std::vector<QByteArray> readsOf(sqlite3 *db, const std::function<void()> &work)
{
    std::vector<QByteArray> caught;
    // Told as each statement finishes, its values still bound.
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, [](unsigned, void *into, void *p, void *) {
        auto *stmt = static_cast<sqlite3_stmt *>(p);
        if (sqlite3_column_count(stmt) == 0)
            return 0;
        char *sql = sqlite3_expanded_sql(stmt);
        if (sql)
            static_cast<std::vector<QByteArray> *>(into)->emplace_back(sql);
        sqlite3_free(sql);
        return 0;
    }, &caught);
    work();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return caught;
}

// Each of `reads` prepared, stepped to its end with every column read as text, and finalized.
// Returns the rows read.
inline long runBare(sqlite3 *db, const std::vector<QByteArray> &reads)
{
    long rows = 0;
    for (const QByteArray &sql : reads) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare statement: %s\n%s\n", sqlite3_errmsg(db), sql.constData());
            std::exit(1);
        }
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                (void)QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        }
        sqlite3_finalize(s);
    }
    return rows;
}

// "ms <name>_statement <v>" and "statement <name> <ours / statement>".
inline void reportStatement(const char *name, double oursMs, double statementMs)
{
    std::printf("ms %s_statement %.2f\nstatement %s %.2f\n", name, statementMs, name, oursMs / statementMs);
    std::fflush(stdout);
}

} // namespace vq::bench
