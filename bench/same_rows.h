#pragma once
// The check that a bench's plain side found what ours found: each side's rows as lines of text, a
// row's keys and its amounts and quantities each written at its scale, compared whole. A
// difference ends the bench non-zero with the count on each side and the first line that differs.

#include "runtime/core/DateTime.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace vq::bench {

using RowLines = std::vector<QString>;

// An amount read as text (SQLite's or libpq's), at `scale` decimals; null as 0.
inline QString atScale(const QByteArray &text, int scale)
{
    return Decimal::fromString(QString::fromLatin1(text)).round(scale).toString(scale);
}
inline QString atScale(double v, int scale)
{
    return Decimal::fromDouble(v, scale).toString(scale);
}

// Column `i` of a sqlite3 row as the library holds its text.
inline QByteArray columnBytes(sqlite3_stmt *s, int i)
{
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Row `r` of our list: the text columns trimmed, then the number columns, each at its scale, then
// the date-time columns as they are stored.
inline QString oursLine(const dw::DataStore &ds, int r, const QStringList &texts, const std::vector<std::pair<QString, int>> &numbers,
                        const QStringList &dateTimes = {})
{
    QStringList out;
    for (const QString &c : texts)
        out << ds.getItemString(r, c).trimmed();
    for (const auto &[c, scale] : numbers)
        out << ds.getItemNumber(r, c).round(scale).toString(scale);
    for (const QString &c : dateTimes)
        out << toSqlText(ds.getItemDateTime(r, c));
    return out.join(u'|');
}

// Every row of our list as oursLine gives it, in the list's order.
inline RowLines oursLines(const dw::DataStore &ds, const QStringList &texts, const std::vector<std::pair<QString, int>> &numbers,
                          const QStringList &dateTimes = {})
{
    RowLines lines;
    lines.reserve(size_t(ds.rowCount()));
    for (int r = 1; r <= ds.rowCount(); ++r)
        lines.push_back(oursLine(ds, r, texts, numbers, dateTimes));
    return lines;
}

// A plain statement's row as the plain loop keeps it: every column's text.
using RawRow = std::vector<QByteArray>;
inline RawRow rawRow(sqlite3_stmt *s)
{
    const int n = sqlite3_column_count(s);
    RawRow row;
    row.reserve(size_t(n));
    for (int c = 0; c < n; ++c)
        row.push_back(columnBytes(s, c));
    return row;
}

// A kept row written as oursLine writes ours, for the comparison after the timed runs: columns
// `texts` trimmed, `numbers` (column, scale) at their scale, `dateTimes` as they are stored.
inline QString plainLine(const RawRow &r, std::initializer_list<int> texts, std::initializer_list<std::pair<int, int>> numbers,
                         std::initializer_list<int> dateTimes = {})
{
    QStringList out;
    for (int c : texts)
        out << QString::fromUtf8(r[size_t(c)]).trimmed();
    for (const auto &[c, scale] : numbers)
        out << atScale(r[size_t(c)], scale);
    for (int c : dateTimes)
        out << QString::fromUtf8(r[size_t(c)]);
    return out.join(u'|');
}

// A plain statement prepared once with its values (texts), each read keeping its rows' texts in
// `rows`; a failed read ends the bench.
struct PlainRows {
    PlainRows(sqlite3 *db, const char *sql, const std::vector<QByteArray> &values) : db(db), values(values)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "prepare: %s\n%s\n", sqlite3_errmsg(db), sql);
            std::exit(1);
        }
    }
    ~PlainRows() { sqlite3_finalize(s); }
    PlainRows(const PlainRows &) = delete;
    PlainRows &operator=(const PlainRows &) = delete;
    void read()
    {
        rows.clear();
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(s, int(i + 1), values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            rows.push_back(rawRow(s));
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "read: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(s);
    }
    sqlite3 *db;
    sqlite3_stmt *s = nullptr;
    std::vector<QByteArray> values;
    std::vector<RawRow> rows;
};

// Every kept row so.
inline RowLines plainLines(const std::vector<RawRow> &rows, std::initializer_list<int> texts,
                           std::initializer_list<std::pair<int, int>> numbers, std::initializer_list<int> dateTimes = {})
{
    RowLines lines;
    lines.reserve(rows.size());
    for (const RawRow &r : rows)
        lines.push_back(plainLine(r, texts, numbers, dateTimes));
    return lines;
}

// The two sides' rows the same; `ordered`: in the same order too, else as sets of lines.
inline void sameRows(const char *name, RowLines ours, RowLines plain, bool ordered)
{
    if (!ordered) {
        std::sort(ours.begin(), ours.end());
        std::sort(plain.begin(), plain.end());
    }
    const size_t n = std::min(ours.size(), plain.size());
    size_t i = 0;
    while (i < n && ours[i] == plain[i])
        ++i;
    if (i == n && ours.size() == plain.size()) {
        std::printf("same %s %d rows\n", name, int(ours.size()));
        return;
    }
    std::fprintf(stderr, "%s: ours %d rows, plain %d; first difference at row %d:\n  ours  %s\n  plain %s\n", name, int(ours.size()),
                 int(plain.size()), int(i + 1), i < ours.size() ? qPrintable(ours[i]) : "(none)",
                 i < plain.size() ? qPrintable(plain[i]) : "(none)");
    std::exit(1);
}

} // namespace vq::bench
