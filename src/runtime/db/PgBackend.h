#pragma once
// PostgreSQL through libpq's extended query protocol: every statement is parsed as one statement,
// so the server itself refuses a text that holds a second one. Values are bound as parameters,
// NUMERIC comes back as text and is read exactly as Decimal. Statements are prepared once per
// connection, by their text and the types of their values (the texts used least recently go
// first), and what a statement needs around it (its savepoint, its preparing) travels with it in
// one exchange with the server.

#include "runtime/db/Backend.h"

#include <QByteArrayList>
#include <QHash>
#include <list>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vq {

class PgBackend final : public Backend {
public:
    PgBackend() = default;
    ~PgBackend() override;

    Dbms dbms() const override { return Dbms::PostgreSQL; }
    DbStatus connect(const ConnectSettings &s, const QString &database) override;
    void disconnect() override;
    bool isConnected() const override;
    QString linkGone(const DbStatus &failure) override;
    DbStatus execute(const QString &sql, const QVariantList &params, bool alone) override;
    std::unique_ptr<Cursor> open(Transaction *owner, const QString &sql, const QVariantList &params,
                                 DbStatus &st, bool alone) override;
    int executeRun(RunStatement *run, size_t n) override;
    DbStatus control(const QString &sql) override;
    QString beginSql(bool implicit, bool serializable) const override;
    QString serializableSessionSql() const override;
    bool needsStatementSavepoints() const override { return true; }
    bool transactionWrote() override;
    DbStatus limitReads(int seconds) override;
    bool readOnlyEach(bool on, int seconds) override;

private:
    // The statement's key and values as the server reads them, into m_key, m_types and m_texts.
    void encode(const QString &sql, const QVariantList &params);
    // Runs one statement; the result on success, null with `st` telling why.
    pg_result *run(const QString &sql, const QVariantList &params, bool alone, DbStatus &st);
    // One statement of our own, without parameters.
    pg_result *plain(const QByteArray &sql, DbStatus &st);
    DbStatus resultStatus(pg_result *r) const;
    int m_readLimit = 0;   // seconds, while limitReads holds
    // readOnlyEach: the statements that open each statement's read-only transaction, empty while off.
    QByteArrayList m_eachOpens;
    // Whether the session's transactions are serializable (serializableSessionSql has run).
    bool m_serializableSession = false;
    // Whether a text only reads (onlyReads), by text.
    bool readsOnly(const QString &sql);
    QHash<QString, bool> m_readsOnly;

    // Statements the server still holds for us that are no longer wanted go once it can take them.
    void dropStale();
    // The prepared statement goes from the cache; the server's copy goes with the stale ones.
    void forget(const QString &key);
    void forgetAll();
    // A statement just prepared, as the one used most recently; the least recent goes when full.
    void remember(const QString &key, const QByteArray &name);

    pg_conn *m_conn = nullptr;
    // Prepared statements by text and parameter types: the server's name, and the key's place in
    // the order of use.
    struct Prepared {
        QByteArray name;
        std::list<QString>::iterator use;
    };
    QHash<QString, Prepared> m_cache;
    std::list<QString> m_used;   // keys, the one used most recently first
    QByteArrayList m_stale;
    // The statement being run: its key and its values as the server reads them (each after the one
    // before, ended by a NUL; npos for NULL), kept so that a run of statements allocates nothing for them.
    QString m_key;
    std::string m_bytes;
    std::vector<size_t> m_valueAt;
    std::vector<unsigned int> m_types;   // Oid
    std::vector<const char *> m_texts;
    quint64 m_named = 0;
    bool m_savepointPrepared = false, m_releasePrepared = false;   // on the server, for this connection
};

} // namespace vq
