#pragma once
// Values between Qt and the backends: the DBMS names of the INI file, and a reader of the
// date-time texts SQLite hands back, straight from its bytes (core/DateTime.h writes them).

#include "runtime/db/Transaction.h"

#include <functional>

namespace vq {

Dbms dbmsFromName(const QString &name);

// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.fff]]" (or with 'T'); invalid on anything else.
QDateTime parseSqlDateTime(const char *utf8, int len);
QDate parseSqlDate(const char *utf8, int len);

// Calls `outside` on each stretch of text that is not a quoted literal, identifier or comment,
// and copies the rest unchanged; the result is the text with those stretches replaced.
QString mapOutsideQuotes(const QString &sql, const std::function<QString(const QString &)> &outside);

// True when the text holds more than one statement (a ';' outside quotes and comments with more after it).
bool hasSecondStatement(const QString &sql);

} // namespace vq
