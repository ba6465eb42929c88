#pragma once
// Layout library files ("vqwy_td.pbl", "vqsl_td.pbl" in the work folder): our own store of named
// layout entries, one SQLite file. Entry names are found without regard to case. A path may be
// written with backslashes, as the system forms it from gs_workpath.

#include <QString>
#include <QStringList>

namespace vq::dw {

// The entry's syntax text; "" when the file or the entry is missing or cannot be read, and then
// *error says which (a damaged file is reported as damaged, not as a missing entry).
QString libraryExport(const QString &path, const QString &entry, QString *error = nullptr);

// True when the file is a library and whole (its length and every page checked); else false
// with *error saying what is wrong.
bool libraryWhole(const QString &path, QString *error = nullptr);

// Checks the text as Create does, then creates or replaces the entry in one transaction:
// 1, or -1 with *error (the file is missing, read-only, damaged or no library, or the text is
// refused); on failure the file keeps what it had.
int libraryImport(const QString &path, const QString &entry, const QString &syntax, const QString &comment,
                  QString *error = nullptr);

// Names of the file's entries, in name order; empty with *error when the file cannot be read
// whole (never a part of a damaged file's names).
QStringList libraryEntries(const QString &path, QString *error = nullptr);
// The comment given with an entry's last import; "" when none.
QString libraryComment(const QString &path, const QString &entry);

// A new empty library file at `path` (an existing file is left alone and answers -1).
int libraryCreate(const QString &path, QString *error = nullptr);

// Makes `path` a library holding exactly the entries of the "<entry>.dw" files in `folder`
// (for the shipped library files): built beside it and put in place at once. 1 or -1 with *error.
int libraryBuild(const QString &path, const QString &folder, QString *error = nullptr);

} // namespace vq::dw
