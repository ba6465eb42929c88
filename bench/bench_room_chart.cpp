// The room-status chart at size: 50,000 rooms, buildings of 30 floors of 28 rooms (a grid of 990
// cells) with the monthly rent shown under each square. The rounds choose two buildings in turn, so
// every choice follows the other building's chart, as an operator going from building to building
// meets it (a building chosen after its own chart would find the chart's objects already read).
// - chart_generate: a building's first choice (the grid generated, filled and kept), against plain
//   prepared statements doing what a first choice must: the count of kept charts, the generation's
//   reads (the building's property types, for each its unit and room-number pairs and its floor
//   count, the building's and project's names, and for each type with rent its floors, rooms and
//   room numbers), the fill's reads (each room's state and rent) with a plain loop setting the 990
//   cells, and the store (the server date by SQLite's own clock, in one transaction the count again,
//   the highest code of the day and the row inserted with the chart's source, committed). The plain
//   side binds the very bytes ours stored; making that text is left to ours alone. Where ours reads
//   the room view, the plain side reads the room table by hand, the view's padded sort keys written
//   out.
// - chart_load: a later choice (the kept layout read and filled), against plain statements counting
//   the kept charts, reading the newest one's source and the same fill.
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
const int Runs = bench::sized(9, 1);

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
    // Each round chooses the other of two buildings of the same shape, so a choice follows
    // another building's chart, as when an operator goes from one building to the next.
    int pick = 0;
    QByteArray building;
    const auto chooseBuilding = [w, &pick] {
        w->ddlb_2->setCurrentIndex(pick);
        Q_EMIT w->ddlb_2->activated(pick);
    };
    const auto cells = [w] { return w->dw_1->describe(QStringLiteral("datawindow.column.count")).toInt() - 1; };
    // The fill's reads, by plain prepared statements, and a plain loop setting the cells.
    sqlite3_stmt *rooms = prepare(db, "select fds_fcbm, fds_fclc, fds_fchm, fds_fjh from tb_zl_fczlb where fds_dlbm = ? "
                                      "and fdb_scbs = 0 and fdn_zjzj > 0");
    sqlite3_stmt *state = prepare(db, "select fds_fczt from tb_zl_fczlb where fds_fcbm = ? and fdn_zjzj > 0");
    sqlite3_stmt *rent = prepare(db, "select sum(fdn_zjzj) from tb_zl_fczlb where fds_fcbm = ?");
    const auto plainFill = [&] {
        std::vector<QString> grid(990);
        int i = 0;
        bindText(rooms, 1, building);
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
    const QByteArray kind = QByteArrayLiteral("图文咨询");
    sqlite3_stmt *kept = prepare(db, "select count(*) from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ?");
    const auto countKept = [&] {
        bindText(kept, 1, kind);
        bindText(kept, 2, building);
        const int n = sqlite3_step(kept) == SQLITE_ROW ? sqlite3_column_int(kept, 0) : -1;
        sqlite3_reset(kept);
        return n;
    };
    // A read of rows whose first column is kept as text; the others are read as the program reads them.
    const auto rowsOf = [&](sqlite3_stmt *q, std::initializer_list<QByteArray> values) {
        int i = 0;
        for (const QByteArray &v : values)
            bindText(q, ++i, v);
        QList<QByteArray> first;
        while (sqlite3_step(q) == SQLITE_ROW) {
            first << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)), sqlite3_column_bytes(q, 0));
            for (int c = 1; c < sqlite3_column_count(q); ++c)
                (void)bench::text(q, c);
        }
        sqlite3_reset(q);
        return first;
    };
    // By hand over the room table (the chart reads our room view): the view's sort keys are the
    // unit, floor and house numbers trimmed and padded with zeros.
#define DY "substr('000000' || trim(coalesce(fds_dyhm, '')), -6)"
#define LC "substr('0000000000' || trim(coalesce(fds_fclc, '')), -10)"
#define FH "substr('0000000000' || trim(coalesce(fds_fchm, '')), -10)"
    sqlite3_stmt *types = prepare(db, "select distinct fds_wylx from tb_zl_fczlb where fds_dlbm = ? and fdb_scbs = 0 order by fds_wylx");
    sqlite3_stmt *pairs = prepare(db, "select distinct fds_dyhm, fds_fchm from tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? "
                                      "and fdb_scbs = 0");
    sqlite3_stmt *floorCount = prepare(db, "select count(distinct fds_fclc) from tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? "
                                           "and fdb_scbs = 0");
    sqlite3_stmt *names = prepare(db, "select fds_dlmc, fds_xmbm from tb_zl_dlb where fds_dlbm = ? and fdb_scbs = 0");
    sqlite3_stmt *project = prepare(db, "select fds_xmmc from tb_zl_xmb where fds_xmbm = ?");
    sqlite3_stmt *rentTypes = prepare(db, "select distinct fds_wylx from tb_zl_fczlb where fds_dlbm = ? and fdb_scbs = 0 "
                                          "and fdn_zjzj > 0 order by fds_wylx");
#define ROOMS_OF_TYPE " from tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? and fdb_scbs = 0 and fdn_zjzj > 0"
    sqlite3_stmt *floors = prepare(db, "select distinct fds_fclc, " LC " as lc, case when fds_fclc is null then 1 else 0 end as nf" ROOMS_OF_TYPE
                                       " order by lc desc, nf, fds_fclc desc");
    sqlite3_stmt *blockRooms = prepare(db, "select fds_fclc, fds_fcbm, fds_fjh, fds_fchm, fds_dyhm" ROOMS_OF_TYPE " order by fds_fcbm");
    sqlite3_stmt *named = prepare(db, "select count(distinct fds_dyhm)" ROOMS_OF_TYPE " and fds_dyhm <> ''");
    sqlite3_stmt *units = prepare(db, "select distinct fds_dyhm, " DY " as dy" ROOMS_OF_TYPE " order by dy, fds_dyhm");
    sqlite3_stmt *unitNumbers = prepare(db, "select distinct fds_fchm, " FH " as fh" ROOMS_OF_TYPE " and fds_dyhm = ? order by fh, fds_fchm");
    sqlite3_stmt *numbers = prepare(db, "select distinct fds_fchm, " FH " as fh" ROOMS_OF_TYPE " and fds_dyhm = '' order by fh, fds_fchm");
#undef DY
#undef LC
#undef FH
#undef ROOMS_OF_TYPE
    // The server date by SQLite's own clock, not the program's getdate().
    sqlite3_stmt *today = prepare(db, "select datetime('now', 'localtime')");
    sqlite3_stmt *highest = prepare(db, "select max(fds_tzbm) from tb_zl_tzglb where fds_tzbm >= ? and fds_tzbm <= ? "
                                        "and substr(fds_tzbm, 1, 11) = ?");
    sqlite3_stmt *store = prepare(db, "insert into tb_zl_tzglb (fds_tzbm, fds_tzlx, fds_lxbm, fds_tzmc, fds_tzsm, fds_czybm, fds_ywdbm, "
                                      "fdb_scbs, fds_wjlx, fdi_tznr) values (?, ?, ?, ?, '', ?, ?, 0, '', ?)");
    sqlite3_stmt *newest = prepare(db, "select fdi_tznr from tb_zl_tzglb where fds_tzlx = ? and fds_lxbm = ? "
                                       "order by fds_tzbm desc limit 1");
    QByteArray source;   // the chart's source as ours stored it
    const auto plainGenerate = [&] {
        if (countKept() != 0)
            std::exit(1);
        for (const QByteArray &type : rowsOf(types, {building})) {
            if (type.isEmpty())
                continue;
            rowsOf(pairs, {building, type});
            rowsOf(floorCount, {building, type});
        }
        rowsOf(names, {building});
        rowsOf(project, {QByteArrayLiteral("001001")});
        for (const QByteArray &type : rowsOf(rentTypes, {building})) {
            if (type.isEmpty())
                continue;
            rowsOf(floors, {building, type});
            rowsOf(blockRooms, {building, type});
            if (rowsOf(named, {building, type}).value(0).toInt() > 0) {
                for (const QByteArray &unit : rowsOf(units, {building, type}))
                    rowsOf(unitNumbers, {building, type, unit});
            } else {
                rowsOf(numbers, {building, type});
            }
        }
        plainFill();
        const QByteArray prefix = "001" + rowsOf(today, {}).value(0).left(10).replace("-", "");
        exec(db, "BEGIN IMMEDIATE");
        if (countKept() != 0)
            std::exit(1);
        const QByteArray last = rowsOf(highest, {prefix, prefix + "9999", prefix}).value(0);
        const QByteArray code = prefix + QByteArray::number(last.right(4).toInt() + 10001).right(4);
        for (const auto &[i, v] : {std::pair{1, code}, {2, kind}, {3, building}, {4, building}, {5, QByteArray("00000009")},
                                   {6, QByteArray("001")}})
            bindText(store, i, v);
        sqlite3_bind_blob(store, 7, source.constData(), int(source.size()), SQLITE_STATIC);
        step(db, store);
        exec(db, "COMMIT");
    };
    const auto keptSource = [&] {
        bindText(newest, 1, kind);
        bindText(newest, 2, building);
        QByteArray bytes;
        if (sqlite3_step(newest) == SQLITE_ROW)
            bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(newest, 0)), sqlite3_column_bytes(newest, 0));
        sqlite3_reset(newest);
        return bytes;
    };
    QByteArray sourceOf[2];   // each building's kept source, for the load rounds
    const auto plainLoad = [&] {
        if (countKept() != 1)
            std::exit(1);
        if (keptSource().size() != sourceOf[pick].size())
            std::exit(1);
        plainFill();
    };
    const auto choose = [&](int run) {
        pick = run % 2;
        building = QByteArray("001001") + QByteArray::number(100 + pick);
    };
    double generate = 1e300;
    double load = 1e300;
    double plainGenerated = 1e300;
    double plainLoaded = 1e300;
    const auto clear = [db] { exec(db, "delete from tb_zl_tzglb"); };
    for (int run = 0; run < Runs; ++run) {
        choose(run);
        QApplication::processEvents();
        generate = std::min(generate, bench::best(1, clear, chooseBuilding));
        if (cells() != 990 || w->st_total->text() != QStringLiteral("共840套")) {
            std::fprintf(stderr, "chart: %d cells, %s\n", cells(), qPrintable(w->st_total->text()));
            return 1;
        }
        source = keptSource();
        if (source.size() < 100000) {
            std::fprintf(stderr, "chart: %lld bytes kept\n", qlonglong(source.size()));
            return 1;
        }
        QApplication::processEvents();
        plainGenerated = std::min(plainGenerated, bench::best(1, clear, plainGenerate));
    }
    // Later choices of the two kept charts, each beside a plain round reading the same bytes.
    clear();
    for (int run = 0; run < 2; ++run) {
        choose(run);
        chooseBuilding();
        QApplication::processEvents();
        sourceOf[pick] = keptSource();
    }
    for (int run = 0; run < Runs; ++run) {
        choose(run);
        QApplication::processEvents();
        load = std::min(load, bench::best(1, [] {}, chooseBuilding));
        if (cells() != 990) {
            std::fprintf(stderr, "chart: %d cells loaded\n", cells());
            return 1;
        }
        QApplication::processEvents();
        plainLoaded = std::min(plainLoaded, bench::best(1, [] {}, plainLoad));
    }
    bench::report("chart_generate", "ours", generate, plainGenerated);
    bench::report("chart_load", "ours", load, plainLoaded);
    return 0;
}
