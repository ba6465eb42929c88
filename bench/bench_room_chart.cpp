// The room-status chart at size: 50,000 rooms, one building of 30 floors of 28 rooms (a grid of
// 990 cells) with the monthly rent shown under each square.
// - chart_generate: the building's first choice (the grid generated, filled and kept), against plain
//   prepared reads of the same rows (the rooms of the building, each room's state and rent) and a
//   plain loop setting the 990 cells.
// - chart_load: a later choice (the kept layout loaded and filled), against the same baseline.
// Prints "ms chart_<side>_ours <v>", "ms chart_<side>_plain <v>" and "ratio chart_<side> <ours / plain>";
// the best of rounds that alternate the sides (generate, plain, generate, plain..., then load, plain,
// load, plain...) counts, so both meet the disk at the same pace, and events a round left pending
// (the chart's repaint) are flushed between the timed spans, outside them. Goal: <= 2.
#include "bench_support.h"
#include "fun/globals.h"
#include "rentlib/chart/w_xs_twzx.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::prepare;
using bench::step;

namespace {

constexpr int Rooms = 50000;
constexpr int Floors = 30;
constexpr int PerFloor = 28;
constexpr int Runs = 5;

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
    exec(db, "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('1', '00000009', '001', '001001')");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values (?, '001001', ?, ?, 0)");
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_wylx, fds_dyhm, fds_fclc, "
                                  "fds_fchm, fdn_zjzj, fds_fczt, fdb_scbs) values (?, ?, '001001', ?, '001001', '', ?, ?, ?, ?, 0)");
    const int buildings = Rooms / (Floors * PerFloor) + 1;
    for (int k = 0; k < buildings; ++k) {
        const QByteArray code = QByteArray("001001") + QByteArray::number(100 + k);
        bindText(b, 1, code);
        bindText(b, 2, QByteArray::number(100 + k));
        bindText(b, 3, "楼" + QByteArray::number(k));
        step(db, b);
    }
    for (int i = 0; i < Rooms; ++i) {
        const int k = i / (Floors * PerFloor);
        const int n = i % (Floors * PerFloor);
        const QByteArray number = QByteArray::number(100 + n % PerFloor);
        bindText(r, 1, QByteArray::number(100000000 + i));
        bindText(r, 2, number);
        bindText(r, 3, QByteArray("001001") + QByteArray::number(100 + k));
        bindText(r, 4, QByteArray::number(1 + n / PerFloor));
        bindText(r, 5, number);
        sqlite3_bind_double(r, 6, 1000 + (i % 97) * 10.5);
        bindText(r, 7, QByteArray::number(i % 4));
        step(db, r);
    }
    exec(db, "commit");
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    bench::StopOnMessage quiet;
    ui::setDialogs(&quiet);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("chart.db"))))
        return 1;
    gs_workpath = dir.path();
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "analyze");

    auto *w = dynamic_cast<w_xs_twzx *>(ui::openWindow(QStringLiteral("w_xs_twzx")));
    if (!w)
        return 1;
    QApplication::processEvents();
    w->ii_content = w_xs_twzx::Content::Rent;
    w->ib_xz = true;
    w->ddlb_3->setCurrentIndex(0);
    Q_EMIT w->ddlb_3->activated(0);
    const auto chooseBuilding = [w] {
        w->ddlb_2->setCurrentIndex(0);
        Q_EMIT w->ddlb_2->activated(0);
    };
    const auto cells = [w] { return w->dw_1->describe(QStringLiteral("datawindow.column.count")).toInt() - 1; };
    // The same rows read by plain prepared statements and a plain loop setting the cells.
    sqlite3_stmt *rooms = prepare(db, "select fds_fcbm, fds_fclc, fds_fchm, fds_fjh from tb_zl_fczlb where fds_dlbm = '001001100' "
                                      "and fdb_scbs = 0 and fdn_zjzj > 0");
    sqlite3_stmt *state = prepare(db, "select fds_fczt from tb_zl_fczlb where fds_fcbm = ? and fdn_zjzj > 0");
    sqlite3_stmt *rent = prepare(db, "select sum(fdn_zjzj) from tb_zl_fczlb where fds_fcbm = ?");
    const auto plainRound = [&] {
        std::vector<QString> grid(990);
        int i = 0;
        while (sqlite3_step(rooms) == SQLITE_ROW) {
            const QString code = bench::text(rooms, 0);
            const QByteArray key = code.toUtf8();
            bindText(state, 1, key);
            QString s = sqlite3_step(state) == SQLITE_ROW ? bench::text(state, 0) : QString();
            sqlite3_reset(state);
            bindText(rent, 1, key);
            QString v = sqlite3_step(rent) == SQLITE_ROW ? bench::text(rent, 0) : QString();
            sqlite3_reset(rent);
            grid[size_t(i++ % 990)] = code + u'[' + bench::text(rooms, 3) + u']' + s + v;
        }
        sqlite3_reset(rooms);
    };
    double generate = 1e300;
    double load = 1e300;
    double plain = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QApplication::processEvents();
        generate = std::min(generate, bench::best(1, [&] { exec(db, "delete from tb_zl_tzglb"); }, chooseBuilding));
        if (cells() != 990 || w->st_total->text() != QStringLiteral("共840套")) {
            std::fprintf(stderr, "chart: %d cells, %s\n", cells(), qPrintable(w->st_total->text()));
            return 1;
        }
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainRound));
    }
    // Later choices of the kept chart, each beside a plain round.
    for (int run = 0; run < Runs; ++run) {
        QApplication::processEvents();
        load = std::min(load, bench::best(1, [] {}, chooseBuilding));
        if (cells() != 990) {
            std::fprintf(stderr, "chart: %d cells loaded\n", cells());
            return 1;
        }
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainRound));
    }
    bench::report("chart_generate", "ours", generate, plain);
    bench::report("chart_load", "ours", load, plain);
    return 0;
}
