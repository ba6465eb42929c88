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

// How a server reads SQL text. PostgreSQL: dollar quotes ($$...$$, $tag$...$tag$), escape strings
// (E'\''), nested block comments, and a line comment ended by \n or \r. SQLite: [name] and `name`,
// flat block comments, a line comment ended by \n only, and its parameters ($name(...), :name, @name,
// #name, ?NNN) as one piece each. Both: 'text' and "name" with doubled quotes.
enum class SqlReading { PostgreSQL, SQLite };

struct SqlPiece {
    enum Kind { Code, Literal, Name, Comment, Parameter };
    Kind kind;
    qsizetype start;
    qsizetype end;      // one past the last character
    bool open = false;  // a quote or comment the text leaves open
};

// The text cut into code, literals, quoted names and comments as `reading` reads it.
QVector<SqlPiece> sqlPieces(QStringView sql, SqlReading reading);

} // namespace vq
