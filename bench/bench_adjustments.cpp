// Stock adjustments and returns from use at size, on SQLite, over the receipt batches of
// materials_batches.h (1,000,000 receipt lines, 200,000 open batches).
// - adjust_save: a new adjustment of 20 lines, 10 losses (5 of each of 10 materials, drawn from
//   their open batches) and 10 gains, saved from the page, from the save to its commit, against
//   prepared statements that read those materials' open batches oldest first in a transaction,
//   draw them down in a plain loop, update the batches used and insert adjustment, lines, receipt
//   and receipt lines;
// - return_save: a return slip of 20 lines against a confirmed requisition, saved from the page,
//   against prepared inserts of slip, lines, receipt and receipt lines in one transaction.
// Prints "ms <name>_<side> <v>" and "ratio adjust_save|return_save <ours / plain>"; the best of a
// few runs counts. Goal: <= 2 each.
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
#include <QElapsedTimer>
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

    auto *w = new w_wl_wlgl;
    if (w->open() != 1)
        return 1;
    w->tab_1->selectTab(7);
    QApplication::processEvents();

    // ---- adjust_save
    QElapsedTimer clock;
    double ours = 1e300;
    for (int run = 0; run < Runs; ++run) {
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
        message().DoubleParm = -1;
        clock.start();
        w->dw_kc->trigger(QStringLiteral("ue_action_save"));
        ours = std::min(ours, double(clock.nsecsElapsed()) / 1e6);
        if (int(message().DoubleParm) != 0) {
            std::fprintf(stderr, "adjust_save: not stored\n");
            return 1;
        }
    }
    const QString oursIssued = bench::issuedTotal(t);

    QByteArray marks;
    for (int i = 0; i < Losses; ++i)
        marks += i ? ", ?" : "?";
    bench::PlainBatches pool(db, marks);
    sqlite3_stmt *adj = nullptr, *adjLine = nullptr, *rec = nullptr, *recLine = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fdd_tzrq, fdn_js, fdn_je, fds_ywdbm, fds_czybm, fds_kcbm) "
                           "values ('001000001', 'TZ-1', '2026-03-09 00:00:00', -20, -25, '001', '00000000', 'R00100001')", -1, &adj, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fds_clmc, fdn_dj, fdn_kcsl, fdn_tzsl, fdn_tzje, fds_ywdbm, fds_czybm) "
                           "values (?, '001000001', ?, 'x', 1.25, 1000, ?, ?, '001', '00000000')", -1, &adjLine, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fdd_rcrq, fds_jhlb, fdn_sl, fdn_je, fds_ywdbm, fds_czybm, fdb_sx) "
                           "values (?, 'R', '2026-03-09 00:00:00', ?, ?, ?, '001', '00000000', 1)", -1, &rec, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fds_czybm, fdb_sx) "
                           "values (?, ?, 'R', ?, 'x', ?, 1.25, ?, '001', '00000000', 1)", -1, &recLine, nullptr);
    if (!pool.prepared() || !adj || !adjLine || !rec || !recLine) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    const double plain = bench::best(Runs, [&] { clearAdjustments(db); }, [&] {
        exec(db, "begin immediate");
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
    if (bench::issuedTotal(t) != oursIssued) {
        std::fprintf(stderr, "adjust_save: ours issued %s, the plain side %s\n", qPrintable(oursIssued), qPrintable(bench::issuedTotal(t)));
        return 1;
    }
    bench::report("adjust_save", "page", ours, plain);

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
    double oursReturn = 1e300;
    for (int run = 0; run < Runs; ++run) {
        clearReturns(db);
        w->dw_tl->trigger(QStringLiteral("ue_action_new"));
        w->dw_7->trigger(QStringLiteral("itemchanged"), {1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-1")});
        dw::DataStore *ls = w->dw_tlmx->dataStore();
        if (ls->rowCount() != Lines) {
            std::fprintf(stderr, "return_save: the requisition shows %d lines\n", ls->rowCount());
            return 1;
        }
        w->dw_tl->dataStore()->setItem(1, QStringLiteral("fds_ltdh"), QStringLiteral("TL-1"));
        for (int r = 1; r <= Lines; ++r)
            ls->setItem(r, QStringLiteral("thsl"), Decimal(2));
        message().DoubleParm = -1;
        clock.start();
        w->dw_tl->trigger(QStringLiteral("ue_action_save"));
        oursReturn = std::min(oursReturn, double(clock.nsecsElapsed()) / 1e6);
        if (int(message().DoubleParm) != 0) {
            std::fprintf(stderr, "return_save: not stored\n");
            return 1;
        }
    }
    sqlite3_stmt *slip = nullptr, *slipLine = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ywdbm, fds_czybm, fds_llbm, fds_lldh) "
                           "values ('T00100001', 'T', 'TL-1', '2026-03-09 00:00:00', '001', '00000000', 'L00100001', 'LL-1')", -1, &slip, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fds_czybm, "
                           "fds_tlmx, fds_llbm, fdb_sx) values (?, 'T00100001', 'T', ?, 'x', 2, 1.25, 2.5, '001', '00000000', ?, 'L00100001', 1)",
                       -1, &slipLine, nullptr);
    const double plainReturn = bench::best(Runs, [&] { clearReturns(db); }, [&] {
        exec(db, "begin immediate");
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
    bench::report("return_save", "page", oursReturn, plainReturn);
    for (sqlite3_stmt *s : {adj, adjLine, rec, recLine, slip, slipLine})
        sqlite3_finalize(s);
    return 0;
}
