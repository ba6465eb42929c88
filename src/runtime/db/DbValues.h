#pragma once
// Values between Qt and the backends: the DBMS names of the INI file, and a reader of the
// date-time texts SQLite hands back, straight from its bytes (core/DateTime.h writes them).

#include "runtime/db/Transaction.h"

namespace vq {

Dbms dbmsFromName(const QString &name);

// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.fff]]" (or with 'T'); invalid on anything else.
QDateTime parseSqlDateTime(const char *utf8, int len);
QDate parseSqlDate(const char *utf8, int len);

// True when the text holds more than one statement (a ';' outside quotes and comments with more after it).
bool hasSecondStatement(const QString &sql);

} // namespace vq
