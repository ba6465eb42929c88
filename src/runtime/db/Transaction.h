#pragma once
// The transaction object: one database connection with the status of its last statement.
// Every statement takes bound parameters; SQL text is never built from outside input.
// Errors are results: SQLCode 0 success, 100 not found, -1 error, with SQLErrText and SQLDBCode.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace vq {

enum class Dbms { None, SQLite, PostgreSQL };

class Backend;   // one per dialect, in db/
class AmountLimits;
class Cursor;
struct DbStatus;
struct RunStatement;

struct ConnectSettings {
    QString DBMS;        // "SQLite" | "PostgreSQL"
    QString Database;    // SQLite: the file; PostgreSQL: the database name
    QString ServerName;  // PostgreSQL: host name or socket folder, optional ":port"
    QString LogId;
    QString LogPass;     // never logged, shown or put into an error text
    QString DBParm;      // "key=value;..." passed to the driver (port, sslmode, busy_timeout, ...)
    bool AutoCommit = false;
    int StatementTimeout = 30;   // seconds a read from outside may take (runReadOnly); 0: no limit
};

// Column information of a result, for the DataWindow engine and SyntaxFromSQL.
struct ResultColumn {
    QString name;
    QString declType;    // as the backend names it: "varchar(30)", "numeric(12,2)", "timestamp", ...
};

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    ConnectSettings settings;

    // Status of the last statement.
    long SQLCode = 0;
    long SQLNRows = 0;
    long SQLDBCode = 0;
    QString SQLErrText;
    // PostgreSQL's SQLSTATE of the last failure ("40001", "23505"); empty on SQLite and on success.
    // SQLDBCode holds the same code as a number when it is all digits.
    QString SQLState;

    // Reads the keys DBMS, Database, ServerName, LogId, LogPass, DBParm, AutoCommit, StatementTimeout
    // of a section. AutoCommit is on unless the key says false; sqlca refuses to connect with it
    // written false, as the program's code relies on each of its statements committing by itself.
    void loadSettings(const QString &iniFile, const QString &section = QStringLiteral("Database"));
    // Names the file and section `settings` were read from by the caller's own rules, so that a
    // refusal names them as it does after loadSettings.
    void setSettingsSource(const QString &iniFile, const QString &section);
    // Connects with `settings`; SQLCode 0 or -1. An SQLite file must exist and not be empty.
    // The registered schema is brought up to date (Schema::apply) unless told otherwise;
    // a connection whose schema cannot be applied is closed again.
    int connect(bool applySchema = true);
    // Makes the SQLite database file `settings` name, which must not exist yet (or be empty), as
    // preparing a work folder does; the next connect() gives it the schema. SQLCode 0 or -1.
    int createDatabase();
    int disconnect();
    // Connected and the link still there as far as known: false once the server ended the session,
    // the network dropped it or the SQLite file went (the link is then made anew, see restoreLink).
    bool isConnected() const;
    // A lost link is noticed at the call that meets it: that call and every later one inside the
    // open transaction fail (the server has undone what the transaction did), the notice is told
    // once, and the next call outside a transaction connects anew with the same settings.
    // Makes a lost link anew now, when no transaction is open and no KeepLink holds it; answers
    // isConnected(). `reading`: for a read inside a ReadChain, which the chain's first look serves.
    bool restoreLink(bool reading = false);
    // While one lives, the reads made in it (a retrieve, and the retrieves its events start) share
    // one look at whether the SQLite file is still in its place, the first one's: the reads of one
    // choice take microseconds. Every other statement looks for itself, and so does the next chain.
    class ReadChain {
    public:
        explicit ReadChain(Transaction &t) : m_t(t)
        {
            if (m_t.m_readChain++ == 0)
                m_t.m_chainLooked = false;
        }
        ~ReadChain() { --m_t.m_readChain; }
        ReadChain(const ReadChain &) = delete;
        ReadChain &operator=(const ReadChain &) = delete;

    private:
        Transaction &m_t;
    };
    // While one lives, a lost link stays lost: statements a caller brackets on the backend itself
    // (a read-only read) never go on on a fresh connection outside that bracket.
    class KeepLink {
    public:
        explicit KeepLink(Transaction &t) : m_t(t) { ++m_t.m_keepLink; }
        ~KeepLink() { --m_t.m_keepLink; }
        KeepLink(const KeepLink &) = delete;
        KeepLink &operator=(const KeepLink &) = delete;

    private:
        Transaction &m_t;
    };
    // How a lost link is told to the operator, once per loss and never while a transaction is open
    // (the program shows it through its dialogs); none by default.
    static void setLinkNotice(std::function<void(const QString &text)> notice);
    // The text told.
    static QString linkNoticeText();
    // Told with the connection each time a connect, or the making anew of a lost link, succeeds
    // (none by default).
    static void setConnectedNotice(std::function<void(Transaction &)> notice);
    // Where the cause of every failed save goes (the program's error log; none by default): when an
    // explicit transaction ends undone (its rollback, a commit that fails and ends it, its disconnect)
    // the first failure inside it is told once, with its statement; a failure in it that the
    // transaction went past and committed is not. While a HoldTells lives it is told with what
    // tellOutside() kept, and forget() drops it too: a commit that failed in an attempt run again
    // failed for nobody. A failure there is also the status left when the
    // rollback comes, however it was set (a refused value the caller put into the status).
    static void setFailureLog(std::function<void(const QString &text, const QString &statement)> log);
    // The failures so far in the open transaction are nobody's to tell: an attempt of a save that
    // is run again from the start failed for nobody.
    void forgetFailure();
    // True when the end of the last transaction told `text` as its failure, and no statement has run
    // since: a teller of the same failure (a DataWindow's database-error box) logs it no further.
    bool failureLogged(const QString &text) const;
    // Runs `tell` (a message to the operator) once no transaction is open on this connection: at once
    // when none is, else right after the commit, rollback or disconnect that ends the outermost one,
    // in the order told. A box must not stand while a save holds its locks.
    void tellOutside(std::function<void()> tell);
    // While one lives, what tellOutside() keeps waits past the end of the transaction too, and is
    // told once the last one has gone and no transaction is open; forget() drops, unsaid, what was
    // kept since this one began: an attempt of a save that is run again from the start failed for
    // nobody, and the attempt after it tells its own.
    class HoldTells {
    public:
        explicit HoldTells(Transaction &t) : m_t(t), m_kept(int(t.m_toTell.size())) { ++m_t.m_holdTells; }
        ~HoldTells()
        {
            --m_t.m_holdTells;
            m_t.tellWaiting();
        }
        void forget()
        {
            if (m_kept < m_t.m_toTell.size())
                m_t.m_toTell.resize(m_kept);
            m_t.m_heldFailure.clear();
            m_t.m_heldFailureSql.clear();
        }
        HoldTells(const HoldTells &) = delete;
        HoldTells &operator=(const HoldTells &) = delete;

    private:
        Transaction &m_t;
        int m_kept;
    };
    Dbms dbms() const;

    // Any statement; SQLNRows holds the affected rows. Returns SQLCode.
    int execute(const QString &sql, const QVariantList &params = {});
    // The limits a bound write of `table` is held to (AmountLimits), for a writer that moves rows
    // without binding them.
    AmountLimits &amountLimits();
    // Statements of one save in order, sent together where the backend can, each checked as
    // execute checks it: how many ran (all, or up to the one that failed or, needing a row, found
    // none, whose outcome SQLCode, SQLNRows and SQLErrText then hold); -1 where they go one by one.
    int executeRun(std::vector<RunStatement> &run);
    // First row of a SELECT into `out` (one value per column): 0, 100 when no row, -1 on error.
    int selectInto(const QString &sql, const QVariantList &params, QVariantList &out);
    // First column of the first row, or a null QVariant; SQLCode tells which.
    QVariant selectValue(const QString &sql, const QVariantList &params = {});
    // A cursor over a SELECT's rows, fetched one at a time.
    std::unique_ptr<Cursor> open(const QString &sql, const QVariantList &params = {});
    // The same for a SELECT read inside a ReadChain.
    std::unique_ptr<Cursor> openRead(const QString &sql, const QVariantList &params = {});

    // Commit mode. With AutoCommit false the first statement opens a transaction;
    // commit and rollback end it and succeed when none is open.
    int commit();
    int rollback();
    // An explicit transaction, optionally SERIALIZABLE (SQLite: BEGIN IMMEDIATE).
    // A named one nests as a savepoint when a transaction is already open; the implicit one of a
    // connection without AutoCommit is no such level: the begin makes the outermost transaction.
    int begin(const QString &name = QString(), bool serializable = false);
    bool inTransaction() const;
    // Open levels: the outermost transaction plus nested savepoints.
    int transactionDepth() const;
    // True once a serializable begin() ran on this connection: the level stays for the session.
    bool serializable() const;
    // Turns the tie triggers off for the open transaction only, for a writer whose rows arrive in
    // another order than their ties (a receiving side of the transfer, an import, the
    // initialisation); SQLCode 0, or -1 when no transaction is open. They are on again once it ends.
    int tiesOff();

    // The server's clock, the time of record.
    QDateTime serverNow();

    // Server procedures: usp_* registered in C++, run on this connection.
    // Rows of the procedure's result, or an empty list with SQLCode -1 when it fails.
    QVector<QVariantList> callProcedure(const QString &name, const QVariantList &args = {});

    // What this connection opened, for another connection of the program to the same database to
    // check before it reads anything (an SQLite file's identity, its journals' with it); empty for
    // PostgreSQL and before a connect.
    QByteArray databaseIdentity() const;
    // The next connect goes to the database `identity` names or to none: another database put at the
    // place of sqlca's file is refused as sqlca refuses it.
    void expectDatabase(const QByteArray &identity) { m_expected = identity; }

    Backend *backend() const { return m_backend.get(); }
    // The database as connect() takes it: a relative SQLite file beside the INI file of loadSettings.
    QString resolvedDatabase() const;

private:
    friend class Cursor;
    struct Level { QString name; bool implicit = false; };
    void setStatus(long code, long dbcode, const QString &text, long nrows = 0, const QString &state = QString());
    bool connectedOrFail();
    // Connects the backend made for `settings` and sets the session up; SQLCode 0 or -1.
    int openLink();
    // After a failed statement: true when it failed because the link is gone (then noted).
    bool lostBy(const DbStatus &failure);
    void noteLost(const QString &cause);
    void tellLost();
    // Runs what tellOutside() kept, once no level is open; the status stays as it was.
    void tellWaiting();
    struct TellAfter;
    void detachCursors();
    bool nothingToEnd();
    bool startStatement();
    // A failed statement fails alone: inside an open transaction the backend may need a savepoint for it.
    bool alone() const;
    void afterStatement();
    void endedByStatement(bool wasOpen);
    // The values `sql` stores held to their columns (AmountLimits); false with the status set.
    bool amountsFit(const QString &sql, QVariantList &params);
    // The outermost transaction has ended; `undone`: not committed. Tells its failure when undone.
    void endFailure(bool undone);
    // Tells the failure log, once, with the status kept as it was.
    void logFailure(const QString &text, const QString &sql);
    void noteStatusAsFailure();
    bool explicitOpen() const { return !m_levels.isEmpty() && !m_levels.first().implicit; }
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<AmountLimits> m_amounts;
    QVector<Level> m_levels;
    QString m_iniDir;
    QByteArray m_expected;   // expectDatabase's
    QString m_iniFile, m_iniSection;   // where loadSettings read `settings`, for the messages that name it
    QString m_autoCommitOff;           // the AutoCommit that loadSettings read as false, as written
    bool m_lost = false;
    bool m_lostUntold = false;
    QString m_lostText;
    QString m_lostCause;
    int m_keepLink = 0;
    int m_readChain = 0;
    bool m_chainLooked = false;   // a read of the chain looked at the link
    bool m_reading = false;       // the statement starting is a read of openRead
    int m_holdTells = 0;
    bool m_serializable = false;
    bool m_tiesOff = false;   // SQLite: this transaction wrote the row of sys_ties_off
    QVector<Cursor *> m_cursors;
    QVector<std::function<void()>> m_toTell;
    QString m_statement;                  // the one running, for the failure it may cause
    QString m_statusText;                 // the text the runtime itself set last
    long m_statusRows = 0;                // and the rows of that status
    QString m_failure, m_failureSql;      // the first failure inside the open transaction
    bool m_failureSettled = false;        // recorded, or forgotten: nothing more is taken in
    QString m_failureLogged;              // what the end of the last transaction told
    QString m_heldFailure, m_heldFailureSql;   // a failure to log once the HoldTells have gone
};

// Rows of a SELECT. Values are QVariants: null, qlonglong, double (SQLite REAL), QString,
// QByteArray, vq::Decimal (PostgreSQL NUMERIC), QDate/QDateTime where the backend types them.
// Null is an invalid QVariant, never a null of some type.
// Never null: a statement that fails to open gives a cursor whose fetch() reports the failure.
// A cursor left open when its transaction disconnects answers -1 from then on.
class Cursor {
public:
    virtual ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;
    // 0 on a row, 100 at the end, -1 on error (the transaction's status tells which).
    virtual int fetch() = 0;
    virtual int columnCount() const = 0;
    virtual ResultColumn column(int i) const = 0;
    virtual QVariant value(int i) const = 0;

protected:
    explicit Cursor(Transaction *owner);
    // Sets the owner's status, when the owner is still there.
    void report(long code, long dbcode, const QString &text, long nrows = 0, const QString &state = QString());
    // The connection is closing: release the statement; fetch() fails from now on.
    virtual void detach() = 0;
    Transaction *owner() const { return m_owner; }

private:
    friend class Transaction;
    Transaction *m_owner;
};

// The shared connection of the session.
Transaction &sqlca();

} // namespace vq
