#pragma once
// One backend per dialect. The transaction object keeps the commit mode and the status;
// a backend only runs statements on its connection and says how they went.

#include "runtime/db/Transaction.h"

#include <QByteArray>
#include <functional>
#include <utility>
#include <vector>

namespace vq {

struct DbStatus {
    long code = 0;       // 0, 100 or -1 as in SQLCode
    long dbcode = 0;
    QString text;
    long nrows = 0;
    QString state;       // SQLSTATE where the backend has one
    bool ok() const { return code != -1; }
    static DbStatus failure(const QString &text, long dbcode = -1, const QString &state = QString())
    {
        return {-1, dbcode, text, 0, state};
    }
};

// The message of a read from outside stopped at its time limit (StatementTimeout in zoma.ini).
QString readTimeoutText(int seconds);
// The answer of a statement on a connection that is down.
QString notConnectedText();
// A statement given another count of values than it has parameters.
QString parameterCountText(qsizetype takes, qsizetype given);
// A cursor read on after its connection closed.
QString cursorClosedText();
// A statement that writes, in a read the caller asked to be read-only.
QString readOnlyWriteText();

// "key=value;key2=value2" (commas also separate, values may be quoted); keys in lower case.
QHash<QString, QString> parseDbParm(const QString &dbparm);

// The libpq connection keywords and values of the settings, the password among them when set: what
// PostgreSQL's own tools are given to reach the same database.
std::vector<std::pair<QByteArray, QByteArray>> pgConnectionKeys(const ConnectSettings &s, const QString &database);

// One statement of a run sent together (Backend::executeRun).
struct RunStatement {
    const QString *sql = nullptr;
    const QVariantList *params = nullptr;
    bool needsRow = false;     // an UPDATE or DELETE that fails when it finds no row
    bool returnsRow = false;   // its first row is kept (an insert's generated key)
    DbStatus status;           // how it went, for those that ran
    QVariantList row;
};

// A statement handed to a backend: what the tests that follow the program's statements are told.
struct TracedStatement {
    const Transaction *owner;   // the transaction object of the connection; null for one it does not hold
    const QString &sql;
    const QVariantList &params;
};
// Called with every statement any backend is handed (a statement, a cursor's, a run's, transaction
// control) before it runs, from the thread that runs it; none by default, and none in the program.
void setStatementTrace(std::function<void(const TracedStatement &)> trace);

class Backend {
public:
    virtual ~Backend() = default;
    // The transaction object the backend runs for, named in what the trace is told.
    void setOwner(const Transaction *owner) { m_owner = owner; }
    virtual Dbms dbms() const = 0;
    // `database` is the resolved file (SQLite) or database name (PostgreSQL).
    virtual DbStatus connect(const ConnectSettings &s, const QString &database) = 0;
    virtual void disconnect() = 0;
    // Connected, and the link not known to be gone.
    virtual bool isConnected() const = 0;
    // Why the link is gone, or empty while it serves: the server ended the session or the network
    // dropped it (PostgreSQL), the file is no longer the one opened or cannot be read (SQLite).
    // `failure` is a statement's failed status, or a good one when asked before a statement.
    virtual QString linkGone(const DbStatus &failure) = 0;
    // The link is gone for good: another database stands where the one opened was, and nothing
    // reconnects to it, so the operator is told that and not that a new link is being made.
    virtual bool linkReplaced() const { return false; }
    // What the last connect opened, for another connection of the program to check before it reads
    // anything (an SQLite file's identity); empty where there is nothing to check.
    virtual QByteArray databaseIdentity() const { return {}; }
    // The next connect goes to the database `identity` names or to none.
    virtual void expectDatabase(const QByteArray &identity) { (void)identity; }
    // What the last connect did that the operator is told of (journals of another file set aside
    // beside an SQLite file), once; empty when nothing.
    virtual QString takeConnectNote() { return {}; }

    // One statement with bound values; the rows of a SELECT are counted and dropped.
    // `alone` (inside an open transaction, where needsStatementSavepoints): the statement runs in a
    // savepoint of its own, so that when it fails the transaction goes on without it.
    virtual DbStatus execute(const QString &sql, const QVariantList &params, bool alone) = 0;
    // A statement whose rows a cursor reads; on failure `st` tells why and the result is null.
    virtual std::unique_ptr<Cursor> open(Transaction *owner, const QString &sql, const QVariantList &params,
                                         DbStatus &st, bool alone) = 0;
    // The `n` statements of `run` in order inside the open transaction, in as few exchanges as the
    // backend can, with the outcome of each run alone: returns how many ran and stay, all of them
    // or those before the first that failed or, needing a row, found none (its status tells why;
    // nothing of it or after it stays). -1 where the backend sends them one at a time.
    virtual int executeRun(RunStatement *run, size_t n)
    {
        (void)run;
        (void)n;
        return -1;
    }
    // Transaction control text, run as it is (no statement savepoint).
    virtual DbStatus control(const QString &sql) = 0;
    // While on, every statement runs read-only under the time limit of `seconds` (0: none) in a
    // transaction of its own, opened and rolled back in the statement's own exchange. False where
    // the backend cannot: the caller brackets the statements itself.
    virtual bool readOnlyEach(bool on, int seconds)
    {
        (void)on;
        (void)seconds;
        return false;
    }

    // The statement that opens a transaction: implicit (first statement without AutoCommit) or begin().
    virtual QString beginSql(bool implicit, bool serializable) const = 0;
    // The session-wide serializable level, where the backend has one; empty when begin covers it.
    virtual QString serializableSessionSql() const { return QString(); }
    // PostgreSQL aborts a transaction at its first error: each statement runs alone there.
    virtual bool needsStatementSavepoints() const = 0;
    // The server ended the transaction by itself (SQLite after some errors).
    virtual bool transactionLost() const { return false; }
    // The open transaction has changed data or holds locks for it (true when unsure).
    virtual bool transactionWrote() = 0;
    // Statements from now on end after `seconds` with readTimeoutText(); 0 lifts the limit.
    // PostgreSQL keeps it for the open transaction only (runReadOnly's own or its savepoint).
    virtual DbStatus limitReads(int seconds) = 0;

protected:
    // Tells the trace, if one is set, of a statement about to run.
    void traced(const QString &sql, const QVariantList &params = {}) const;

private:
    const Transaction *m_owner = nullptr;
};

} // namespace vq
