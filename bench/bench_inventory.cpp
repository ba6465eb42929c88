// The stock ledgers at size, on SQLite: 100,000 approved documents of ten lines each (1,000,000
// lines) over 1,000 days, 20,000 parts, 5 warehouses, receipts and issues in turn.
// - parts_ledger: "配件台帐" over one month for every warehouse, an empty search, from its query
//   button (usp_wltz, the list, its computed closing and totals). That is our procedure over our
//   parts view, so the plain side reads the base tables by hand: one prepared statement sums the
//   approved movements by part into the opening and what the month received and issued, read in a
//   plain loop. Both lists are compared (order, part, every quantity and value to its scale); a
//   difference stops the bench non-zero.
// The reads ours sends are also run bare on the same handle in each round (bare_statements.h).
// Prints "ms <name>_<side> <v>", "ratio <name> <ours / plain>" and "statement <name> <ours /
// bare>"; the best of a few rounds that alternate the sides counts. Goal: <= 2 (the ratio).
#include "bare_statements.h"
#include "bench_support.h"
#include "same_rows.h"
#include "stock_world.h"
#include "fun/globals.h"
#include "invlib/ledgers/w_cw_wltz.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/DateTime.h"
#include "runtime/db/Transaction.h"
#include "stocklib/common/uo_ckxz.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::code;
using bench::exec;

namespace {

const int Documents = bench::sized(100000, 100);
constexpr int LinesEach = 10;
const int Parts = bench::sized(20000, 200);
constexpr int Warehouses = 5;
const int Days = bench::sized(1000, 100);
const int Runs = bench::sized(3, 1);
const QDate First(2020, 1, 1);

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::stockWorld(db, Warehouses, Parts);
    sqlite3_stmt *h = bench::prepare(db, "insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, "
                                         "fdd_fhrq, fds_ckbm, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, 1, ?, ?, '00000000', '001')");
    sqlite3_stmt *l = bench::prepare(db, "insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj, fdn_ckdj, "
                                         "fdn_je, fdn_sysl, fds_ywdbm) values (?, ?, ?, '个', 2, 1.5, 2.5, 3.1, 0, '001')");
    for (int d = 1; d <= Documents; ++d) {
        const QDate day = First.addDays((d - 1) % Days);
        const QByteArray key = "001" + code(d, 12);
        const bool issue = d % 2 == 0;
        bindText(h, 1, key);
        bindText(h, 2, code(d, 13));
        bindText(h, 3, toSqlText(QDateTime(day, QTime(0, 0))).toUtf8());
        bindText(h, 4, issue ? "1" : "0");
        bindText(h, 5, issue ? "04" : "02");
        bindText(h, 6, toSqlText(QDateTime(day, QTime(9, 0))).toUtf8());
        bindText(h, 7, "001" + code(d % Warehouses + 1, 2));
        bench::step(db, h);
        for (int i = 1; i <= LinesEach; ++i) {
            bindText(l, 1, key + code(i, 4));
            bindText(l, 2, key);
            bindText(l, 3, code((d * 7 + i * 131) % Parts + 1, 8));
            bench::step(db, l);
        }
    }
    for (sqlite3_stmt *s : {h, l})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

// The parts ledger by hand over the base tables: the approved movements before the day after the
// last (?2) in warehouses in use, each with its quantity and value as the posting moved them
// (receipts at their amount, issues at their posted cost, the receiving side of a transfer, a
// stock-taking gain or loss at its posted value), summed by part into the opening before the first
// day (?1) and what the period received and issued. Columns: number, name, size, origin, unit;
// opening, received, issued (quantity and value each); category's level code, mnemonic.
const char kLedgerByHand[] =
    "select p.fds_wlbh, p.fds_wlmc, p.fds_wlgg, cd.fds_sjmc, p.fds_ckdw, t.qcsl, t.qcje, t.rksl, t.rkje, t.cksl, t.ckje, f.fds_fjbm, p.fds_zjm"
    " from (select x.wl,"
    "  sum(case when x.rq < ?1 then case when x.rc = 0 then x.sl else -x.sl end else 0 end) as qcsl,"
    "  sum(case when x.rq < ?1 then case when x.rc = 0 then x.je else -x.je end else 0 end) as qcje,"
    "  sum(case when x.rq >= ?1 and x.rc = 0 then x.sl else 0 end) as rksl, sum(case when x.rq >= ?1 and x.rc = 0 then x.je else 0 end) as rkje,"
    "  sum(case when x.rq >= ?1 and x.rc = 1 then x.sl else 0 end) as cksl, sum(case when x.rq >= ?1 and x.rc = 1 then x.je else 0 end) as ckje"
    " from ("
    "  select m.fds_wlbm as wl, h.fdd_rckrq as rq, h.fdb_rcbz as rc, m.fdn_rcsl as sl,"
    "   case when h.fdb_rcbz = 0 then round(m.fdn_je, 2) else coalesce(m.fdn_cbje, round(m.fdn_rcsl * m.fdn_wljj, 2)) end as je"
    "  from tb_kcgl_rckzd h join tb_kcgl_rckmx m on m.fds_rckdbm = h.fds_rckdbm"
    "  where h.fdb_fhbz = 1 and h.fdd_rckrq < ?2 and h.fds_ckbm in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)"
    "  union all"
    "  select m.fds_wlbm, h.fdd_rckrq, 0, m.fdn_rcsl, coalesce(m.fdn_cbje, round(m.fdn_rcsl * m.fdn_wljj, 2))"
    "  from tb_kcgl_rckzd h join tb_kcgl_rckmx m on m.fds_rckdbm = h.fds_rckdbm"
    "  where h.fdb_fhbz = 1 and h.fdb_rcbz = 1 and h.fdd_rckrq < ?2 and h.fds_dbck in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)"
    "  union all"
    "  select g.fds_wlbm, s.fdd_pdrq, case when g.fdn_scsl > g.fdn_zcsl then 0 else 1 end, abs(g.fdn_scsl - g.fdn_zcsl),"
    "   abs(coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2)))"
    "  from tb_kcgl_pdb s join tb_kcgl_pdmxb g on g.fds_pdbm = s.fds_pdbm"
    "  where s.fdb_fhbz = 1 and g.fdn_scsl <> g.fdn_zcsl and s.fdd_pdrq < ?2"
    "   and s.fds_ckbm in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)) x"
    "  group by x.wl) t"
    " join tb_zl_wlml p on p.fds_wlbm = t.wl"
    " left join tb_zl_pzflb f on f.fds_flbm = p.fds_flbm"
    " left join tb_gy_xtzdwh cd on cd.fds_zdbm = p.fds_cdbm"
    " order by p.fds_wlbh, p.fds_wlbm";

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    bench::StopOnMessage answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    sqlite3 *db = bench::stockSession(dir);
    if (!db)
        return 1;
    fill(db);

    // ---- parts_ledger: one month, every warehouse.
    const QDate from = First.addDays(400);
    const QDate to = from.addMonths(1).addDays(-1);
    auto *ledger = new w_cw_wltz;
    if (ledger->open() != 1)
        return 1;
    QApplication::processEvents();
    if (ledger->uo_3->is_fds_ckbm != QLatin1String(uo_ckxz::AllWarehouses)) {
        std::fprintf(stderr, "parts ledger: the chooser is not on every warehouse\n");
        return 1;
    }
    ledger->uo_1->picker()->setDate(from);
    ledger->uo_2->picker()->setDate(to);
    int found = 0;
    bench::PlainRows ledgerRead(db, kLedgerByHand,
                                {toSqlText(QDateTime(from, QTime(0, 0))).toUtf8(), toSqlText(QDateTime(to.addDays(1), QTime(0, 0))).toUtf8()});
    const auto oursQuery = [&] {
        ledger->pb_1->click();
        found = ledger->dw_1->rowCount();
    };
    // The reads ours sends, caught in a query of its own before the timed ones, then run bare in
    // each round after the two sides.
    const std::vector<QByteArray> reads = bench::readsOf(db, oursQuery);
    double ours = 1e300, plain = 1e300, bare = 1e300;
    for (int r = 0; r < Runs; ++r) {
        ours = std::min(ours, bench::best(1, [] {}, oursQuery));
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, [&] { ledgerRead.read(); }));
        bare = std::min(bare, bench::best(1, [] {}, [&] { bench::runBare(db, reads); }));
        QApplication::processEvents();
    }
    if (found < Parts) {
        std::fprintf(stderr, "parts ledger: %d rows\n", found);
        return 1;
    }
    const bench::RowLines oursRows = bench::oursLines(
        *ledger->dw_1->dataStore(),
        {QStringLiteral("fds_wlbh"), QStringLiteral("fds_wlmc"), QStringLiteral("fds_wlgg"), QStringLiteral("fds_wlcd"), QStringLiteral("fds_ckdw"),
         QStringLiteral("fds_fjbm"), QStringLiteral("name_1")},
        {{QStringLiteral("fdn_qcsl"), 4}, {QStringLiteral("fdn_qcje"), 2}, {QStringLiteral("fdn_rksl"), 4}, {QStringLiteral("fdn_rkje"), 2},
         {QStringLiteral("fdn_cksl"), 4}, {QStringLiteral("fdn_ckje"), 2}});
    bench::sameRows("parts_ledger", oursRows,
                    bench::plainLines(ledgerRead.rows, {0, 1, 2, 3, 4, 11, 12}, {{5, 4}, {6, 2}, {7, 4}, {8, 2}, {9, 4}, {10, 2}}), true);
    std::printf("rows parts_ledger %d\n", found);
    bench::report("parts_ledger", "query", ours, plain);
    bench::reportStatement("parts_ledger", ours, bare);
    return 0;
}
