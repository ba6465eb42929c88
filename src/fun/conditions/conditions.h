#pragma once
// Conditions the windows add to their statements (f_setwhere, gf_setwhere), written once with their
// values bound: typed text only ever enters a statement as a value.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vq {

enum class Dbms;

struct BoundCondition {
    QString sql;          // "?" for each value
    QVariantList values;
};

// The typed text as a LIKE pattern that matches it literally: "%", "_" and the escape character
// "!" stand for themselves. Use it after "like ? escape '!'".
QString likeLiteral(const QString &text);
// The column contains the typed text, character for character.
BoundCondition containsLiteral(const QString &column, const QString &text);
// The column matches "%text%" with the operator's own "%" and "_" keeping their meaning.
BoundCondition containsPattern(const QString &column, const QString &text);

// The column holds one of `values`, however many: they are bound as one value (a statement takes
// at most 65,535 values on PostgreSQL and 32,766 on SQLite), an array for "= any(?)" on
// PostgreSQL, a JSON array read through json_each on SQLite. No values: no row.
BoundCondition oneOf(Dbms dbms, const QString &column, const QStringList &values);

// A table or column name a statement may be given from stored data: letters, digits and "_",
// not starting with a digit, and nothing else.
bool isPlainName(const QString &name);

// The projects an operator may see, as granted in tb_gy_xmsqb: the column holds one of them.
// For statements of our own; the windows that splice gs_sqxm keep it.
BoundCondition projectScope(const QString &column, const QString &czybm);
// The codes of a project list as gs_sqxm holds it (" in ('a','b')", quotes doubled), in its order.
QStringList sqxmCodes(const QString &sqxm);

} // namespace vq
