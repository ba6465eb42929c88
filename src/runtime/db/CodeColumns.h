#pragma once
// The columns that hold a code: one typed with a trailing blank names the same record as without
// it, so none is stored with one. A code column is every column the ties between records name (the
// parent's key and the dependant's column, each library declaring its ties at its start) and every
// column of a table's primary key or of a unique index, read from the database's own catalogue by
// the bound write (AmountLimits). Names (a key's …mc column among them), remarks and passwords are
// no code and keep what is typed.

#include <QString>

namespace vq {

// `table.column` holds a code (lower-case names).
void declareCodeColumn(const QString &table, const QString &column);
bool isDeclaredCodeColumn(const QString &table, const QString &column);

class Transaction;

// The column a DataWindow names "table.column" holds a code, on the database of `t` (null: the
// declared ones only).
bool isCodeColumn(Transaction *t, const QString &dbname);

// A code as it is stored: its trailing blanks left out.
QString storedCode(const QString &code);

} // namespace vq
