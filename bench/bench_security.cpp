// The security sheet at size, on SQLite:
// - rota_delete: deleting a rota of 12 lines with 4,380 roster rows among 1,000,000 roster rows,
//   from the Yes of the question to the commit, against plain prepared statements counting and
//   deleting the same rows in one transaction;
// - inspection_list: the inspection list's refresh over 200,000 inspections of 2,000 guards to its
//   first paint, against the list's SELECT prepared and stepped through in a plain loop.
// Each line's rounds alternate the sides (ours, plain, ours, plain). Before each delete round the
// rota is written again, untimed, so both sides delete from the same rows; after each round the
// rota lines left and each rota's roster rows left are read back and compared with the other
// side's. The list's codes are compared with the plain side's. A difference stops the bench
// non-zero.
// Prints "ms <name>_<side> <v>" and "ratio rota_delete|inspection_list <ours / plain>"; the best of
// each side's rounds counts. Goal: <= 2 each.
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

const int Guards = bench::sized(2000, 50);
const int Inspections = bench::sized(200000, 500);
const int RosterRows = bench::sized(1000000, 5000);
constexpr int RotaLines = 12;
constexpr int RotaRoster = 4380;   // a year of days for each of the 12 lines, spread over them

QByteArray lineCode(int rota, int line)
{
    return QByteArray("00120240101") + QByteArray::number(rota * RotaLines + line).rightJustified(3, '0');
}

// The measured rota (group 1) with its lines and roster rows.
void addRota(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    sqlite3_stmt *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts, "
                           "fdd_qyrq, fdd_zzrq) values (?, '测量', '040901', '00100001', '张三', '001', 3, 1, "
                           "'2024-01-01 00:00:00', '2024-12-31 00:00:00')", -1, &l, nullptr);
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm) values (?, ?, '001')", -1, &r, nullptr);
    for (int i = 0; i < RotaLines; ++i) {
        bindText(l, 1, "001" + QByteArray::number(i).rightJustified(11, '0'));
        step(db, l);
    }
    for (int i = 0; i < RotaRoster; ++i) {
        bindText(r, 1, "00120250101" + QByteArray::number(i).rightJustified(6, '0'));
        bindText(r, 2, "001" + QByteArray::number(i % RotaLines).rightJustified(11, '0'));
        step(db, r);
    }
    sqlite3_finalize(l);
    sqlite3_finalize(r);
    bench::tiesOn(db);
    exec(db, "commit");
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    sqlite3_stmt *g = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_bg_ygdab (fds_ygbm, fds_ygxm, fds_bmbm, fdb_scbs, fds_ywdbm) values (?, ?, 'ccc00000', ?, '001')",
                       -1, &g, nullptr);
    for (int i = 0; i < Guards; ++i) {
        bindText(g, 1, "001" + QByteArray::number(i + 1).rightJustified(5, '0'));
        bindText(g, 2, QStringLiteral("保安%1").arg(i).toUtf8());
        sqlite3_bind_int(g, 3, i % 10 == 9 ? 1 : 0);
        step(db, g);
    }
    sqlite3_finalize(g);
    exec(db, "insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_scbs) values ('040901', '040', '东门', 0)");
    sqlite3_stmt *j = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_gzjcb (fds_jcbm, fds_ddmc, fds_bzmc, fds_jcr, fdd_jcrq, fds_ygbm, fds_zdbm, fds_yryb, "
                           "fds_wytd, fds_bhgcs, fds_cljg, fds_ywdbm, fds_czybm) values (?, '一大队', '二班', '王队', "
                           "'2024-03-01 00:00:00', ?, '040901', '整齐', '良好', '0', '无', '001', '00000000')", -1, &j, nullptr);
    for (int i = 0; i < Inspections; ++i) {
        bindText(j, 1, "001" + QByteArray::number(20200101 + i / 99) + QByteArray::number(i % 99 + 1).rightJustified(2, '0'));
        bindText(j, 2, "001" + QByteArray::number(i % Guards + 1).rightJustified(5, '0'));
        step(db, j);
    }
    sqlite3_finalize(j);
    // The other rotas' lines and roster rows.
    sqlite3_stmt *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_bapbb (fds_pbbm, fds_pbmc, fds_zdbm, fds_bcbm, fds_zbry, fds_ywdbm, fdn_lhzq, fdn_lhts) "
                       "values (?, '其它', '040901', '00100001', '李四', '001', 3, ?)", -1, &l, nullptr);
    constexpr int Others = 200;
    for (int rota = 0; rota < Others; ++rota)
        for (int line = 0; line < RotaLines; ++line) {
            bindText(l, 1, lineCode(rota, line));
            sqlite3_bind_int(l, 2, rota + 2);
            step(db, l);
        }
    sqlite3_finalize(l);
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_ba_pbjgb (fds_jlbm, fds_pbbm, fds_ywdbm, fds_zdbm, fds_bcbm, fds_zbry) "
                           "values (?, ?, '001', '040901', '00100001', '李四')", -1, &r, nullptr);
    for (int i = 0; i < RosterRows - RotaRoster; ++i) {
        bindText(r, 1, "00120240101" + QByteArray::number(i).rightJustified(6, '0'));
        bindText(r, 2, lineCode(i % Others, i / Others % RotaLines));
        step(db, r);
    }
    sqlite3_finalize(r);
    bench::tiesOn(db);
    exec(db, "commit");
    addRota(db);
}

double msSince(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// Yes to the delete's question, the moment noted.
class Answers : public bench::StopOnMessage {
public:
    std::chrono::steady_clock::time_point yes;
    int messageBox(const QString &t, const QString &text, ui::Icon i, ui::Buttons b, int d) override
    {
        if (text.endsWith(QStringLiteral("真的要删除吗?"))) {
            yes = std::chrono::steady_clock::now();
            return 1;
        }
        return bench::StopOnMessage::messageBox(t, text, i, b, d);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("security.db"))))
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

    // ---- rota_delete
    w->tab_1->selectTab(2);
    app.processEvents();
    // What a delete left, read back untimed: the rota lines, and each rota's roster rows.
    const auto left = [&] {
        bench::PlainRows lines(db, "select fds_pbbm, fds_bcbm, fds_zbry, fdn_lhts, fds_ywdbm from tb_ba_bapbb order by fds_pbbm", {});
        bench::PlainRows roster(db, "select fds_pbbm, count(*), min(fds_jlbm), max(fds_jlbm) from tb_ba_pbjgb group by fds_pbbm order by fds_pbbm",
                                {});
        lines.read();
        roster.read();
        bench::RowLines out = bench::plainLines(lines.rows, {0, 1, 2, 3, 4}, {});
        for (const QString &l : bench::plainLines(roster.rows, {0, 1, 2, 3}, {}))
            out.push_back(l);
        return out;
    };
    const auto plainDelete = [&] {
        sqlite3_stmt *c = nullptr, *d1 = nullptr, *d2 = nullptr;
        exec(db, "begin");
        sqlite3_prepare_v2(db, "select count(*) from tb_ba_pbjgb where fds_pbbm in (select fds_pbbm from tb_ba_bapbb "
                               "where fdn_lhts = ? and fds_ywdbm = ?)", -1, &c, nullptr);
        sqlite3_prepare_v2(db, "delete from tb_ba_pbjgb where fds_pbbm in (select fds_pbbm from tb_ba_bapbb "
                               "where fdn_lhts = ? and fds_ywdbm = ?)", -1, &d1, nullptr);
        sqlite3_prepare_v2(db, "delete from tb_ba_bapbb where fdn_lhts = ? and fds_ywdbm = ?", -1, &d2, nullptr);
        for (sqlite3_stmt *s : {c, d1, d2}) {
            sqlite3_bind_int(s, 1, 1);
            bindText(s, 2, "001");
            sqlite3_step(s);
            sqlite3_finalize(s);
        }
        exec(db, "commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int run = 0; run < 3; ++run) {
        if (run > 0)
            addRota(db);
        w->dw_12->retrieve();
        int at = 0;
        for (int r = 1; r <= w->dw_12->rowCount() && at == 0; ++r)
            if (w->dw_12->getItemString(r, QStringLiteral("fdn_lhts")) == QLatin1String("1"))
                at = r;
        if (at == 0 || !w->dw_12->setRow(at) || w->dw_6->rowCount() != RotaLines) {
            std::fprintf(stderr, "rota not loaded\n");
            return 1;
        }
        w->trigger(QStringLiteral("ue_action_del"));
        ours = std::min(ours, msSince(answers.yes));
        const QVariant rosterLeft = t.selectValue(QStringLiteral("select count(*) from tb_ba_pbjgb"));
        if (rosterLeft.toLongLong() != RosterRows - RotaRoster) {
            std::fprintf(stderr, "roster rows left: %lld\n", rosterLeft.toLongLong());
            return 1;
        }
        const bench::RowLines oursLeft = left();
        app.processEvents();
        plain = std::min(plain, bench::best(1, [&] { addRota(db); }, plainDelete));
        bench::sameRows("rota_delete", oursLeft, left(), true);
        app.processEvents();
    }
    bench::report("rota_delete", "window", ours, plain);

    // ---- inspection_list
    w->tab_1->selectTab(1);
    app.processEvents();
    w->rb_8->setChecked(true);
    w->rb_8->trigger(QStringLiteral("clicked"));
    app.processEvents();
    struct Row { QString code, brigade, team, inspector, date, guard, post, looks, manner, discipline, service, work, other, fails,
                 action, remark, point, op; };
    std::vector<Row> rows;
    const bench::InTurn list = bench::inTurn(
        3, [] {},
        [&] {
            w->trigger(QStringLiteral("ue_action_refresh"));
            w->dw_3->repaint();
        },
        [&] { rows.clear(); },
        [&] {
            sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db, "select fds_jcbm, fds_ddmc, fds_bzmc, fds_jcr, fdd_jcrq, fds_ygbm, fds_zdbm, fds_yryb, fds_wytd, fds_gzjl, "
                                   "fds_fwyq, fds_gzyq, fds_qt, fds_bhgcs, fds_cljg, fds_bz, fds_ywdbm, fds_czybm from tb_ba_gzjcb "
                                   "where fds_ygbm not in (select fds_ygbm from tb_bg_ygdab where fdb_scbs = 1)", -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
                Row r;
                QString *f[] = {&r.code, &r.brigade, &r.team, &r.inspector, &r.date, &r.guard, &r.post, &r.looks, &r.manner,
                                &r.discipline, &r.service, &r.work, &r.other, &r.fails, &r.action, &r.remark, &r.point, &r.op};
                for (int i = 0; i < 18; ++i)
                    *f[i] = bench::text(s, i);
                rows.push_back(std::move(r));
            }
            sqlite3_finalize(s);
        });
    const int listed = w->dw_3->rowCount();
    if (listed != int(rows.size()) || listed == 0) {
        std::fprintf(stderr, "listed %d, plain %zu\n", listed, rows.size());
        return 1;
    }
    bench::RowLines oursCodes, plainCodes;
    for (int r = 1; r <= listed; ++r)
        oursCodes.push_back(w->dw_3->dataStore()->getItemString(r, QStringLiteral("fds_jcbm")).trimmed());
    for (const Row &r : rows)
        plainCodes.push_back(r.code.trimmed());
    bench::sameRows("inspection_list", oursCodes, plainCodes, false);
    bench::report("inspection_list", "window", list.ours, list.plain);
    return 0;
}
