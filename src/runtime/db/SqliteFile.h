#pragma once
// The identity of an SQLite database file and of its journals, kept in a record beside it. SQLite
// finds a file's -wal and -shm by the path's name alone, and the WAL names no database: a journal
// left at the path by a file that has gone from it would be taken by the next file put there. Every
// connection of the program notes there which file and journals it works on, and every opener of the
// path compares the record first, setting aside only journals it names as another file's.

#include <QString>

#include <optional>

struct sqlite3;

namespace vq {

struct SqliteFileId {
    quint64 dev = 0, ino = 0;
    bool operator==(const SqliteFileId &) const = default;
};

// The file now at `path`, none when nothing is there.
std::optional<SqliteFileId> sqliteFileAt(const QString &path);

struct SqliteFiles {
    std::optional<SqliteFileId> file, wal, shm;
};

// The record beside `database` and the lock its look, move, open and write are made under.
QString sqliteRecordOf(const QString &database);
QString sqliteRecordLockOf(const QString &database);

// Opens `database` as every connection of the program does: under the lock, journals the record
// names as those of another file than the one at the path now go aside (`note` then says so); after
// the first read the record names the file opened and its journals. A record that is missing,
// unreadable, of another machine or cannot be written leaves the open as SQLite's alone. Null with
// `rc` and the handle's text in `why` when SQLite cannot open the file.
sqlite3 *openSqliteDatabase(const QString &database, int flags, int busyMs, int &rc, QString &why, QString *note);

// Moves the journal `suffix` ("-wal", "-shm") of the file `oldIno` that stood at `database` aside,
// as `<database>.replaced-<oldIno><suffix>` (`.2`, `.3`… before the suffix when taken); the name
// it took, empty when it could not be moved.
QString setJournalAside(const QString &database, const char *suffix, quint64 oldIno);

// Writes the record for `files`, only while `files.file` is the file at the path.
void recordSqliteFiles(const QString &database, const SqliteFiles &files, int busyMs);

} // namespace vq
