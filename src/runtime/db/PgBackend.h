#pragma once
// PostgreSQL through libpq's extended query protocol: every statement is parsed as one statement,
// so the server itself refuses a text that holds a second one. Values are bound as parameters,
// NUMERIC comes back as text and is read exactly as Decimal.

#include "runtime/db/Backend.h"

#include <QByteArrayList>
#include <QHash>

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
    DbStatus execute(const QString &sql, const QVariantList &params) override;
    std::unique_ptr<Cursor> open(Transaction *owner, const QString &sql, const QVariantList &params,
                                 DbStatus &st) override;
    DbStatus control(const QString &sql) override;
    QString beginSql(bool implicit, bool serializable) const override;
    QString serializableSessionSql() const override;
    bool needsStatementSavepoints() const override { return true; }
    bool transactionWrote() override;
    DbStatus limitReads(int seconds) override;

private:
    // Runs one statement; the result on success, null with `st` telling why.
    pg_result *run(const QString &sql, const QVariantList &params, DbStatus &st);
    // One statement of our own, without parameters.
    pg_result *plain(const QByteArray &sql, DbStatus &st);
    DbStatus resultStatus(pg_result *r) const;
    int m_readLimit = 0;   // seconds, while limitReads holds
    // Statements the server still holds for us that are no longer wanted go once it can take them.
    void dropStale();

    pg_conn *m_conn = nullptr;
    // Prepared statements by text and parameter types: the server's name and its parameter count.
    QHash<QString, QByteArray> m_cache;
    QByteArrayList m_stale;
    quint64 m_named = 0;
};

} // namespace vq
