#pragma once
// SQLite through its C API: one handle, a cache of prepared statements keyed by their text (the
// texts used least recently go first), WAL journal, a busy timeout, and the server functions the
// application's SQL relies on.

#include "runtime/db/Backend.h"
#include "runtime/db/ConnectionLock.h"
#include "runtime/db/SqliteFile.h"

#include <QDeadlineTimer>
#include <QHash>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vq {

class SqliteBackend final : public Backend {
public:
    SqliteBackend() = default;
    ~SqliteBackend() override;

    Dbms dbms() const override { return Dbms::SQLite; }
    DbStatus connect(const ConnectSettings &s, const QString &database) override;
    void disconnect() override;
    bool isConnected() const override { return m_db != nullptr; }
    QString linkGone(const DbStatus &failure) override;
    bool linkReplaced() const override;
    QByteArray databaseIdentity() const override;
    void expectDatabase(const QByteArray &identity) override;
    QString takeConnectNote() override { return std::exchange(m_note, QString()); }
    DbStatus execute(const QString &sql, const QVariantList &params, bool alone) override;
    std::unique_ptr<Cursor> open(Transaction *owner, const QString &sql, const QVariantList &params,
                                 DbStatus &st, bool alone) override;
    DbStatus control(const QString &sql) override;
    QString beginSql(bool implicit, bool serializable) const override;
    bool needsStatementSavepoints() const override { return false; }
    bool transactionLost() const override;
    bool transactionWrote() override;
    DbStatus limitReads(int seconds) override;

    sqlite3 *handle() const { return m_db; }

    // While on, a statement that would change the database is refused before it runs, as on a
    // read-only connection. Not a pragma: changing one makes every cached statement be prepared
    // again, and a one-off condition on a layout's SELECT would pay that on each retrieve.
    void setQueryOnly(bool on) { m_queryOnly = on; }
    bool queryOnly() const { return m_queryOnly; }

    // Makes a new database file (none there, or an empty one); connect() opens only existing ones.
    static DbStatus create(const QString &database);

    // Prepared statement for `sql`, from the cache when one is free; null with `st` on failure.
    // SQLite prepares a cached statement again by itself when the schema has changed since.
    sqlite3_stmt *acquire(const QString &sql, DbStatus &st);
    // Back into the cache, reset and unbound, as the text used most recently.
    void release(const QString &sql, sqlite3_stmt *stmt);
    // With `keep`, texts are bound in place and kept there: it must outlive the bindings.
    DbStatus bind(sqlite3_stmt *stmt, const QVariantList &params, std::vector<QByteArray> *keep = nullptr);
    DbStatus lastError() const;

    // The result columns of a statement (what each holds, its name and declared type), worked out
    // once for each preparation of it: a schema change prepares it again, and its columns anew.
    struct Columns;
    std::shared_ptr<Columns> columnsOf(sqlite3_stmt *stmt);

    // Registers getdate, left, right, the exact sum/total/avg and the datetime collation.
    static int registerFunctions(sqlite3 *db);

private:
    // From the cache or newly prepared, whatever it does.
    sqlite3_stmt *prepared(const QString &sql, DbStatus &st);
    void finalize(sqlite3_stmt *stmt);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QByteArray m_pathBytes;
    // The file the last connect opened, kept past a disconnect: a link made anew goes to that file
    // or to none, never to another database put at its path meanwhile. With it, its journals as
    // that connect found them: only those are ever moved aside.
    using FileId = SqliteFileId;
    std::optional<FileId> m_file, m_wal, m_shm;
    QString m_filePath;
    // True, with the journals moved aside, when the file at the path is no longer the one opened.
    bool replacedAtPath();
    // Notes journals made since, and the record beside the file names them.
    void noteJournals();
    int m_busyMs = 5000;
    ConnectionLock m_lock;
    QString m_note;   // what the last connect set aside
    // The free statements of each text, and the text's place in the order of use.
    struct Cached {
        std::vector<sqlite3_stmt *> free;
        std::list<QString>::iterator use;
    };
    QHash<QString, Cached> m_cache;
    std::list<QString> m_used;   // the cached texts, the one released most recently first
    // The entry last found and its text: the rows of a save run one text again and again, found
    // then without hashing it. Forgotten whenever the cache gains or loses a text.
    Cached *cachedOf(const QString &sql);
    Cached *m_last = nullptr;
    QString m_lastText;
    bool m_queryOnly = false;
    int m_readLimit = 0;   // seconds, while limitReads holds
    QDeadlineTimer m_readDeadline;
    QHash<sqlite3_stmt *, std::shared_ptr<Columns>> m_columnsOf;   // statements alive, cached or in use
};

// The refusal of a file whose check at connect failed with SQLite's result `code` (SQLITE_OK: the
// check listed the faults in `detail`): damaged only when SQLite finds it so; a file that cannot be
// written, opened or read now, or that another workstation holds locked, is told as what it is.
DbStatus sqliteConnectRefusal(const QString &database, int code, const QString &detail);

// What is wrong with the open database file of `size` bytes: its length is not its pages, or
// SQLite's integrity check faults a page; "" when it is whole. A file that lies in place
// (a backup, a layout library) is checked before anything takes it for good.
QString sqliteFileDamage(sqlite3 *db, qint64 size);

} // namespace vq
