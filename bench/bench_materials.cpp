// The materials' stock at size, on SQLite: 10,000 materials and 1,000,000 document lines (order
// receipts, returns to supplier, requisitions, returns from use, stock adjustments).
// - stock_list: the material picker opened for a requisition ("ll"): the stock of every material
//   read through the stock view into its list, those not in stock filtered out. The view is our
//   schema's, so the plain side reads the base tables by hand: one prepared statement sums each
//   material's confirmed movements by kind with their sign beside its catalogue columns, by
//   material number, and a plain loop keeps those whose stock is above 0. Both lists are compared (order, material,
//   stock and prices to their scale); a difference stops the bench non-zero;
// - stock_one: one material's stock as the requisition's save reads it from the stock view,
//   against one prepared statement summing that material's lines through their material index.
//   Each material's stock on the two sides is compared at its scale; a difference stops the bench
//   non-zero.
// stock_list's reads as ours sends them are also run bare on the same handle in each round
// (bare_statements.h), printed as "statement stock_list <ours / bare>".
// Prints "ms <name>_<side> <v>" and "ratio stock_list|stock_one <ours / plain>"; the best of each
// side's rounds counts, and each line's rounds alternate the sides (ours, plain, ours, plain), both
// sides reading the same materials in a round. Goal: <= 2 each.
#include "bare_statements.h"
#include "bench_support.h"
#include "material_stock.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "matlib/catalogue/w_wl_clxz.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

const int Materials = bench::sized(10000, 200);
const int Runs = bench::sized(5, 1);
const int OneRuns = bench::sized(200, 20);

QByteArray material(int i)
{
    return QByteArray("001") + QByteArray::number(i + 1).rightJustified(5, '0');
}

// Documents of `lines` lines each, line n naming material (first + n * stride) % Materials.
struct Kind {
    const char *header;   // a statement taking the key, the date and the confirmation
    const char *line;     // a statement taking the line key, the document key, the material
    char letter;
    int documents, lines;
};

void fill(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *m = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_bzjj, fdn_bzllj, fdb_scbs, fds_ywdbm) "
                           "values (?, ?, ?, '42.5', '吨', 1.25, 1.5, 0, '001')", -1, &m, nullptr);
    for (int i = 0; i < Materials; ++i) {
        bindText(m, 1, material(i));
        bindText(m, 2, QByteArray("M") + QByteArray::number(i + 1).rightJustified(5, '0'));
        bindText(m, 3, (QStringLiteral("材料") + QString::number(i + 1)).toUtf8());
        bench::step(db, m);
    }
    const Kind kinds[] = {
        {"insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_jhlb, fdb_sx, fds_ywdbm) values (?, 'R', ?, '2026-03-01 00:00:00', '订单入库', 1, '001')",
         "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) values (?, ?, 'R', ?, 10, 1.25, 12.5, 0, 1)",
         'R', bench::sized(20000, 200), 25},
        {"insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fdb_sx, fds_ywdbm) values (?, 'C', ?, '2026-03-02 00:00:00', 1, '001')",
         "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fdb_sx) values (?, ?, 'C', ?, 1, 1.25, 1.25, 0, 1)",
         'C', bench::sized(5000, 50), 10},
        {"insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fdb_sx, fds_ywdbm) values (?, 'L', ?, '2026-03-03 00:00:00', 1, '001')",
         "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdb_sx) values (?, ?, 'L', ?, 2, 1.25, 2.5, 1)",
         'L', bench::sized(20000, 200), 15},
        {"insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fdb_sx, fds_ywdbm) values (?, 'T', ?, '2026-03-04 00:00:00', 1, '001')",
         "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdb_sx) values (?, ?, 'T', ?, 1, 1.25, 1.25, 1)",
         'T', bench::sized(5000, 50), 10},
        {"insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fdd_tzrq, fds_ywdbm) values (?, ?, '2026-03-05 00:00:00', '001')",
         "insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fdn_tzsl, fdn_tzje) values (?, ?, ?, -1, 1.25)",
         'Z', bench::sized(10000, 100), 10},
    };
    long line = 0;
    for (const Kind &k : kinds) {
        sqlite3_stmt *h = nullptr, *l = nullptr;
        sqlite3_prepare_v2(db, k.header, -1, &h, nullptr);
        sqlite3_prepare_v2(db, k.line, -1, &l, nullptr);
        for (int d = 0; d < k.documents; ++d) {
            const QByteArray key = QByteArray(1, k.letter == 'Z' ? '0' : k.letter) + QByteArray("001") + QByteArray::number(d + 1).rightJustified(5, '0');
            bindText(h, 1, key);
            bindText(h, 2, key);
            bench::step(db, h);
            for (int n = 0; n < k.lines; ++n, ++line) {
                bindText(l, 1, key + QByteArray::number(n + 1).rightJustified(3, '0'));
                bindText(l, 2, key);
                // Every tenth material is never received: its stock stays below zero.
                int mat = int((line * 7919) % Materials);
                if (k.letter == 'R' && mat % 10 == 0)
                    ++mat;
                bindText(l, 3, material(mat));
                bench::step(db, l);
            }
        }
        sqlite3_finalize(h);
        sqlite3_finalize(l);
    }
    sqlite3_finalize(m);
    exec(db, "commit");
    exec(db, "analyze");
}

// The stock list by hand over the base tables (the columns of the picker's list, the stock sixth).
const char kStockByHand[] =
    "select c.fds_clbh, c.fds_clmc, c.fds_gg, c.fds_xh, c.fds_dw,"
    "  coalesce((select sum(m.fdn_sl) from tb_wl_rckmxb m join tb_wl_rckzb z on z.fds_kcbm = m.fds_kcbm"
    "            where m.fds_clbh = c.fds_clbm and m.fds_rclx = 'R' and m.fdb_sx = 1 and z.fds_jhlb = '订单入库'), 0)"
    "  - coalesce((select sum(fdn_sl) from tb_wl_rckmxb where fds_clbh = c.fds_clbm and fds_rclx = 'C' and fdb_sx = 1), 0)"
    "  + coalesce((select sum(fdn_sl) from tb_wl_ltlmxb where fds_clbh = c.fds_clbm and fds_ltfl = 'T' and fdb_sx = 1), 0)"
    "  - coalesce((select sum(fdn_sl) from tb_wl_ltlmxb where fds_clbh = c.fds_clbm and fds_ltfl = 'L' and fdb_sx = 1), 0)"
    "  + coalesce((select sum(fdn_tzsl) from tb_wl_kctjmxb where fds_clbh = c.fds_clbm), 0) as kcsl,"
    "  c.fds_flbm, c.fds_hw, c.fds_pp, c.fds_zzs, c.fds_cd, c.fds_zjm, c.fds_clbm, c.fdn_bzjj, c.fdn_bzllj"
    " from tb_wl_clsxb c"
    " order by c.fds_clbh";

// The picker opened: its list is read when it stands, then it is cancelled.
class Picker : public bench::StopOnMessage {
public:
    QElapsedTimer clock;
    double ms = 0;
    int listed = 0;
    bench::RowLines rows;
    void responseWindowOpened(ui::Window *w) override
    {
        if (auto *p = dynamic_cast<w_wl_clxz *>(w)) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            listed = p->idw_tab ? p->idw_tab->rowCount() : -1;
            if (p->idw_tab)
                rows = bench::oursLines(*p->idw_tab->dataStore(), {QStringLiteral("fds_clbh"), QStringLiteral("fds_clbm")},
                                        {{QStringLiteral("kcsl"), 2}, {QStringLiteral("fdn_bzjj"), 2}, {QStringLiteral("fdn_bzllj"), 2}});
            p->cb_2->click();
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Picker picker;
    ui::setDialogs(&picker);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("materials.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    // ---- stock_list, the rounds alternating the sides, events left pending handled between them.
    // The plain side reads the base tables by hand: each material's confirmed movements of each kind
    // summed through the lines' material indexes (quicker than grouping every line, measured) with
    // its catalogue columns, by material number; the loop keeps those whose stock is above 0 (a
    // condition on the sum in SQL would sum each material twice).
    sqlite3_stmt *all = bench::prepare(db, kStockByHand);
    std::vector<bench::RawRow> kept;
    double ours = 1e300, plain = 1e300, bare = 1e300;
    int listed = 0;
    const auto openPicker = [&] {
        gstru_cs parm;
        parm.s[1] = QStringLiteral("ll");
        parm.s[2] = QString();
        picker.clock.start();
        ui::openWindow(QStringLiteral("w_wl_clxz"), QVariant::fromValue(parm));
    };
    // The reads ours sends, caught in an opening of its own before the timed ones, then run bare
    // in each round after the two sides.
    const std::vector<QByteArray> reads = bench::readsOf(db, openPicker);
    QApplication::processEvents();
    for (int run = 0; run < Runs; ++run) {
        openPicker();
        ours = std::min(ours, picker.ms);
        listed = picker.listed;
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [&] { kept.clear(); }, [&] {
            while (sqlite3_step(all) == SQLITE_ROW) {
                if (sqlite3_column_double(all, 5) <= 0)
                    continue;
                kept.push_back(bench::rawRow(all));
            }
            sqlite3_reset(all);
        }));
        bare = std::min(bare, bench::best(1, [] {}, [&] { bench::runBare(db, reads); }));
        QApplication::processEvents();
    }
    sqlite3_finalize(all);
    if (listed == 0)
        return 1;
    bench::sameRows("stock_list", picker.rows, bench::plainLines(kept, {0, 12}, {{5, 2}, {13, 2}, {14, 2}}), true);
    bench::report("stock_list", "picker", ours, plain);
    bench::reportStatement("stock_list", ours, bare);

    // ---- stock_one
    int next = 0;
    std::vector<Decimal> oursStock;
    const auto oursOne = [&] {
        for (int i = 0; i < OneRuns; ++i) {
            const QVariant v = t.selectValue(QStringLiteral("select rksl - cksl + tlsl - llsl + pysl from v_wl_kcb where clbm = ?"),
                                             {QString::fromLatin1(material((next++ * 37) % Materials))});
            oursStock.push_back(Decimal::fromVariant(v).value_or(Decimal(0)));
        }
    };
    sqlite3_stmt *one = nullptr;
    sqlite3_prepare_v2(db, bench::kMaterialStockByHand, -1, &one, nullptr);
    int plainNext = 0;
    std::vector<double> plainStock;
    const auto plainOne = [&] {
        for (int i = 0; i < OneRuns; ++i) {
            bindText(one, 1, material((plainNext++ * 37) % Materials));
            plainStock.push_back(sqlite3_step(one) == SQLITE_ROW ? sqlite3_column_double(one, 0) : 0);
            sqlite3_reset(one);
        }
    };
    const bench::InTurn oneMs = bench::inTurn(
        Runs, [&] { oursStock.clear(); oursStock.reserve(size_t(OneRuns)); }, oursOne,
        [&] { plainStock.clear(); plainStock.reserve(size_t(OneRuns)); }, plainOne);
    sqlite3_finalize(one);
    // The last round's materials, the same on both sides.
    bench::RowLines oursLines, plainLines;
    for (int i = 0; i < OneRuns; ++i) {
        const QString code = QString::fromLatin1(material(((next - OneRuns + i) * 37) % Materials));
        oursLines.push_back(code + u'|' + oursStock[size_t(i)].round(2).toString(2));
        plainLines.push_back(code + u'|' + bench::atScale(plainStock[size_t(i)], 2));
    }
    if (next != plainNext)
        return 1;
    bench::sameRows("stock_one", oursLines, plainLines, true);
    bench::report("stock_one", "view", oneMs.ours, oneMs.plain);
    return 0;
}
