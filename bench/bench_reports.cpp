// The receivables cross-tab at size. crosstab_open: d_rept_yskylb over 20,000 rooms, 4 fee items and
// 12 months (960,000 receivables), from the report browser's open (as the statistics selector opens
// it, by name with its parameter record) to its first paint, against the same SELECT as one plain
// prepared statement and a plain loop pivoting its rows into room lines. Prints
// "ms crosstab_open_<side> <v>" and "ratio crosstab_open <ours / plain>"; the best of a few runs
// counts. Goal: <= 2.
#include "bench_support.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(20000, 300);
constexpr int Months = 12;
constexpr int Items = 4;
const int Runs = bench::sized(3, 1);
const char *const kItems[Items] = {"801001001", "801001002", "801001003", "801001004"};

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "update tb_zl_ejfyb set fdb_scbs = 1");
    exec(db, "update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
    for (int i = 0; i < Items; ++i) {
        const QByteArray sql = QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('%1', '费用%2', '周期类', 0)")
                                   .arg(QLatin1String(kItems[i])).arg(i + 1).toUtf8();
        exec(db, sql.constData());
    }
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0)");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fds_dldh, fdb_scbs) values (?, '001001', ?, ?, 0)");
    for (int d = 0; d < Rooms / 100; ++d) {
        bindText(b, 1, QStringLiteral("001001%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, QStringLiteral("%1栋").arg(d + 1).toUtf8());
        bindText(b, 3, QStringLiteral("%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                                  "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, ?, ?, ?, 'L1', 90.5, 80.25, 0)");
    sqlite3_stmt *k = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_zjm) values (?, ?, ?)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values (?, ?)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje) values (?, ?, ?, ?, ?, ?)");
    long serial = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = QStringLiteral("R%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray account = QStringLiteral("Z%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray customer = QStringLiteral("K%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const int building = i / 100, unit = i % 100 / 20 + 1, floor = i % 20 / 4 + 1, number = i % 4 + 1;
        bindText(r, 1, fc);
        bindText(r, 2, QStringLiteral("%1-%2-%3%4").arg(building + 1).arg(unit).arg(floor).arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 3, QStringLiteral("001001%1").arg(building + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 4, QByteArray::number(unit));
        bindText(r, 5, QByteArray::number(floor));
        bindText(r, 6, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        step(db, r);
        bindText(k, 1, customer);
        bindText(k, 2, QStringLiteral("客户%1").arg(i + 1).toUtf8());
        bindText(k, 3, QStringLiteral("KH%1").arg(i + 1).toUtf8());
        step(db, k);
        bindText(z, 1, account);
        bindText(z, 2, customer);
        step(db, z);
        for (int m = 0; m < Months; ++m) {
            for (int t = 0; t < Items; ++t) {
                bindText(y, 1, QStringLiteral("Y%1").arg(++serial, 12, 10, QLatin1Char('0')).toUtf8());
                bindText(y, 2, QStringLiteral("2026%1").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
                bindText(y, 3, fc);
                bindText(y, 4, account);
                bindText(y, 5, kItems[t]);
                bindText(y, 6, QByteArray::number(10 + (i + m + t) % 90) + ".25");
                step(db, y);
            }
        }
    }
    for (sqlite3_stmt *x : {b, r, k, z, y})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

// One room line of the plain pivot: its row columns and two amounts per fee item.
struct Line {
    QString key[6];
    std::vector<double> values;
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    bench::StopOnMessage stop;
    ui::setDialogs(&stop);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("reports.db"))))
        return 1;
    gs_ts = QStringLiteral("提示信息");
    gs_workpath = dir.path() + QLatin1Char('/');
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    gstru_cs parm;
    const QStringList s{"T", "T", "d_rept_yskylb", "", "应收款一览表", "000082", ""};
    for (int i = 0; i < s.size(); ++i)
        parm.s[i + 1] = s[i];
    int lines = 0;
    const double oursMs = bench::best(Runs, [] {}, [&] {
        ui::Window *w = ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(parm));
        auto *dw = w ? w->findChild<ui::DwControl *>(QStringLiteral("dw_1")) : nullptr;
        if (!dw)
            std::exit(1);
        dw->repaint();
        lines = dw->rowCount();
        w->forceClose();
    });
    if (lines != Rooms) {
        std::fprintf(stderr, "crosstab: %d lines\n", lines);
        return 1;
    }

    dw::DataStore layout(QStringLiteral("d_rept_yskylb"));
    sqlite3_stmt *read = prepare(db, layout.getSQLSelect().toUtf8());
    std::vector<Line> pivot;
    const double plainMs = bench::best(Runs, [&] { pivot.clear(); }, [&] {
        QHash<QString, size_t> rowOf;
        std::map<QString, int> items;
        struct Cell { size_t row; QString item; double ysje, yfje; };
        std::vector<Cell> cells;
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Row columns: project, building, room, customer, mnemonic, outstanding; then item and amounts.
            Line line;
            const int rowColumns[6] = {0, 1, 2, 3, 5, 8};
            QString key;
            for (int c = 0; c < 6; ++c) {
                line.key[c] = bench::text(read, rowColumns[c]);
                key += line.key[c] + u'\x1f';
            }
            auto at = rowOf.find(key);
            if (at == rowOf.end()) {
                at = rowOf.insert(key, pivot.size());
                pivot.push_back(std::move(line));
            }
            const QString item = bench::text(read, 4);
            items.emplace(item, 0);
            cells.push_back({*at, item, sqlite3_column_double(read, 6), sqlite3_column_double(read, 7)});
        }
        sqlite3_reset(read);
        int n = 0;
        for (auto &[item, index] : items)
            index = n++;
        for (Line &l : pivot)
            l.values.assign(size_t(2 * n), 0.0);
        for (const Cell &c : cells) {
            const int i = items[c.item];
            pivot[c.row].values[size_t(2 * i)] += c.ysje;
            pivot[c.row].values[size_t(2 * i + 1)] += c.yfje;
        }
    });
    sqlite3_finalize(read);
    if (int(pivot.size()) != Rooms) {
        std::fprintf(stderr, "plain: %d lines\n", int(pivot.size()));
        return 1;
    }
    bench::report("crosstab_open", "ours", oursMs, plainMs);
    t.disconnect();
    return 0;
}
