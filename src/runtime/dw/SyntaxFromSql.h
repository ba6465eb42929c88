#pragma once
// SyntaxFromSQL: a layout for a SELECT in a presentation style, its columns typed by what the
// database reports for the statement's result, without retrieving rows.

#include "runtime/dw/DwLayout.h"

#include <QString>
#include <optional>

namespace vq {
class Transaction;
}

namespace vq::dw {

// `presentation` is "style(type=grid)", "style(type=tabular)" or "style(type=form)" (freeform).
// The syntax text, or "" with *error (the database's text when it cannot describe the statement).
QString syntaxFromSql(Transaction &trans, const QString &select, const QString &presentation, QString *error = nullptr);

// The layout's column type for a type as the database names it: varchar(30) -> char(30),
// numeric(12,2) -> decimal(2), int -> long, timestamp -> datetime, ...; nothing when unknown.
std::optional<ColumnType> columnTypeOfDecl(const QString &declType);

// The heading a generated layout gives a column: fds_xmbm -> "Fds Xmbm".
QString headingOf(const QString &columnName);

} // namespace vq::dw
