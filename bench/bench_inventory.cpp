// The stock ledgers at size, on SQLite: 100,000 approved documents of ten lines each (1,000,000
// lines) over 1,000 days, 20,000 parts, 5 warehouses, receipts and issues in turn.
// - parts_ledger: "配件台帐" over one month for every warehouse, an empty search, from its query
//   button (usp_wltz, the list, its computed closing and totals); against the procedure's one
//   grouped statement with the same values, prepared and its rows read column by column.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of a few runs counts.
// Goal: <= 2.
#include "bench_support.h"
#include "stock_world.h"
#include "fun/globals.h"
#include "invlib/ledgers/usp_wltz.h"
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
    const double ours = bench::best(Runs, [] {}, [&] {
        ledger->pb_1->click();
        found = ledger->dw_1->rowCount();
    });
    if (found < Parts) {
        std::fprintf(stderr, "parts ledger: %d rows\n", found);
        return 1;
    }
    const double plain = bench::plainRead(db, wltzStatement(false), wltzParams(from, to, QString()), found, Runs);
    std::printf("rows parts_ledger %d\n", found);
    bench::report("parts_ledger", "query", ours, plain);
    return 0;
}
