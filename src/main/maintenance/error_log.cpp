#include "main/maintenance/error_log.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"

#include <QDebug>

namespace vq {

void logSystemError(const ErrorLogRow &row)
{
    if (!sqlca().isConnected()) {
        qWarning().noquote() << "system error not logged:" << row.message;
        return;
    }
    Transaction own;
    own.settings = sqlca().settings;
    // The file sqlca found beside its INI file, not one beside the current folder.
    own.settings.Database = sqlca().resolvedDatabase();
    own.settings.AutoCommit = true;
    if (own.settings.DBMS.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        // A writer on sqlca holds the file: wait a little, not long.
        own.settings.DBParm += (own.settings.DBParm.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("busy_timeout=1000");
    if (own.connect(false) != 0) {
        qWarning() << "system error not logged:" << own.SQLErrText;
        return;
    }
    const QVariantList values = {own.serverNow(), gs_czybm.left(10), row.number.left(6), row.message.left(255),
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
    if (own.SQLCode != 0)
        qWarning() << "system error not logged:" << own.SQLErrText;
    own.disconnect();
}

namespace {

// The program keeps the database's texts of failed statements in its own log from the start.
const bool databaseErrorsLogged = [] {
    ui::setDatabaseErrorLog([](const QString &what, const QString &databaseText, const QString &statement) {
        // The statement's start tells the table; the whole of it may hold more than the column.
        logSystemError({QString(), databaseText, what, QStringLiteral("数据库"), statement.simplified(), QString()});
    });
    return true;
}();

} // namespace

} // namespace vq
