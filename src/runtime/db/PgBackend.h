#pragma once
// PostgreSQL through Qt's QPSQL driver, NUMERIC read exactly (HighPrecision) as Decimal.

#include "runtime/db/Backend.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

namespace vq {

class PgBackend final : public Backend {
public:
    PgBackend() = default;
    ~PgBackend() override;

    Dbms dbms() const override { return Dbms::PostgreSQL; }
    DbStatus connect(const ConnectSettings &s, const QString &database) override;
    void disconnect() override;
    bool isConnected() const override { return m_open; }
    DbStatus execute(const QString &sql, const QVariantList &params) override;
    std::unique_ptr<Cursor> open(Transaction *owner, const QString &sql, const QVariantList &params,
                                 DbStatus &st) override;
    DbStatus control(const QString &sql) override;
    QString beginSql(bool implicit, bool serializable) const override;
    QString serializableSessionSql() const override;
    bool needsStatementSavepoints() const override { return true; }
    bool transactionWrote() override;

private:
    // Runs `sql` with `params` on a prepared query taken from the cache (or a plain one without params).
    DbStatus run(const QString &sql, const QVariantList &params, QSqlQuery &q);
    void giveBack(const QString &sql, QSqlQuery &&q);
    friend class PgCursor;

    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
    QHash<QString, QSqlQuery> m_cache;
    std::optional<QSqlQuery> m_control;
};

} // namespace vq
