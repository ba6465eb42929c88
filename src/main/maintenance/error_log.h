#pragma once
// The system error log tb_gy_errmsg. A row is written and committed on a connection of its own: the
// work that failed may have left a transaction open on sqlca, which must be neither committed nor
// rolled back here, or sqlca's link may be gone (the failure itself). Texts longer than their
// columns are cut, so that the row is never refused.

#include "runtime/db/Transaction.h"

#include <QString>

#include <functional>

namespace vq {

struct ErrorLogRow {
    QString number, message, where, object, event, line;
};

// The rows the log keeps: once it holds them, each new error rewrites the oldest.
constexpr long long kErrorLogRows = 100;

// Writes the row with the settings sqlca was given, connected or not. A row the database cannot take
// now (the server away, another workstation holding the SQLite file) is kept in memory, at most the
// log's own number of rows, and written into that database first at the next write there or once
// sqlca connects again.
void logSystemError(const ErrorLogRow &row);

// Where the log connects: sqlca's settings (its file resolved as sqlca resolves it) unless `target`
// gives others; empty: sqlca's again.
void setErrorLogTarget(std::function<ConnectSettings()> target);
// The settings the log's connection is made with: the target's, with a short wait for a busy SQLite
// file, and a bounded connect to PostgreSQL unless DBParm gives its own connect_timeout.
ConnectSettings errorLogSettings();
// Rows waiting in memory for the database the log writes to now.
int errorLogRowsKept();

// The database's texts of the runtime's failed statements (ui::tellDatabaseError) come here too.

} // namespace vq
