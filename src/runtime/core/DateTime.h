#pragma once
// Dates and times of record as text: the form both backends store and compare
// ("yyyy-MM-dd hh:mm:ss"), and a reader for the forms that reach the system.
// Values are plain local QDateTimes; nothing here converts between time zones.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace vq {

// "yyyy-MM-dd hh:mm:ss", with ".zzz" only when there are milliseconds; empty for an invalid value.
QString toSqlText(const QDateTime &dt);
// "yyyy-MM-dd"; empty for an invalid date.
QString toSqlText(const QDate &d);
// The same texts written at `out` without allocating: their length (0 for an invalid value), or -1
// for a year outside 1 to 9999, whose text only toSqlText gives.
constexpr int SqlTextChars = 24;
int sqlTextChars(const QDateTime &dt, char *out);   // `out` holds SqlTextChars
int sqlTextChars(const QDate &d, char *out);
// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm", "yyyy-MM-dd hh:mm:ss[.zzz]", "yyyy-MM-ddThh:mm:ss",
// and the same with "/" between the date parts. A date alone is midnight. nullopt otherwise.
std::optional<QDateTime> parseDateTime(const QString &text);
// A date-time as a backend reads it back: a QDateTime, or its text (SQLite); null for a null or
// unreadable value.
QDateTime dateTimeOf(const QVariant &v);

} // namespace vq
