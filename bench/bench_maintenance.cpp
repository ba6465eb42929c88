// System maintenance at size, on SQLite:
// - backup: "备份(&C)" of w_backup on a database of 20,000 rooms and 1,000,000 receivables, from the
//   click to the file in place, against a plain copy of the database file synced to disk (the
//   backup syncs its copy before renaming it into place);
// - login_log: w_loginwh opened on 1,000,000 login-log rows and one header sort, against a plain
//   prepared read of the same columns and an index of the rows stable-sorted by the same column,
//   its key read once a row.
// Each line's rounds alternate the sides (ours, plain, ours, plain). Before each backup round its
// side's file is removed, untimed; each side's file is then opened and its rows counted and the
// receivables summed, against the live database's. The login log's side is timed to the sorted
// list (the window's close and the plain rows' release untimed); both lists' rows are compared
// in order (operator and time of each). A difference stops the bench non-zero.
// Prints "ms <name>_<side> <v>" and "ratio backup|login_log <ours / plain>"; the best of each
// side's rounds counts. Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(20000, 200);
const int Receivables = bench::sized(1000000, 2000);
const int LoginRows = bench::sized(1000000, 2000);

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values (?, ?, '001001', 0)", -1, &r, nullptr);
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray code = QByteArray::number(100000000000LL + i);
        bindText(r, 1, code);
        bindText(r, 2, QByteArray::number(i % 400 + 101));
        step(db, r);
    }
    sqlite3_finalize(r);
    sqlite3_stmt *y = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) "
                           "values (?, ?, ?, ?, '001001001', ?, '2026-03-31 00:00:00')", -1, &y, nullptr);
    for (int i = 0; i < Receivables; ++i) {
        bindText(y, 1, QByteArray::number(1000000000000000LL + i));
        bindText(y, 2, QByteArray::number(10000000 + i % Rooms));
        bindText(y, 3, QByteArray::number(100000000000LL + i % Rooms));
        bindText(y, 4, QByteArray::number(202301 + (i / Rooms) % 12));
        sqlite3_bind_double(y, 5, 100.5 + i % 17);
        step(db, y);
    }
    sqlite3_finalize(y);
    sqlite3_stmt *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_gy_login (fdsczybh, fdsczyxm, fdshostname, fddenter, fdsmemo) values (?, ?, 'HOST', ?, ?)",
                       -1, &l, nullptr);
    const QDateTime t0(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < LoginRows; ++i) {
        bindText(l, 1, QByteArray::number(10000000 + i % 50));
        bindText(l, 2, QStringLiteral("员工%1").arg(i % 50).toUtf8());
        // Times out of order, as logins of many workstations are.
        bindText(l, 3, t0.addSecs(qint64(i * 7919LL % LoginRows) * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8());
        bindText(l, 4, i % 2 ? QByteArray("登录系统") : QByteArray("退出系统"));
        step(db, l);
    }
    sqlite3_finalize(l);
    bench::tiesOn(db);
    exec(db, "commit");
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// The bench's answers: the backup's file, its notice, and the script of each response window.
class Answers : public bench::StopOnMessage {
public:
    QString file;
    std::function<void(ui::Window *)> script;
    int messageBox(const QString &t, const QString &text, ui::Icon i, ui::Buttons b, int d) override
    {
        if (text == QStringLiteral("数据备份成功!"))
            return 1;
        return bench::StopOnMessage::messageBox(t, text, i, b, d);
    }
    int fileSave(ui::FileRequest &r) override
    {
        r.path = file;
        r.fileName = file.section(u'/', -1);
        return 1;
    }
    void responseWindowOpened(ui::Window *w) override
    {
        if (script)
            script(w);
        w->close();
    }
};

// What a copy of the database holds: each table's rows and the receivables' sum.
bench::RowLines held(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "backup: %s does not open\n", qPrintable(file));
        std::exit(1);
    }
    bench::RowLines lines;
    {
        bench::PlainRows q(db, "select (select count(*) from tb_zl_fczlb), (select count(*) from tb_cw_ysmxb), "
                               "(select count(*) from tb_gy_login), (select sum(fdn_ysje) from tb_cw_ysmxb)", {});
        q.read();
        lines = bench::plainLines(q.rows, {0, 1, 2}, {{3, 2}});
    }
    sqlite3_close(db);
    return lines;
}

double msSince(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    const QString live = dir.filePath(QStringLiteral("maintenance.db"));
    if (!bench::schemaDatabase(t, live))
        return 1;
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("提示信息");
    gs_workpath = dir.path() + u'/';
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    // ---- backup
    answers.file = dir.filePath(QStringLiteral("backup.DMP"));
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    double ours = 1e300, plain = 1e300;
    answers.script = [&](ui::Window *w) {
        auto *ok = w->findChild<ui::CommandButton *>(QStringLiteral("cb_ok"));
        const auto a = std::chrono::steady_clock::now();
        ok->click();
        ours = std::min(ours, msSince(a));
    };
    const bench::RowLines inLive = held(live);
    for (int run = 0; run < 3; ++run) {
        QFile::remove(answers.file);
        ui::openWindow(QStringLiteral("w_backup"));
        if (!QFile::exists(answers.file))
            return 1;
        app.processEvents();
        plain = std::min(plain, bench::best(1, [&] { QFile::remove(copy); }, [&] {
            // A copy that is to serve as a backup is on disk before it counts, as the backup's is.
            QFile out(copy);
            if (!QFile::copy(live, copy) || !out.open(QIODevice::ReadWrite) || ::fsync(out.handle()) != 0)
                std::exit(1);
        }));
        app.processEvents();
    }
    bench::sameRows("backup", held(answers.file), inLive, true);
    bench::sameRows("backup_plain", held(copy), inLive, true);
    bench::report("backup", "window", ours, plain);
    QFile::remove(copy);
    QFile::remove(answers.file);

    // ---- login_log
    double oursLog = 1e300, plainLog = 1e300;
    bench::RowLines oursRows;
    struct Row { QString code, name, host, win, app; QDateTime enter, depart; QString usesys, check; qint64 no; QString memo; };
    std::vector<Row> rows;
    std::vector<qint64> keys;
    std::vector<int> order;
    const auto plainRead = [&] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "select fdsczybh, fdsczyxm, fdshostname, fdswin_no, fdsapp_name, fddenter, fdddepart, fdsusesys, fdscheck, "
                               "fdnsno, fdsmemo from tb_gy_login", -1, &s, nullptr);
        auto when = [s](int i) {
            return parseSqlDateTime(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
        };
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.push_back({bench::text(s, 0), bench::text(s, 1), bench::text(s, 2), bench::text(s, 3), bench::text(s, 4), when(5), when(6),
                            bench::text(s, 7), bench::text(s, 8), sqlite3_column_int64(s, 9), bench::text(s, 10)});
        sqlite3_finalize(s);
        // An index sorted by the entry time, read once a row as a whole number of milliseconds of
        // its local date and time (as the log writes them).
        keys.resize(rows.size());
        order.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const QDateTime &e = rows[i].enter;
            keys[i] = e.isValid() ? e.date().toJulianDay() * 86400000LL + e.time().msecsSinceStartOfDay() : std::numeric_limits<qint64>::min();
            order[i] = int(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return keys[size_t(x)] > keys[size_t(y)]; });
    };
    for (int run = 0; run < 2; ++run) {
        std::chrono::steady_clock::time_point a;
        // Timed to the sorted list; its rows are then read for the comparison, untimed, before the close.
        answers.script = [&](ui::Window *w) {
            auto *dw = w->findChild<ui::DwControl *>(QStringLiteral("dw_master"));
            dw->trigger(QStringLiteral("clicked"), {0, 0, 0, QStringLiteral("fddenter_t")});
            (void)dw->rowCount();
            oursLog = std::min(oursLog, msSince(a));
            oursRows.clear();
            const dw::DataStore &ds = *dw->dataStore();
            for (int r = 1; r <= ds.rowCount(); ++r)
                oursRows.push_back(ds.getItemString(r, QStringLiteral("fdsczybh")).trimmed() + u'|' +
                                   toSqlText(ds.getItemDateTime(r, QStringLiteral("fddenter"))));
        };
        a = std::chrono::steady_clock::now();
        ui::openWindow(QStringLiteral("w_loginwh"));
        if (oursRows.size() != size_t(LoginRows)) {
            std::fprintf(stderr, "login log: %d rows\n", int(oursRows.size()));
            return 1;
        }
        app.processEvents();
        plainLog = std::min(plainLog, bench::best(1, [&] {
            rows.clear();
            keys.clear();
            order.clear();
        }, plainRead));
        app.processEvents();
    }
    bench::RowLines plainRows;
    plainRows.reserve(rows.size());
    for (const int i : order)
        plainRows.push_back(rows[size_t(i)].code.trimmed() + u'|' + toSqlText(rows[size_t(i)].enter));
    bench::sameRows("login_log", oursRows, plainRows, true);
    bench::report("login_log", "window", oursLog, plainLog);
    return 0;
}
