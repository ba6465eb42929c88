#include "runtime/db/Transaction.h"

#include "runtime/core/Clock.h"
#include "runtime/core/DateTime.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Paths.h"
#include "runtime/db/AmountLimits.h"
#include "runtime/db/Backend.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/PgBackend.h"
#include "runtime/db/Procedures.h"
#include "runtime/db/Schema.h"
#include "runtime/db/SqliteBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vq {

namespace {

// A cursor for a statement that could not be opened: it keeps reporting why.
class FailedCursor final : public Cursor {
public:
    FailedCursor(Transaction *owner, DbStatus st) : Cursor(owner), m_st(std::move(st)) {}
    int fetch() override
    {
        report(-1, m_st.dbcode, m_st.text, 0, m_st.state);
        return -1;
    }
    int columnCount() const override { return 0; }
    ResultColumn column(int) const override { return {}; }
    QVariant value(int) const override { return {}; }

protected:
    void detach() override {}

private:
    DbStatus m_st;
};

std::function<void(const QString &)> &linkNotice()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

bool saysFalse(const QString &v)
{
    const QString t = v.trimmed().toLower();
    return t == u"false" || t == u"0" || t == u"no" || t == u"n" || t == u"off";
}

// The DBMS key names no backend we have: with the file and the cause, when the settings came from one.
QString unknownDbms(const QString &dbms, const QString &iniFile, const QString &section)
{
    if (iniFile.isEmpty())
        return dbms.trimmed().isEmpty() ? QStringLiteral("没有指定数据库类型 DBMS（应为 SQLite 或 PostgreSQL）")
                                      : QStringLiteral("数据库类型 DBMS=%1 无法识别：应为 SQLite 或 PostgreSQL").arg(dbms);
    if (const QString why = profileProblem(iniFile); !why.isEmpty())
        return QStringLiteral("配置文件“%1”%2").arg(iniFile, why);
    if (dbms.trimmed().isEmpty())
        return QStringLiteral("配置文件“%1”的 [%2] 节中没有 DBMS 项（应为 SQLite 或 PostgreSQL）").arg(iniFile, section);
    return QStringLiteral("配置文件“%1”中的 DBMS=%2 无法识别：应为 SQLite 或 PostgreSQL").arg(iniFile, dbms);
}

} // namespace

Cursor::Cursor(Transaction *owner) : m_owner(owner)
{
    if (m_owner)
        m_owner->m_cursors.append(this);
}

Cursor::~Cursor()
{
    if (m_owner)
        m_owner->m_cursors.removeOne(this);
}

void Cursor::report(long code, long dbcode, const QString &text, long nrows, const QString &state)
{
    if (m_owner)
        m_owner->setStatus(code, dbcode, text, nrows, state);
}

Transaction::Transaction() = default;

Transaction::~Transaction()
{
    // Nobody is left to read what waited for the end.
    m_toTell.clear();
    disconnect();
}

void Transaction::setStatus(long code, long dbcode, const QString &text, long nrows, const QString &state)
{
    SQLCode = code;
    SQLDBCode = dbcode;
    SQLNRows = nrows;
    SQLState = state;
    m_statusText = text;
    m_statusRows = nrows;
    if (text.isEmpty()) {
        SQLErrText.clear();
        return;
    }
    // No text is ever built with the password in it, so none is masked here.
    SQLErrText = text;
    if (code == -1 && !m_failureSettled && explicitOpen()) {
        m_failure = text;
        m_failureSql = m_statement;
        m_failureSettled = true;
    }
}

namespace {

std::function<void(const QString &, const QString &)> &failureLog()
{
    static std::function<void(const QString &, const QString &)> log;
    return log;
}

std::function<void(Transaction &)> &connectedNotice()
{
    static std::function<void(Transaction &)> notice;
    return notice;
}

} // namespace

void Transaction::setFailureLog(std::function<void(const QString &, const QString &)> log)
{
    failureLog() = std::move(log);
}

void Transaction::setConnectedNotice(std::function<void(Transaction &)> notice)
{
    connectedNotice() = std::move(notice);
}

void Transaction::forgetFailure()
{
    m_failure.clear();
    m_failureSql.clear();
    m_heldFailure.clear();
    m_heldFailureSql.clear();
    m_failureSettled = true;
}

bool Transaction::failureLogged(const QString &text) const
{
    return !text.isEmpty() && m_failureLogged == text;
}

void Transaction::noteStatusAsFailure()
{
    // A failure set into the status by hand (not through a statement) is the one the end meets.
    if (!m_failureSettled && SQLCode == -1 && !SQLErrText.isEmpty()) {
        m_failure = SQLErrText;
        // A refusal the caller put in was caused by no statement (the last one run passed), unless
        // that statement found no row to change (another workstation's change came first).
        const bool foundNothing = m_statusText.isEmpty() && m_statusRows == 0
                                  && (m_statement.trimmed().startsWith(u"update", Qt::CaseInsensitive)
                                      || m_statement.trimmed().startsWith(u"delete", Qt::CaseInsensitive));
        m_failureSql = SQLErrText == m_statusText || foundNothing ? m_statement : QString();
        m_failureSettled = true;
    }
}

void Transaction::endFailure(bool undone)
{
    const QString text = std::exchange(m_failure, QString()), sql = std::exchange(m_failureSql, QString());
    m_failureSettled = false;
    m_failureLogged.clear();
    if (!undone || text.isEmpty() || !failureLog())
        return;
    if (m_holdTells > 0) {
        // Told with the rest once the attempts are over, unless an attempt run again forgets it.
        m_heldFailure = text;
        m_heldFailureSql = sql;
        return;
    }
    logFailure(text, sql);
}

void Transaction::logFailure(const QString &text, const QString &sql)
{
    // The log writes on a connection of its own, whose own failure must not come back here.
    static thread_local bool logging = false;
    if (logging || !failureLog())
        return;
    logging = true;
    const long code = SQLCode, dbcode = SQLDBCode, nrows = SQLNRows;
    const QString status = SQLErrText, state = SQLState;
    failureLog()(text, sql);
    SQLCode = code;
    SQLDBCode = dbcode;
    SQLNRows = nrows;
    SQLErrText = status;
    SQLState = state;
    logging = false;
    m_failureLogged = text;
}

void Transaction::loadSettings(const QString &iniFile, const QString &section)
{
    settings.DBMS = profileString(iniFile, section, QStringLiteral("DBMS"));
    settings.Database = profileString(iniFile, section, QStringLiteral("Database"));
    settings.ServerName = profileString(iniFile, section, QStringLiteral("ServerName"));
    settings.LogId = profileString(iniFile, section, QStringLiteral("LogId"));
    settings.LogPass = profileString(iniFile, section, QStringLiteral("LogPass"));
    settings.DBParm = profileString(iniFile, section, QStringLiteral("DBParm"));
    // The program's code relies on each statement outside a save committing by itself: only a
    // plain "false" turns that off, never a key left out or mistyped.
    const QString autoCommit = profileString(iniFile, section, QStringLiteral("AutoCommit"));
    settings.AutoCommit = !saysFalse(autoCommit);
    m_autoCommitOff = settings.AutoCommit ? QString() : autoCommit.trimmed();
    bool timeoutGiven = false;
    const int timeout = profileString(iniFile, section, QStringLiteral("StatementTimeout")).trimmed().toInt(&timeoutGiven);
    settings.StatementTimeout = timeoutGiven && timeout >= 0 ? timeout : ConnectSettings().StatementTimeout;
    setSettingsSource(iniFile, section);
}

void Transaction::setSettingsSource(const QString &iniFile, const QString &section)
{
    m_iniDir = QFileInfo(iniFile).absolutePath();
    m_iniFile = QFileInfo(iniFile).absoluteFilePath();
    m_iniSection = section;
}

QString Transaction::resolvedDatabase() const
{
    const QString db = settings.Database.trimmed();
    if (dbmsFromName(settings.DBMS) != Dbms::SQLite || db.isEmpty() || db == u":memory:")
        return db;
    const QString norm = normalizeSeparators(db);
    if (QDir::isAbsolutePath(norm))
        return norm;
    // A relative file lives beside the INI file it was read from.
    return workPath(m_iniDir.isEmpty() ? QDir::currentPath() : m_iniDir, db);
}

int Transaction::connect(bool applySchema)
{
    if (m_backend)
        disconnect();
    switch (dbmsFromName(settings.DBMS)) {
    case Dbms::SQLite:
        m_backend = std::make_unique<SqliteBackend>();
        m_backend->setOwner(this);
        break;
    case Dbms::PostgreSQL:
        m_backend = std::make_unique<PgBackend>();
        m_backend->setOwner(this);
        break;
    case Dbms::None:
        setStatus(-1, -1, unknownDbms(settings.DBMS, m_iniFile, m_iniSection));
        return -1;
    }
    if (this == &sqlca() && !settings.AutoCommit && !m_autoCommitOff.isEmpty()) {
        // Every read outside a save would stay in a transaction that holds its locks while the
        // workstation sits idle, and what the program writes alone would wait for a commit nobody makes.
        m_backend.reset();
        setStatus(-1, -1, QStringLiteral("配置文件“%1”的 [%2] 节中的 AutoCommit=%3 不能用于程序的数据库连接："
                                         "程序的每条语句须自行提交，请改为 AutoCommit=true 或删除该项")
                              .arg(m_iniFile, m_iniSection, m_autoCommitOff));
        return -1;
    }
    if (resolvedDatabase().isEmpty()) {
        m_backend.reset();
        setStatus(-1, -1, m_iniFile.isEmpty()
                              ? QStringLiteral("没有指定数据库 Database")
                              : QStringLiteral("配置文件“%1”的 [%2] 节中没有 Database 项").arg(m_iniFile, m_iniSection));
        return -1;
    }
    if (!m_expected.isEmpty())
        m_backend->expectDatabase(m_expected);
    if (openLink() != 0) {
        m_backend.reset();
        return -1;
    }
    if (applySchema && Schema::apply(*this) != 0) {
        const long code = SQLDBCode;
        const QString text = SQLErrText, state = SQLState;
        disconnect();
        setStatus(-1, code, text, 0, state);
        return -1;
    }
    setStatus(0, 0, QString());
    if (connectedNotice()) {
        connectedNotice()(*this);
        setStatus(0, 0, QString());
    }
    return 0;
}

QByteArray Transaction::databaseIdentity() const
{
    return m_backend ? m_backend->databaseIdentity() : QByteArray();
}

int Transaction::openLink()
{
    const DbStatus st = m_backend->connect(settings, resolvedDatabase());
    if (!st.ok()) {
        m_backend->disconnect();
        setStatus(st.code, st.dbcode, st.text, 0, st.state);
        return -1;
    }
    if (const QString note = m_backend->takeConnectNote(); !note.isEmpty() && linkNotice())
        linkNotice()(note);
    m_levels.clear();
    m_serializable = false;
    m_lost = false;
    if (m_amounts)
        m_amounts->forgetTables();
    if (dbms() == Dbms::PostgreSQL) {
        // The server's getdate() follows this process's clock: one a test has set, else the real one.
        // A shift the connection brought with it (DBParm's options, the role's or the database's
        // settings) is put back, so that nothing in the settings moves the time of record.
        // No compiling of plans: a read over large views runs in milliseconds, while statistics from
        // before a bulk write can price it high enough that compiling it takes seconds.
        if (execute(QStringLiteral("select set_config('vq.clock_offset', ?, false), set_config('jit', 'off', false)"),
                    {QStringLiteral("%1 milliseconds").arg(clock::offset())}) != 0 || commit() != 0) {
            const DbStatus failed = DbStatus::failure(SQLErrText, SQLDBCode);
            m_backend->disconnect();
            setStatus(-1, failed.dbcode, failed.text);
            return -1;
        }
    }
    setStatus(0, 0, QString());
    return 0;
}

int Transaction::createDatabase()
{
    if (dbmsFromName(settings.DBMS) != Dbms::SQLite) {
        setStatus(-1, -1, QStringLiteral("只有 SQLite 数据库能创建为文件"));
        return -1;
    }
    const QString database = resolvedDatabase();
    if (database.isEmpty() || database == u":memory:") {
        setStatus(-1, -1, QStringLiteral("没有指定数据库文件"));
        return -1;
    }
    const DbStatus st = SqliteBackend::create(database);
    setStatus(st.code, st.dbcode, st.text, 0, st.state);
    return int(SQLCode);
}

void Transaction::detachCursors()
{
    for (Cursor *c : std::as_const(m_cursors)) {
        c->detach();
        c->m_owner = nullptr;
    }
    m_cursors.clear();
}

// Whatever way commit(), rollback() or disconnect() leaves, what waited for the end is told then.
struct Transaction::TellAfter {
    Transaction &t;
    ~TellAfter() { t.tellWaiting(); }
};

void Transaction::tellOutside(std::function<void()> tell)
{
    m_toTell.append(std::move(tell));
    tellWaiting();
}

void Transaction::tellWaiting()
{
    if (!m_levels.isEmpty() || m_holdTells > 0)
        return;
    if (!m_heldFailure.isEmpty())
        logFailure(std::exchange(m_heldFailure, QString()), std::exchange(m_heldFailureSql, QString()));
    if (m_toTell.isEmpty())
        return;
    const long code = SQLCode, dbcode = SQLDBCode, nrows = SQLNRows;
    const QString text = SQLErrText, state = SQLState;
    // A message told may itself be told more: each runs once, in order.
    while (!m_toTell.isEmpty() && m_levels.isEmpty() && m_holdTells == 0)
        m_toTell.takeFirst()();
    setStatus(code, dbcode, text, nrows, state);
}

int Transaction::disconnect()
{
    TellAfter after{*this};
    detachCursors();
    const bool open = explicitOpen();
    if (m_backend) {
        m_backend->disconnect();
        m_backend.reset();
    }
    m_levels.clear();
    m_tiesOff = false;
    if (open)
        endFailure(true);
    m_lost = m_lostUntold = false;
    setStatus(0, 0, QString());
    return 0;
}

bool Transaction::isConnected() const
{
    return m_backend && !m_lost && m_backend->isConnected();
}

void Transaction::setLinkNotice(std::function<void(const QString &)> notice)
{
    linkNotice() = std::move(notice);
}

QString Transaction::linkNoticeText()
{
    return QStringLiteral("数据库连接已断开，正在重新连接…\n正在进行的保存没有写入数据库，请再保存一次。");
}

bool Transaction::restoreLink(bool reading)
{
    if (!m_backend)
        return false;
    // The SQLite file is looked at before each statement outside a transaction: one gone from its
    // place still answers from the open handle, and what is written there would be lost.
    // A read-only bracket (KeepLink) looked at it as it opened, and nothing in it writes.
    const bool shared = reading && m_readChain > 0;
    if (!m_lost && m_levels.isEmpty() && m_keepLink == 0 && !(shared && m_chainLooked)) {
        const QString why = m_backend->linkGone(DbStatus());
        if (!why.isEmpty())
            noteLost(why);
        m_chainLooked = m_chainLooked || shared;
    }
    if (!m_lost)
        return true;
    if (!m_levels.isEmpty() || m_keepLink > 0) {
        setStatus(-1, -1, m_lostText);
        return false;
    }
    tellLost();
    if (!m_lost)
        return true;   // made anew while the notice stood
    // Statements prepared on the old link (both backends cache them) go with it.
    detachCursors();
    m_backend->disconnect();
    const bool serializable = m_serializable;
    if (openLink() != 0) {
        m_lost = true;
        m_serializable = serializable;
        setStatus(-1, SQLDBCode, QStringLiteral("数据库连接已断开，重新连接未成功：%1").arg(SQLErrText), 0, SQLState);
        return false;
    }
    // The session's serializable level stays what it was.
    if (serializable && !m_backend->serializableSessionSql().isEmpty()) {
        const DbStatus st = m_backend->control(m_backend->serializableSessionSql());
        if (!st.ok()) {
            m_backend->disconnect();
            m_lost = true;
            m_serializable = serializable;
            setStatus(-1, st.dbcode, QStringLiteral("数据库连接已断开，重新连接未成功：%1").arg(st.text), 0, st.state);
            return false;
        }
    }
    m_serializable = serializable;
    if (connectedNotice()) {
        const long code = SQLCode, dbcode = SQLDBCode, nrows = SQLNRows;
        const QString text = SQLErrText, state = SQLState;
        connectedNotice()(*this);
        setStatus(code, dbcode, text, nrows, state);
    }
    return true;
}

bool Transaction::lostBy(const DbStatus &failure)
{
    if (failure.ok() || !m_backend)
        return false;
    const QString why = m_backend->linkGone(failure);
    if (why.isEmpty())
        return false;
    noteLost(why);
    setStatus(-1, failure.dbcode, m_lostText, 0, failure.state);
    return true;
}

void Transaction::noteLost(const QString &cause)
{
    m_lost = true;
    m_lostUntold = true;
    m_lostCause = cause;
    m_lostText = QStringLiteral("数据库连接已断开：%1").arg(cause);
    tellLost();
}

void Transaction::tellLost()
{
    // Never while a transaction is open: on SQLite it would hold the write lock as long as the box stands.
    if (!m_lostUntold || !m_levels.isEmpty())
        return;
    m_lostUntold = false;
    if (!linkNotice())
        return;
    const long code = SQLCode, dbcode = SQLDBCode, nrows = SQLNRows;
    const QString text = SQLErrText, state = SQLState;
    linkNotice()(m_backend && m_backend->linkReplaced() ? m_lostCause : linkNoticeText());
    setStatus(code, dbcode, text, nrows, state);
}

Dbms Transaction::dbms() const
{
    return m_backend ? m_backend->dbms() : Dbms::None;
}

bool Transaction::inTransaction() const
{
    return !m_levels.isEmpty();
}

int Transaction::transactionDepth() const
{
    return int(m_levels.size());
}

bool Transaction::serializable() const
{
    return m_serializable;
}

bool Transaction::startStatement()
{
    if (!connectedOrFail())
        return false;
    if (!settings.AutoCommit && m_levels.isEmpty()) {
        const DbStatus st = m_backend->control(m_backend->beginSql(true, m_serializable));
        if (!st.ok()) {
            if (!lostBy(st))
                setStatus(st.code, st.dbcode, st.text, 0, st.state);
            return false;
        }
        m_levels.append({QString(), true});
    }
    return true;
}

bool Transaction::alone() const
{
    return !m_levels.isEmpty() && m_backend->needsStatementSavepoints();
}

void Transaction::afterStatement()
{
    if (!m_levels.isEmpty() && m_backend->transactionLost())
        m_levels.clear();
}

void Transaction::endedByStatement(bool wasOpen)
{
    // The backend undid the whole transaction with the statement that failed.
    if (wasOpen && m_levels.isEmpty()) {
        m_tiesOff = false;
        noteStatusAsFailure();
        endFailure(true);
    }
}

AmountLimits &Transaction::amountLimits()
{
    if (!m_amounts)
        m_amounts = std::make_unique<AmountLimits>();
    return *m_amounts;
}

bool Transaction::amountsFit(const QString &sql, QVariantList &params)
{
    const QString refused = amountLimits().check(*m_backend, dbms(), sql, params);
    if (refused.isEmpty())
        return true;
    setStatus(-1, -1, refused);
    return false;
}

int Transaction::execute(const QString &sql, const QVariantList &params)
{
    m_statement = sql;
    m_failureLogged.clear();
    if (!startStatement())
        return int(SQLCode);
    QVariantList bound = params;
    if (!amountsFit(sql, bound))
        return int(SQLCode);
    const bool wasOpen = explicitOpen();
    const DbStatus st = m_backend->execute(sql, bound, alone());
    afterStatement();
    if (!lostBy(st))
        setStatus(st.code, st.dbcode, st.text, st.nrows, st.state);
    endedByStatement(wasOpen);
    return int(SQLCode);
}

int Transaction::executeRun(std::vector<RunStatement> &run)
{
    // Together only inside a transaction where each statement would run in a savepoint of its own.
    if (run.size() < 2 || !m_backend || !m_backend->needsStatementSavepoints() || !startStatement() || !alone())
        return -1;
    m_failureLogged.clear();
    // Amounts are held to their columns before anything is sent; a refused one ends the run there.
    std::vector<QVariantList> bound(run.size());
    size_t cut = 0;
    for (; cut < run.size(); ++cut) {
        bound[cut] = *run[cut].params;
        m_statement = *run[cut].sql;
        if (!amountsFit(m_statement, bound[cut]))
            break;
        run[cut].params = &bound[cut];
    }
    const QString refused = cut < run.size() ? SQLErrText : QString();
    const bool wasOpen = explicitOpen();
    const int ran = cut == 0 ? 0 : m_backend->executeRun(run.data(), cut);
    if (ran < 0)
        return -1;
    afterStatement();
    if (size_t(ran) < cut) {
        const DbStatus &st = run[size_t(ran)].status;
        m_statement = *run[size_t(ran)].sql;
        if (!lostBy(st))
            setStatus(st.code, st.dbcode, st.text, st.nrows, st.state);
        endedByStatement(wasOpen);
        return ran;
    }
    if (cut < run.size()) {
        m_statement = *run[cut].sql;
        setStatus(-1, -1, refused);
        return int(cut);
    }
    m_statement = *run.back().sql;
    setStatus(0, 0, QString(), run.back().status.nrows);
    return ran;
}

std::unique_ptr<Cursor> Transaction::open(const QString &sql, const QVariantList &params)
{
    m_statement = sql;
    m_failureLogged.clear();
    if (!startStatement())
        return std::make_unique<FailedCursor>(this, DbStatus::failure(SQLErrText, SQLDBCode, SQLState));
    QVariantList bound = params;
    if (!amountsFit(sql, bound))
        return std::make_unique<FailedCursor>(this, DbStatus::failure(SQLErrText, SQLDBCode, SQLState));
    DbStatus st;
    const bool wasOpen = explicitOpen();
    std::unique_ptr<Cursor> cursor = m_backend->open(this, sql, bound, st, alone());
    afterStatement();
    if (lostBy(st))
        return std::make_unique<FailedCursor>(this, DbStatus::failure(SQLErrText, SQLDBCode, SQLState));
    setStatus(st.code, st.dbcode, st.text, st.nrows, st.state);
    endedByStatement(wasOpen);
    if (!cursor)
        return std::make_unique<FailedCursor>(this, st);
    return cursor;
}

std::unique_ptr<Cursor> Transaction::openRead(const QString &sql, const QVariantList &params)
{
    const bool was = std::exchange(m_reading, true);
    std::unique_ptr<Cursor> cursor = open(sql, params);
    m_reading = was;
    return cursor;
}

int Transaction::selectInto(const QString &sql, const QVariantList &params, QVariantList &out)
{
    out.clear();
    auto c = open(sql, params);
    if (SQLCode == -1)
        return -1;
    const int rc = c->fetch();
    if (rc == 0) {
        const int n = c->columnCount();
        out.reserve(n);
        for (int i = 0; i < n; ++i)
            out.append(c->value(i));
    }
    return rc;
}

QVariant Transaction::selectValue(const QString &sql, const QVariantList &params)
{
    QVariantList row;
    if (selectInto(sql, params, row) != 0 || row.isEmpty())
        return {};
    return row.first();
}

bool Transaction::connectedOrFail()
{
    if (restoreLink(m_reading))
        return true;
    if (!m_lost)
        setStatus(-1, -1, notConnectedText());
    return false;
}

bool Transaction::nothingToEnd()
{
    // COMMIT and ROLLBACK with no transaction open do nothing and succeed.
    if (!m_levels.isEmpty())
        return false;
    setStatus(0, 0, QString());
    return true;
}

int Transaction::commit()
{
    TellAfter after{*this};
    if (!m_lost && !connectedOrFail())
        return -1;
    if (nothingToEnd())
        return 0;
    const bool outermost = explicitOpen();
    // The outermost transaction ends here: committed, or undone by a commit that failed.
    auto ended = [&](bool undone) {
        if (!outermost || !m_levels.isEmpty())
            return;
        if (undone)
            noteStatusAsFailure();
        endFailure(undone);
    };
    if (m_lost) {
        // The server has ended the transaction: what it did is undone, this level ends failed.
        const QString text = m_lostText;
        m_levels.removeLast();
        tellLost();
        setStatus(-1, -1, text);
        ended(true);
        return -1;
    }
    DbStatus st;
    if (m_levels.size() > 1) {
        st = m_backend->control(QStringLiteral("RELEASE SAVEPOINT vq_sp_%1").arg(m_levels.size() - 1));
        if (st.ok())
            m_levels.removeLast();
    } else {
        const bool tiesWereOff = std::exchange(m_tiesOff, false);
        // A file gone from its place would take the commit with it: the save is undone instead.
        if (const QString why = m_backend->linkGone(DbStatus()); !why.isEmpty()) {
            m_backend->control(QStringLiteral("ROLLBACK"));
            m_levels.clear();
            noteLost(why);
            setStatus(-1, -1, m_lostText);
            ended(true);
            return -1;
        }
        // The tie triggers are on again for whoever writes next.
        if (tiesWereOff)
            st = m_backend->execute(QStringLiteral("delete from sys_ties_off"), {}, false);
        if (st.ok())
            st = m_backend->control(QStringLiteral("COMMIT"));
        // PostgreSQL ends the transaction even when COMMIT fails (a serialization conflict).
        if (st.ok() || dbms() == Dbms::PostgreSQL || m_backend->transactionLost())
            m_levels.clear();
    }
    if (lostBy(st)) {
        const QString text = SQLErrText;
        if (m_levels.size() == 1)
            m_levels.clear();
        tellLost();
        setStatus(-1, st.dbcode, text, 0, st.state);
        ended(true);
        return -1;
    }
    setStatus(st.code, st.dbcode, st.text, 0, st.state);
    ended(!st.ok());
    return int(SQLCode);
}

int Transaction::rollback()
{
    TellAfter after{*this};
    if (!m_lost && !connectedOrFail())
        return -1;
    if (nothingToEnd())
        return 0;
    // The save is undone: the failure that led here is its cause.
    const bool outermost = explicitOpen();
    if (outermost)
        noteStatusAsFailure();
    auto ended = [&] {
        if (outermost && m_levels.isEmpty())
            endFailure(true);
    };
    if (m_lost) {
        // Nothing to undo: the server did when the session ended.
        m_levels.clear();
        tellLost();
        setStatus(0, 0, QString());
        ended();
        return 0;
    }
    // As the named rollback of the outermost transaction: everything since it began goes, the row
    // that turned the tie triggers off with it.
    m_tiesOff = false;
    const DbStatus st = m_backend->control(QStringLiteral("ROLLBACK"));
    if (lostBy(st)) {
        m_levels.clear();
        tellLost();
        setStatus(0, 0, QString());
        ended();
        return 0;
    }
    if (st.ok() || dbms() == Dbms::PostgreSQL || m_backend->transactionLost())
        m_levels.clear();
    setStatus(st.code, st.dbcode, st.text, 0, st.state);
    ended();
    return int(SQLCode);
}

int Transaction::tiesOff()
{
    if (!inTransaction()) {
        setStatus(-1, -1, QStringLiteral("The tie triggers are turned off inside a transaction only"));
        return -1;
    }
    if (dbms() == Dbms::PostgreSQL)
        return execute(QStringLiteral("set local vq.ties_off = 'on'"));
    if (m_tiesOff)
        return 0;
    if (execute(QStringLiteral("insert into sys_ties_off (n) values (1)")) == 0)
        m_tiesOff = true;
    return int(SQLCode);
}

int Transaction::begin(const QString &name, bool serializable)
{
    if (!connectedOrFail())
        return -1;
    if (!explicitOpen()) {
        // A new save: nothing of the last one's failure is left.
        m_failure.clear();
        m_failureSql.clear();
        m_failureSettled = false;
        m_failureLogged.clear();
    }
    DbStatus st;
    if (m_levels.size() == 1 && m_levels.first().implicit) {
        // Without AutoCommit the reads before a save have opened a transaction. The save is the
        // outermost transaction all the same, or its commit would only end a savepoint and a later
        // rollback would undo it. Reads alone are ended so that the save begins afresh at its level;
        // changes already made stay in it and are committed with it.
        if (m_backend->transactionWrote()) {
            m_levels.first() = {name, false};
            setStatus(0, 0, QString());
            return 0;
        }
        st = m_backend->control(QStringLiteral("COMMIT"));
        if (!st.ok()) {
            if (!lostBy(st))
                setStatus(st.code, st.dbcode, st.text, 0, st.state);
            return -1;
        }
        m_levels.clear();
    }
    if (m_levels.isEmpty()) {
        if (serializable && !m_serializable) {
            // The level stays for the rest of the session, later transactions included.
            const QString sess = m_backend->serializableSessionSql();
            if (!sess.isEmpty())
                st = m_backend->control(sess);
            if (!st.ok()) {
                if (!lostBy(st))
                    setStatus(st.code, st.dbcode, st.text, 0, st.state);
                return -1;
            }
            m_serializable = true;
        }
        st = m_backend->control(m_backend->beginSql(false, serializable || m_serializable));
        if (st.ok())
            m_levels.append({name, false});
    } else {
        st = m_backend->control(QStringLiteral("SAVEPOINT vq_sp_%1").arg(m_levels.size()));
        if (st.ok())
            m_levels.append({name, false});
    }
    if (!lostBy(st))
        setStatus(st.code, st.dbcode, st.text, 0, st.state);
    return int(SQLCode);
}

QDateTime Transaction::serverNow()
{
    const QVariant v = selectValue(QStringLiteral("select getdate()"));
    if (SQLCode != 0)
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return parseDateTime(v.toString()).value_or(QDateTime());
}

QVector<QVariantList> Transaction::callProcedure(const QString &name, const QVariantList &args)
{
    const Procedure fn = ProcedureRegistry::find(name);
    if (!fn) {
        setStatus(-1, -1, QStringLiteral("存储过程“%1”不存在").arg(name));
        return {};
    }
    if (!connectedOrFail())
        return {};
    QVector<QVariantList> rows = fn(*this, args);
    if (SQLCode == -1)
        return {};
    setStatus(0, 0, QString(), long(rows.size()));
    return rows;
}

Transaction &sqlca()
{
    // Built on first use and closed when the application object goes, before Qt's SQL plugins do.
    static Transaction *t = [] {
        auto *tr = new Transaction;
        if (QCoreApplication::instance())
            qAddPostRoutine([] { sqlca().disconnect(); });
        return tr;
    }();
    return *t;
}

} // namespace vq
