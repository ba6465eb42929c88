// The roster at size, on SQLite:
// - roster_generate: 30 guards on 3 shifts for 365 days, 10,950 roster rows replacing an earlier
//   run of the same rota among 1,000,000 roster rows, from the click to the commit, against the
//   shifts' reads, then in one transaction the database's local date (SQLite's own), the highest
//   code under the day's prefix, the delete and the inserts of the same rows, plain and prepared;
//   each side replaces the rota's rows, so each round starts from the same rows; after each round
//   the rota's rows (day, guard, shift, post, times) are read back and compared with the other
//   side's;
// - roster_refresh: the roster page's refresh over the 1,000,000 rows to its first paint, against
//   the grid's SELECT prepared and stepped through in a plain loop; both lists' codes are compared.
// A difference stops the bench non-zero. Each line's rounds alternate the sides (ours, plain, ours,
// plain). Prints "ms <name>_<side> <v>" and "ratio roster_generate|roster_refresh <ours / plain>";
// the best of each side's rounds counts. Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "tasklib/security/w_gz_bawh.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Guards = bench::sized(30, 5);
constexpr int Days = 365;   // the rota's year
const int RosterRows = bench::sized(1000000, 3000);
const QByteArray kRota = "00120240101001";

QByteArray shiftOf(int line)
{
    return "S" + QByteArray::number(line % 3 + 1);
}

// The other rotas' rows, the measured rota and its earlier run.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    // The server's date is read through the operators table.
    exec(db, "insert into tb_gy_czyb (fds_czybm) values ('00000000')");
    exec(db, "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)");
    exec(db, "insert into tb_ba_bcwhb (fds_bcbm, fds_zdbm, fds_bcmc, fdd_kssj, fdd_jssj) values "
             "('S1', '040901', '早班', '1900-01-01 08:00:00', '1900-01-01 16:00:00'), "
             "('S2', '040901', '中班', '1900-01-01 16:00:00', '1900-01-01 23:59:00'), "
             "('S3', '040901', '夜班', '1900-01-01 20:00:00', '1900-01-01 08:00:00')");
    sqlite3_stmt *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts, "
                           "fdd_qyrq, fdd_zzrq) values (?, '测量', '040901', ?, ?, '001', 7, 1, '2025-01-01 00:00:00', "
                           "'2025-12-31 00:00:00')", -1, &l, nullptr);
    for (int i = 0; i < Guards; ++i) {
        bindText(l, 1, "00120240101" + QByteArray::number(i + 1).rightJustified(3, '0'));
        bindText(l, 2, shiftOf(i));
        bindText(l, 3, QStringLiteral("保安%1").arg(i).toUtf8());
        step(db, l);
    }
    sqlite3_finalize(l);
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm, fds_zdbm, fds_bcbm, fds_zbry, fdd_dbrq, fdd_kssj, "
                           "fdd_jssj) values (?, ?, '001', '040901', 'S1', '李四', '2024-06-01 00:00:00', '2024-06-01 08:00:00', "
                           "'2024-06-01 16:00:00')", -1, &r, nullptr);
    for (int i = 0; i < RosterRows; ++i) {
        bindText(r, 1, "00119990101" + QByteArray::number(i).rightJustified(6, '0'));
        // The earlier run of the measured rota among the other rotas' rows.
        bindText(r, 2, i < Guards * Days ? kRota : "00120230101" + QByteArray::number(i % 500).rightJustified(3, '0'));
        step(db, r);
    }
    sqlite3_finalize(r);
    exec(db, "commit");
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
    bench::StopOnMessage answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("roster.db"))))
        return 1;
    gs_czybm = SuperUserCode;
    gs_ywdbm = QStringLiteral("001");
    gs_ts = QStringLiteral("提示信息");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    auto *w = dynamic_cast<w_gz_bawh *>(ui::openWindow(QStringLiteral("w_gz_bawh")));
    if (!w)
        return 1;
    w->resize(1400, 900);
    w->show();
    app.processEvents();

    // ---- roster_generate
    w->tab_1->selectTab(2);
    app.processEvents();
    w->dw_12->retrieve();
    if (w->dw_12->rowCount() < 1 || !w->dw_12->setRow(1) || w->dw_6->rowCount() != Guards) {
        std::fprintf(stderr, "rota not loaded\n");
        return 1;
    }
    // The rota's rows as a round left them, read back untimed.
    const auto rota = [&] {
        bench::PlainRows q(db, "select fdd_dbrq, fds_zbry, fds_bcbm, fds_zdbm, fds_czybm, fds_ywdbm, fdd_kssj, fdd_jssj, "
                               "length(fds_jlbm) from tb_ba_pbjgb where fds_pbbm = ? order by fdd_dbrq, fds_zbry", {QByteArray(kRota)});
        q.read();
        return bench::plainLines(q.rows, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {});
    };
    const auto plainGenerate = [&] {
        sqlite3_stmt *d = nullptr, *s = nullptr, *i = nullptr, *q = nullptr;
        // Each shift's hours and minutes; an end not after the start falls on the next day.
        struct Times { QByteArray from, to; bool overnight; } times[3];
        sqlite3_prepare_v2(db, "select substr(fdd_kssj, 12, 5), substr(fdd_jssj, 12, 5) from tb_ba_bcwhb where fds_bcbm = ?", -1, &s, nullptr);
        for (int k = 0; k < 3; ++k) {
            bindText(s, 1, shiftOf(k));
            if (sqlite3_step(s) != SQLITE_ROW)
                std::exit(1);
            times[k].from = bench::text(s, 0).toLatin1() + ":00";
            times[k].to = bench::text(s, 1).toLatin1() + ":00";
            times[k].overnight = times[k].from >= times[k].to;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec(db, "begin immediate");
        // The numbering prefix from the server's date, and the highest code under it.
        sqlite3_prepare_v2(db, "select strftime('%Y%m%d', 'now', 'localtime')", -1, &q, nullptr);
        sqlite3_step(q);
        const QByteArray prefix = "001" + bench::text(q, 0).toLatin1();
        sqlite3_finalize(q);
        sqlite3_prepare_v2(db, "select max(fds_jlbm) from tb_ba_pbjgb where fds_jlbm >= ? and fds_jlbm <= ?", -1, &q, nullptr);
        bindText(q, 1, prefix);
        bindText(q, 2, prefix + "999999");
        sqlite3_step(q);
        int next = bench::text(q, 0).right(6).toInt() + 1;
        sqlite3_finalize(q);
        sqlite3_prepare_v2(db, "delete from tb_ba_pbjgb where fds_pbbm = ?", -1, &d, nullptr);
        bindText(d, 1, kRota);
        sqlite3_step(d);
        sqlite3_finalize(d);
        sqlite3_prepare_v2(db, "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_czybm, "
                               "fds_ywdbm, fdd_kssj, fdd_jssj) values (?, ?, ?, '040901', ?, ?, '00000000', '001', ?, ?)", -1, &i, nullptr);
        const QDate start(2025, 1, 1);
        for (int day = 0; day < Days; ++day) {
            const QByteArray date = start.addDays(day).toString(Qt::ISODate).toLatin1();
            const QByteArray nextDate = start.addDays(day + 1).toString(Qt::ISODate).toLatin1();
            for (int g = 0; g < Guards; ++g) {
                // The rota's lines turn by one every seven days.
                const int line = (g + day / 7) % Guards;
                const Times &when = times[line % 3];
                bindText(i, 1, prefix + QByteArray::number(next++).rightJustified(6, '0'));
                bindText(i, 2, kRota);
                bindText(i, 3, date + " 00:00:00");
                bindText(i, 4, shiftOf(line));
                bindText(i, 5, QStringLiteral("保安%1").arg(g).toUtf8());
                bindText(i, 6, date + ' ' + when.from);
                bindText(i, 7, (when.overnight ? nextDate : date) + ' ' + when.to);
                step(db, i);
            }
        }
        sqlite3_finalize(i);
        exec(db, "commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int run = 0; run < bench::sized(3, 1); ++run) {
        const auto a = std::chrono::steady_clock::now();
        w->cb_1->trigger(QStringLiteral("clicked"));
        ours = std::min(ours, msSince(a));
        const long long made = t.selectValue(QStringLiteral("select count(*) from tb_ba_pbjgb where fds_pbbm = ?"), {QString::fromLatin1(kRota)}).toLongLong();
        const long long all = t.selectValue(QStringLiteral("select count(*) from tb_ba_pbjgb")).toLongLong();
        if (made != Guards * Days || all != RosterRows) {
            std::fprintf(stderr, "roster rows: %lld of %lld\n", made, all);
            return 1;
        }
        const bench::RowLines oursRota = rota();
        app.processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainGenerate));
        bench::sameRows("roster_generate", oursRota, rota(), true);
        app.processEvents();
    }
    bench::report("roster_generate", "window", ours, plain);

    // ---- roster_refresh
    w->rb_3->setChecked(true);
    w->rb_3->trigger(QStringLiteral("clicked"));
    app.processEvents();
    struct Row { QString code, rota, day, post, shift, guard, op, point, from, to; };
    std::vector<Row> rows;
    const auto plainRead = [&] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "select fds_jlbm, fds_pbbm, fdd_dbrq, fds_zdbm, fds_bcbm, fds_zbry, fds_czybm, fds_ywdbm, fdd_kssj, "
                               "fdd_jssj from tb_ba_pbjgb", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row r;
            QString *f[] = {&r.code, &r.rota, &r.day, &r.post, &r.shift, &r.guard, &r.op, &r.point, &r.from, &r.to};
            for (int k = 0; k < 10; ++k)
                *f[k] = bench::text(s, k);
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(s);
    };
    const bench::InTurn list = bench::inTurn(
        3, [] {},
        [&] {
            w->trigger(QStringLiteral("ue_action_refresh"));
            w->dw_cx->repaint();
        },
        [&] { rows.clear(); }, plainRead);
    const int listed = w->dw_cx->rowCount();
    if (listed != int(rows.size()) || listed == 0) {
        std::fprintf(stderr, "listed %d, plain %zu\n", listed, rows.size());
        return 1;
    }
    bench::RowLines oursCodes, plainCodes;
    for (int r = 1; r <= listed; ++r)
        oursCodes.push_back(w->dw_cx->dataStore()->getItemString(r, QStringLiteral("fds_jlbm")).trimmed());
    for (const Row &r : rows)
        plainCodes.push_back(r.code.trimmed());
    bench::sameRows("roster_refresh", oursCodes, plainCodes, false);
    bench::report("roster_refresh", "window", list.ours, list.plain);
    return 0;
}
