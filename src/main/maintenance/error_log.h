#pragma once
// The system error log tb_gy_errmsg. A row is written and committed on a connection of its own: the
// work that failed may have left a transaction open on sqlca, which must be neither committed nor
// rolled back here. Texts longer than their columns are cut, so that the row is never refused.

#include <QString>

namespace vq {

struct ErrorLogRow {
    QString number, message, where, object, event, line;
};

// The rows the log keeps: once it holds them, each new error rewrites the oldest.
constexpr long long kErrorLogRows = 100;

// Writes the row when sqlca is connected; a row that cannot be written goes to the debug output.
void logSystemError(const ErrorLogRow &row);

// The database's texts of the runtime's failed statements (ui::tellDatabaseError) come here too.

} // namespace vq
