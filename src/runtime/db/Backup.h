#pragma once
// Backup and restore of the whole database of a connection, each backend with its own tool:
// SQLite's online backup API, PostgreSQL's pg_dump (custom format) and pg_restore, started with
// argument lists (never through a shell), the password handed over in a private password file.
//
// A backup is written into a temporary file beside the target and renamed over it once complete,
// so a failed backup leaves an existing file as it was. A restore checks the file first (a backup
// of this schema on this backend, no migration the program lacks, nobody else on the database),
// then replaces the data in one transaction, and connects again (which applies what is missing).

#include "runtime/db/Schema.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vq {

enum class BackupResult {
    Done,
    NoTarget,   // the file cannot be made where it was asked for
    Failed,     // the copy failed; an existing file of that path is untouched
};

enum class RestoreResult {
    Done,
    NoFile,           // no file of that name
    NotABackup,       // not a backup of this system on this backend (or unreadable)
    Damaged,          // a backup of this system, but cut short, lengthened or with damaged pages
    UnknownMigration, // made by a program with a migration this one lacks
    OthersConnected,  // another connection uses the database
    Unreachable,      // the connection is down and cannot be made again (the server is away)
    Failed,           // the restore failed; nothing changed
};

struct BackupOutcome {
    BackupResult result = BackupResult::Failed;
    QString detail;   // for the log, never for the operator
};

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Failed;
    QString detail;
};

BackupOutcome backupDatabase(Transaction &t, const QString &target);
// `t` is connected again afterwards, whatever the outcome, where its database lets it. On SQLite a
// restore needs no working connection: it is how a damaged live file is mended.
RestoreOutcome restoreDatabase(Transaction &t, const QString &source);
RestoreOutcome restoreDatabase(Transaction &t, const QString &source, const QVector<Migration> &known);
// The reason of a refusal as the operator reads it.
QString restoreReason(RestoreResult r);

// A PostgreSQL client tool as it is started: program, arguments and environment. The connection
// goes by environment (PGHOST, PGPORT, PGUSER, PGDATABASE...), the password by PGPASSFILE naming
// `passFile`, which the caller fills with passFileText() and keeps private.
struct ToolCommand {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};
ToolCommand pgToolCommand(const ConnectSettings &s, const QString &database, const QString &tool,
                          const QStringList &arguments, const QString &passFile);
// The one line of a password file that gives `password` to any server, database and user.
QByteArray passFileText(const QString &password);

} // namespace vq
