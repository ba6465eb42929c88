// Stock adjustments and returns from use at size, on SQLite, over the receipt batches of
// materials_batches.h (1,000,000 receipt lines, 200,000 open batches).
// - adjust_save: a new adjustment of 20 lines, 10 losses (5 of each of 10 materials, drawn from
//   their open batches) and 10 gains, saved from the page, from the save to its commit, against
//   prepared statements in one transaction that test the number, read the two keys, read those
//   materials' open batches oldest first with their returns to supplier, draw them down in a plain
//   loop, update the batches used and insert adjustment, lines, receipt and receipt lines;
// - return_save: a return slip of 20 lines against a confirmed requisition, saved from the page,
//   against prepared statements in one transaction that read what each requisition line issued
//   and has had back, test the number, read the two keys and insert slip, lines, receipt and
//   receipt lines.
// Both sides run in turn (ours, plain, ours, plain), each round from the same starting state;
// what each leaves (the batches drawn, every row written) is compared, and the bench stops when
// they differ. Prints "ms <name>_<side> <v>" and "ratio adjust_save|return_save <ours / plain>";
// the best of each side counts. Goal: <= 2 each. VQ_BENCH_PLAN=<ms>: each statement that takes at
// least that long, with its time.
#include "bench_support.h"
#include "materials_batches.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "matlib/catalogue/w_wl_wlgl.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::material;

namespace {

constexpr int Lines = 20;
constexpr int Losses = 10;
const int Runs = bench::sized(5, 1);

void clearAdjustments(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "delete from tb_wl_kctjzb");
    exec(db, "delete from tb_wl_kctjmxb");
    exec(db, "delete from tb_wl_rckmxb where fds_kcbm like 'R001%'");
    exec(db, "delete from tb_wl_rckzb where fds_kcbm like 'R001%'");
    exec(db, "update tb_wl_rckmxb set fdn_xcsl = 0 where fds_bz = 'open' and fdn_xcsl <> 0");
    exec(db, "commit");
}

void clearReturns(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "delete from tb_wl_ltlzb where fds_ltfl = 'T'");
    exec(db, "delete from tb_wl_ltlmxb where fds_ltfl = 'T'");
    exec(db, "delete from tb_wl_rckmxb where fds_kcbm like 'R001%'");
    exec(db, "delete from tb_wl_rckzb where fds_kcbm like 'R001%'");
    exec(db, "commit");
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("adjustments.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    bench::fillMaterialBatches(db);
    bench::traceStatements(db);

    auto *w = new w_wl_wlgl;
    if (w->open() != 1)
        return 1;
    w->tab_1->selectTab(7);
    QApplication::processEvents();

    // ---- adjust_save
    QByteArray marks;
    for (int i = 0; i < Losses; ++i)
        marks += i ? ", ?" : "?";
    bench::PlainBatches pool(db, marks);
    sqlite3_stmt *number = nullptr, *adjKey = nullptr, *recKey = nullptr;
    sqlite3_stmt *adj = nullptr, *adjLine = nullptr, *rec = nullptr, *recLine = nullptr;
    // The number's test and the keys as the save draws them.
    sqlite3_prepare_v2(db, "select count(fds_tzbm) from tb_wl_kctjzb where fds_tzdh = ?", -1, &number, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_tzbm) from tb_wl_kctjzb where fds_tzbm >= '001' and fds_tzbm < '002'", -1, &adjKey, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_kcbm) from tb_wl_rckzb where fds_kcbm >= 'R001' and fds_kcbm < 'R002'", -1, &recKey, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fdd_tzrq, fdn_js, fdn_je, fds_ywdbm, fds_czybm, fds_kcbm) "
                           "values ('001000001', 'TZ-1', '2026-03-09 00:00:00', -20, -25, '001', '00000000', 'R00100001')", -1, &adj, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fds_clmc, fdn_dj, fdn_kcsl, fdn_tzsl, fdn_tzje, fds_ywdbm, fds_czybm) "
                           "values (?, '001000001', ?, 'x', 1.25, 1000, ?, ?, '001', '00000000')", -1, &adjLine, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fdd_rcrq, fds_jhlb, fdn_sl, fdn_je, fds_ywdbm, fds_czybm, fdb_sx) "
                           "values (?, 'R', '2026-03-09 00:00:00', ?, ?, ?, '001', '00000000', 1)", -1, &rec, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fds_czybm, fdb_sx) "
                           "values (?, ?, 'R', ?, 'x', ?, 1.25, ?, '001', '00000000', 1)", -1, &recLine, nullptr);
    if (!pool.prepared() || !number || !adjKey || !recKey || !adj || !adjLine || !rec || !recLine) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    // What a save leaves: the batches drawn, the adjustment's lines and the gains' receipt.
    const auto adjusted = [&] {
        return bench::issuedTotal(t) + QLatin1Char('\n')
               + bench::rowsOf(db, "select fds_tzbm, fds_tzdh, fds_kcbm, printf('%.2f', fdn_js), printf('%.2f', fdn_je) from tb_wl_kctjzb")
               + bench::rowsOf(db, "select fds_mxbm, fds_clbh, printf('%.2f', fdn_tzsl), printf('%.2f', fdn_tzje) from tb_wl_kctjmxb order by fds_mxbm")
               + bench::rowsOf(db, "select fds_kcbm, fds_jhlb, printf('%.2f', fdn_sl), printf('%.2f', fdn_je), fdb_sx from tb_wl_rckzb "
                                   "where fds_kcbm like 'R001%'")
               + bench::rowsOf(db, "select fds_mxbm, fds_clbh, printf('%.2f', fdn_sl), printf('%.2f', fdn_je), fdb_sx from tb_wl_rckmxb "
                                   "where fds_kcbm like 'R001%' order by fds_mxbm");
    };
    // Each side's result is read in the other's preparation, before it clears them.
    QString oursAdjusted;
    bool stored = true, same = true, plainRan = false;
    const bench::InTurn adjust = bench::inTurn(Runs, [&] {
        if (plainRan) {
            same = same && adjusted() == oursAdjusted;
        }
        clearAdjustments(db);
        w->dw_kc->trigger(QStringLiteral("ue_action_new"));
        dw::DataStore *h = w->dw_kc->dataStore();
        h->setItem(1, QStringLiteral("fds_tzdh"), QStringLiteral("TZ-1"));
        h->setItem(1, QStringLiteral("fdd_tzrq"), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
        dw::DataStore *ls = w->dw_tzmx->dataStore();
        for (int i = 0; i < Lines; ++i) {
            const int r = ls->insertRow(0);
            const bool loss = i < Losses;
            ls->setItem(r, QStringLiteral("fds_clbh"), QString::fromLatin1(material(i)));
            ls->setItem(r, QStringLiteral("fds_clmc"), QStringLiteral("x"));
            ls->setItem(r, QStringLiteral("fdn_kcsl"), Decimal(1000));
            ls->setItem(r, QStringLiteral("fdn_tzsl"), Decimal(loss ? -5 : 3));
            ls->setItem(r, QStringLiteral("fdn_dj"), Decimal::fromDouble(1.25, 2));
            ls->setItem(r, QStringLiteral("fdn_tzje"), Decimal::fromDouble(loss ? -6.25 : 3.75, 2));
        }
        // The header's totals, as typing the lines sets them.
        h->setItem(1, QStringLiteral("fdn_js"), Decimal(-20));
        h->setItem(1, QStringLiteral("fdn_je"), Decimal::fromDouble(-25, 2));
        message().DoubleParm = -1;
    }, [&] {
        w->dw_kc->trigger(QStringLiteral("ue_action_save"));
        stored = stored && int(message().DoubleParm) == 0;
    }, [&] {
        oursAdjusted = adjusted();
        clearAdjustments(db);
    }, [&] {
        plainRan = true;
        exec(db, "begin immediate");
        bindText(number, 1, "TZ-1");
        if (sqlite3_step(number) != SQLITE_ROW || sqlite3_column_int(number, 0) != 0)
            std::exit(1);
        sqlite3_reset(number);
        (void)bench::readFirst(db, adjKey);
        (void)bench::readFirst(db, recKey);
        std::vector<QByteArray> losses;
        for (int i = 0; i < Losses; ++i)
            losses.push_back(material(i));
        pool.read(losses);
        for (const QByteArray &m : losses)
            pool.draw(m, 5);
        bench::step(db, adj);
        for (int i = 0; i < Lines; ++i) {
            const bool loss = i < Losses;
            bindText(adjLine, 1, QByteArray("001000001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(adjLine, 2, material(i));
            sqlite3_bind_double(adjLine, 3, loss ? -5 : 3);
            sqlite3_bind_double(adjLine, 4, loss ? -6.25 : 3.75);
            bench::step(db, adjLine);
        }
        bindText(rec, 1, "R00100001");
        bindText(rec, 2, QStringLiteral("库存调整").toUtf8());
        sqlite3_bind_double(rec, 3, 30);
        sqlite3_bind_double(rec, 4, 37.5);
        bench::step(db, rec);
        pool.write();
        for (int i = Losses; i < Lines; ++i) {
            bindText(recLine, 1, QByteArray("R00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(recLine, 2, "R00100001");
            bindText(recLine, 3, material(i));
            sqlite3_bind_double(recLine, 4, 3);
            sqlite3_bind_double(recLine, 5, 3.75);
            bench::step(db, recLine);
        }
        exec(db, "commit");
    });
    if (!bench::leftTheSame("adjust_save", stored, same, oursAdjusted, adjusted()))
        return 1;
    bench::report("adjust_save", "page", adjust.ours, adjust.plain);

    // ---- return_save: a 20-line confirmed requisition, everything on it coming back.
    exec(db, "begin");
    exec(db, "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) "
             "values ('L00100001', 'L', 'LL-1', '2026-03-05 00:00:00', '服务', '001', 1)");
    sqlite3_stmt *req = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                           "values (?, 'L00100001', 'L', ?, 'x', 4, 1.25, 5, '001', 1)", -1, &req, nullptr);
    for (int i = 0; i < Lines; ++i) {
        bindText(req, 1, QByteArray("L00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
        bindText(req, 2, material(i));
        bench::step(db, req);
    }
    sqlite3_finalize(req);
    exec(db, "commit");
    w->tab_1->selectTab(4);
    QApplication::processEvents();
    sqlite3_stmt *slip = nullptr, *slipLine = nullptr, *slipNumber = nullptr, *slipKey = nullptr, *issued = nullptr;
    // The number's test, the keys, and what each requisition line issued and has had back, read
    // in the transaction as the save reads them.
    sqlite3_prepare_v2(db, "select count(fds_ltbm) from tb_wl_ltlzb where fds_ltdh = ? and fds_ltfl = 'T'", -1, &slipNumber, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_ltbm) from tb_wl_ltlzb where fds_ltbm >= 'T001' and fds_ltbm < 'T002'", -1, &slipKey, nullptr);
    sqlite3_prepare_v2(db, "select l.fds_mxbm, l.fdn_sl, (select sum(t.fdn_sl) from tb_wl_ltlmxb t where t.fds_ltfl = 'T' and t.fds_tlmx = l.fds_mxbm) "
                           "from tb_wl_ltlmxb l where l.fds_ltbm = ? and l.fds_ltfl = 'L'", -1, &issued, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ywdbm, fds_czybm, fds_llbm, fds_lldh) "
                           "values ('T00100001', 'T', 'TL-1', '2026-03-09 00:00:00', '001', '00000000', 'L00100001', 'LL-1')", -1, &slip, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fds_czybm, "
                           "fds_tlmx, fds_llbm, fdb_sx) values (?, 'T00100001', 'T', ?, 'x', 2, 1.25, 2.5, '001', '00000000', ?, 'L00100001', 1)",
                       -1, &slipLine, nullptr);
    if (!slip || !slipLine || !slipNumber || !slipKey || !issued) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    // What a save leaves: slip, lines and the receipt "退料入库".
    const auto returnedRows = [&] {
        return bench::rowsOf(db, "select fds_ltbm, fds_ltdh, fds_llbm, fds_lldh from tb_wl_ltlzb where fds_ltfl = 'T'")
               + bench::rowsOf(db, "select fds_mxbm, fds_clbh, fds_tlmx, printf('%.2f', fdn_sl), printf('%.2f', fdn_je), fdb_sx "
                                   "from tb_wl_ltlmxb where fds_ltfl = 'T' order by fds_mxbm")
               + bench::rowsOf(db, "select fds_kcbm, fds_jhlb, printf('%.2f', fdn_sl), printf('%.2f', fdn_je), fdb_sx from tb_wl_rckzb "
                                   "where fds_kcbm like 'R001%'")
               + bench::rowsOf(db, "select fds_mxbm, fds_clbh, printf('%.2f', fdn_sl), printf('%.2f', fdn_je), fdb_sx from tb_wl_rckmxb "
                                   "where fds_kcbm like 'R001%' order by fds_mxbm");
    };
    QString oursReturned;
    plainRan = false;
    bool shown = true;
    same = true;
    const bench::InTurn returns = bench::inTurn(Runs, [&] {
        if (plainRan) {
            same = same && returnedRows() == oursReturned;
        }
        clearReturns(db);
        w->dw_tl->trigger(QStringLiteral("ue_action_new"));
        w->dw_7->trigger(QStringLiteral("itemchanged"), {1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-1")});
        dw::DataStore *ls = w->dw_tlmx->dataStore();
        shown = shown && ls->rowCount() == Lines;
        w->dw_tl->dataStore()->setItem(1, QStringLiteral("fds_ltdh"), QStringLiteral("TL-1"));
        for (int r = 1; r <= ls->rowCount(); ++r)
            ls->setItem(r, QStringLiteral("thsl"), Decimal(2));
        message().DoubleParm = -1;
    }, [&] {
        w->dw_tl->trigger(QStringLiteral("ue_action_save"));
        stored = stored && int(message().DoubleParm) == 0;
    }, [&] {
        oursReturned = returnedRows();
        clearReturns(db);
    }, [&] {
        plainRan = true;
        exec(db, "begin immediate");
        bindText(issued, 1, "L00100001");
        while (sqlite3_step(issued) == SQLITE_ROW)
            if (2 + sqlite3_column_double(issued, 2) > sqlite3_column_double(issued, 1))
                std::exit(1);
        sqlite3_reset(issued);
        bindText(slipNumber, 1, "TL-1");
        if (sqlite3_step(slipNumber) != SQLITE_ROW || sqlite3_column_int(slipNumber, 0) != 0)
            std::exit(1);
        sqlite3_reset(slipNumber);
        (void)bench::readFirst(db, slipKey);
        (void)bench::readFirst(db, recKey);
        bench::step(db, slip);
        for (int i = 0; i < Lines; ++i) {
            bindText(slipLine, 1, QByteArray("T00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(slipLine, 2, material(i));
            bindText(slipLine, 3, QByteArray("L00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bench::step(db, slipLine);
        }
        bindText(rec, 1, "R00100001");
        bindText(rec, 2, QStringLiteral("退料入库").toUtf8());
        sqlite3_bind_double(rec, 3, 40);
        sqlite3_bind_double(rec, 4, 50);
        bench::step(db, rec);
        for (int i = 0; i < Lines; ++i) {
            bindText(recLine, 1, QByteArray("R00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(recLine, 2, "R00100001");
            bindText(recLine, 3, material(i));
            sqlite3_bind_double(recLine, 4, 2);
            sqlite3_bind_double(recLine, 5, 2.5);
            bench::step(db, recLine);
        }
        exec(db, "commit");
    });
    if (!shown) {
        std::fprintf(stderr, "return_save: the requisition's lines not shown\n");
        return 1;
    }
    if (!bench::leftTheSame("return_save", stored, same, oursReturned, returnedRows()))
        return 1;
    const double oursReturn = returns.ours, plainReturn = returns.plain;
    bench::report("return_save", "page", oursReturn, plainReturn);
    for (sqlite3_stmt *s : {number, adjKey, recKey, adj, adjLine, rec, recLine, slip, slipLine, slipNumber, slipKey, issued})
        sqlite3_finalize(s);
    return 0;
}
