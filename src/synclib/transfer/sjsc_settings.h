#pragma once
// The settings file "sjsc.ini" of a data transfer: section "dest", the central database's
// connection. Only the transfer window and its settings window read or write it.

#include "runtime/db/Transaction.h"

#include <QString>

namespace vq {

// The work folder and "sjsc.ini" with one separator between them.
QString sjscIniPath(const QString &workpath);
// `workpath` and `name` with one separator between them; `trimmed`: a folder ending in spaces
// after its separator still counts as ending in one.
QString inWorkFolder(const QString &workpath, const QString &name, bool trimmed);

// Section "dest" as a connection: DBMS, Database, ServerName, LogId, LogPassword (turned back from
// its protected form), DBParm; automatic commit on. A relative SQLite file lies in the file's folder.
ConnectSettings destinationSettings(const QString &iniFile);

// Whether two connections reach one database: the same backend and SQLite file, or the same
// server, port and database name.
bool sameDatabase(const ConnectSettings &a, const QString &aFile, const ConnectSettings &b, const QString &bFile);

} // namespace vq
