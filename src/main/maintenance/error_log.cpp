#include "main/maintenance/error_log.h"

#include "fun/globals.h"
#include "runtime/core/Clock.h"
#include "runtime/db/Backend.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ErrorLogTook.h"

#include <QDebug>

#include <algorithm>
#include <deque>
#include <mutex>

namespace vq {

namespace {

std::function<ConnectSettings()> &logTarget()
{
    static std::function<ConnectSettings()> target;
    return target;
}

// A row the log could not take when it came, with the operator and the workstation's time of its
// error, and the database it belongs to (a row is never written into another).
struct KeptRow {
    ErrorLogRow row;
    QString operatorCode;
    QDateTime at;
    QString database;
};

QString databaseOf(const ConnectSettings &s)
{
    return s.DBMS.toLower() + u'\n' + s.ServerName + u'\n' + s.Database;
}

std::deque<KeptRow> &kept()
{
    static std::deque<KeptRow> rows;
    return rows;
}

std::mutex &keptLock()
{
    static std::mutex lock;
    return lock;
}

bool writeRow(Transaction &own, const KeptRow &k, const QDateTime &at)
{
    const ErrorLogRow &row = k.row;
    const QVariantList values = {at, k.operatorCode.left(10), row.number.left(6), row.message.left(255),
                                 row.where.left(255), row.object.left(50), row.event.left(50), row.line.left(5)};
    const QVariant logged = own.selectValue(QStringLiteral("select count(*) from tb_gy_errmsg"));
    if (own.SQLCode == 0 && logged.toLongLong() >= kErrorLogRows) {
        // A full log keeps its size: the oldest row (one without a time first) takes the new error,
        // found by the backend's own row identity, as the log has no key.
        const QString id = own.dbms() == Dbms::PostgreSQL ? QStringLiteral("ctid") : QStringLiteral("rowid");
        own.execute(QStringLiteral("update tb_gy_errmsg set err_time = ?, err_cname = ?, err_num = ?, err_message = ?, "
                                   "err_where = ?, err_object = ?, err_event = ?, err_line = ? where %1 = (select %1 from "
                                   "tb_gy_errmsg order by case when err_time is null then 0 else 1 end, err_time limit 1)")
                        .arg(id),
                    values);
    } else {
        own.execute(QStringLiteral("insert into tb_gy_errmsg (err_time, err_cname, err_num, err_message, err_where, err_object, "
                                   "err_event, err_line) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
    }
    return own.SQLCode == 0;
}

// Writes the rows kept for the log's database, `row` (when given) the last, on a connection of the
// log's own; what cannot be written waits for the next time, the oldest going first beyond the
// log's size.
void writeLog(const ErrorLogRow *row)
{
    // The log's own connect (and a failed statement on it) must not come back here; saves on
    // worker threads log too, and the kept rows are one list for all of them.
    thread_local bool writing = false;
    if (writing)
        return;
    writing = true;
    const std::lock_guard<std::mutex> lock(keptLock());
    Transaction own;
    own.settings = errorLogSettings();
    // sqlca's own file, never another database put at its path.
    if (!logTarget())
        own.expectDatabase(sqlca().databaseIdentity());
    const QString database = databaseOf(own.settings);
    if (row)
        kept().push_back({*row, gs_czybm, clock::now(), database});
    while (qsizetype(kept().size()) > kErrorLogRows)
        kept().pop_front();
    const auto next = [&] {
        return std::find_if(kept().begin(), kept().end(), [&](const KeptRow &k) { return k.database == database; });
    };
    if (next() != kept().end()) {
        if (own.settings.DBMS.isEmpty()) {
            qWarning().noquote() << "system error not logged yet: no database settings";
        } else if (own.connect(false) != 0) {
            qWarning().noquote() << "system error not logged yet:" << own.SQLErrText;
        } else {
            // Each row at the server's time of its error.
            const qint64 shift = clock::now().msecsTo(own.serverNow());
            for (auto it = next(); it != kept().end() && writeRow(own, *it, it->at.addMSecs(shift)); it = next())
                kept().erase(it);
            if (own.SQLCode != 0)
                qWarning().noquote() << "system error not logged yet:" << own.SQLErrText;
            own.disconnect();
        }
    }
    writing = false;
}

} // namespace

void setErrorLogTarget(std::function<ConnectSettings()> target)
{
    logTarget() = std::move(target);
}

ConnectSettings errorLogSettings()
{
    ConnectSettings s;
    if (logTarget()) {
        s = logTarget()();
    } else {
        s = sqlca().settings;
        // The file sqlca found beside its INI file, not one beside the current folder.
        s.Database = sqlca().resolvedDatabase();
    }
    s.AutoCommit = true;
    const auto append = [&s](const QString &parm) {
        s.DBParm += (s.DBParm.trimmed().isEmpty() ? QString() : QStringLiteral(";")) + parm;
    };
    const Dbms dbms = dbmsFromName(s.DBMS);
    if (dbms == Dbms::SQLite)
        // A writer on sqlca holds the file: wait a little, not long.
        append(QStringLiteral("busy_timeout=1000"));
    else if (dbms == Dbms::PostgreSQL && !parseDbParm(s.DBParm).contains(QStringLiteral("connect_timeout")))
        // A server that does not answer must not hold the window whose save failed.
        append(QStringLiteral("connect_timeout=3"));
    return s;
}

void logSystemError(const ErrorLogRow &row)
{
    writeLog(&row);
}

int errorLogRowsKept()
{
    const QString database = databaseOf(errorLogSettings());
    const std::lock_guard<std::mutex> lock(keptLock());
    return int(std::count_if(kept().begin(), kept().end(), [&](const KeptRow &k) { return k.database == database; }));
}

namespace {

// The program keeps the database's texts of failed statements in its own log from the start.
const bool databaseErrorsLogged = [] {
    ui::setDatabaseErrorLog([](const QString &what, const QString &databaseText, const QString &statement) {
        // The statement's start tells the table; the whole of it may hold more than the column.
        logSystemError({QString(), databaseText, what, QStringLiteral("数据库"), statement.simplified(), QString()});
    });
    // A row kept for sqlca's database waits in memory: it was not logged.
    ui::setErrorLogTook([] { return errorLogRowsKept() == 0; });
    // Rows kept while the database could not take them go in once sqlca is connected again.
    Transaction::setConnectedNotice([](Transaction &t) {
        if (&t == &sqlca() && !kept().empty())
            writeLog(nullptr);
    });
    return true;
}();

} // namespace

} // namespace vq
