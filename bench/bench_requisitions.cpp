// Requisitions at size, on SQLite: 1,000 materials, 1,000,000 receipt lines of 40,000 confirmed
// order receipts, 200,000 of them open batches (the rest issued in full).
// - confirm: a 20-line requisition (20 materials, 25 of each, three batches a line) confirmed on
//   the requisition page, from the Yes to the question until the confirm has committed and shown
//   the requisition again, against prepared statements in one transaction that read the
//   requisition's state and lines, read those materials' open batches oldest first with what went
//   back to the supplier, draw them down in a plain loop and update header, lines and the batches
//   used;
// - requisition_save: a new requisition of 20 lines saved from the page (tests, key, line keys,
//   the stock test of every line, writes, commit), against prepared stock sums (by hand over the
//   movements, where ours reads the stock view) and inserts in one transaction.
// Both sides run in turn (ours, plain, ours, plain), each round from the same starting state;
// what each leaves (the batches drawn, the rows written) is compared, and the bench stops when
// they differ. Prints "ms <name>_<side> <v>" and "ratio confirm|requisition_save <ours / plain>";
// the best of each side counts. Goal: <= 2 each. VQ_BENCH_PLAN=<ms>: each statement that takes at
// least that long, with its time.
#include "bench_support.h"
#include "material_stock.h"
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
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

using bench::material;
using bench::Materials;

constexpr int Lines = 20;
const int Runs = bench::sized(5, 1);

void storeRequisition(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "delete from tb_wl_ltlzb");
    exec(db, "delete from tb_wl_ltlmxb");
    exec(db, "update tb_wl_rckmxb set fdn_xcsl = 0 where fds_bz = 'open' and fdn_xcsl <> 0");
    exec(db, "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fdb_sx) "
             "values ('L00100001', 'L', 'LL-1', '2026-03-05 00:00:00', '服务', '001', 0)");
    sqlite3_stmt *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fdb_sx) "
                           "values (?, 'L00100001', 'L', ?, 'x', 25, 1.25, 31.25, '001', 0)", -1, &l, nullptr);
    for (int i = 0; i < Lines; ++i) {
        bindText(l, 1, QByteArray("L00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
        bindText(l, 2, material(i));
        bench::step(db, l);
    }
    sqlite3_finalize(l);
    exec(db, "commit");
}

// The confirm's question answered Yes, the clock started there.
class Answers : public bench::StopOnMessage {
public:
    QElapsedTimer clock;
    int messageBox(const QString &t, const QString &text, ui::Icon i, ui::Buttons b, int d) override
    {
        if (text == QStringLiteral("确定后将不能再修改数据，你确认吗?")) {
            clock.start();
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("requisitions.db"))))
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
    w->tab_1->selectTab(3);
    QApplication::processEvents();

    // ---- confirm: ours and plain in turn, each from the stored, unconfirmed requisition.
    sqlite3_stmt *state = nullptr, *header = nullptr, *lines = nullptr, *wanted = nullptr;
    bench::PlainBatches pool(db, "select l.fds_clbh from tb_wl_ltlmxb l where l.fds_ltbm = ?");
    sqlite3_prepare_v2(db, "select fdb_sx from tb_wl_ltlzb where fds_ltbm = ?", -1, &state, nullptr);
    sqlite3_prepare_v2(db, "select fds_clbh, fdn_sl from tb_wl_ltlmxb where fds_ltbm = ? and fds_ltfl = 'L' order by fds_mxbm", -1, &wanted, nullptr);
    sqlite3_prepare_v2(db, "update tb_wl_ltlzb set fdb_sx = 1 where fds_ltbm = ?", -1, &header, nullptr);
    sqlite3_prepare_v2(db, "update tb_wl_ltlmxb set fdb_sx = 1 where fds_ltbm = ?", -1, &lines, nullptr);
    if (!pool.prepared() || !state || !wanted || !header || !lines) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    // What a confirm leaves: the batches drawn and the requisition confirmed.
    const auto confirmed = [&] {
        return bench::issuedTotal(t) + QLatin1Char('\n')
               + bench::rowsOf(db, "select fds_ltbm, fdb_sx from tb_wl_ltlzb")
               + bench::rowsOf(db, "select fds_mxbm, fdb_sx from tb_wl_ltlmxb order by fds_mxbm");
    };
    double oursConfirm = 1e300, plain = 1e300;
    bool same = true;
    for (int run = 0; run < Runs; ++run) {
        storeRequisition(db);
        w->dw_ll->trigger(QStringLiteral("ue_action_refresh"));
        w->dw_ll->setReadOnly(false);
        w->dw_ll->trigger(QStringLiteral("ue_action_OpenEdit"));
        answers.clock.invalidate();
        w->cb_ll->click();
        if (!answers.clock.isValid()) {
            std::fprintf(stderr, "confirm: the question was not asked\n");
            return 1;
        }
        oursConfirm = std::min(oursConfirm, double(answers.clock.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
        const QString ours = confirmed();
        plain = std::min(plain, bench::best(1, [&] { storeRequisition(db); }, [&] {
            exec(db, "begin immediate");
            bindText(state, 1, "L00100001");
            if (sqlite3_step(state) != SQLITE_ROW || sqlite3_column_int(state, 0) == 1)
                std::exit(1);
            sqlite3_reset(state);
            pool.read({QByteArray("L00100001")});
            bindText(wanted, 1, "L00100001");
            while (sqlite3_step(wanted) == SQLITE_ROW)
                pool.draw(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(wanted, 0))), sqlite3_column_double(wanted, 1));
            sqlite3_reset(wanted);
            for (sqlite3_stmt *s : {header, lines}) {
                bindText(s, 1, "L00100001");
                bench::step(db, s);
            }
            pool.write();
            exec(db, "commit");
        }));
        const QString byHand = confirmed();
        same = same && ours == byHand;
        if (ours.contains(QStringLiteral("L00100001 0"))) {
            std::fprintf(stderr, "confirm: the requisition was not confirmed\n");
            return 1;
        }
        if (!same) {
            std::fprintf(stderr, "confirm: ours left\n%s\nthe plain side\n%s\n", qPrintable(ours), qPrintable(byHand));
            return 1;
        }
    }
    bench::report("confirm", "page", oursConfirm, plain);

    // ---- requisition_save: 20 lines on a new requisition, timed from the save to its end.
    sqlite3_stmt *stock = nullptr, *insHeader = nullptr, *insLine = nullptr;
    // A material's stock by hand over the movements (the save reads our stock view): its confirmed
    // order receipts, returns to supplier, returns from use, requisitions and adjustments.
    sqlite3_prepare_v2(db, bench::kMaterialStockByHand, -1, &stock, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_ltlx, fds_ywdbm, fds_czybm) "
                           "values ('L00100001', 'L', 'LL-9', '2026-03-05 00:00:00', '服务', '001', '00000000')", -1, &insHeader, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fdn_sl, fdn_dj, fdn_je, fds_ywdbm, fds_czybm) "
                           "values (?, 'L00100001', 'L', ?, 'x', 2, 1.25, 2.5, '001', '00000000')", -1, &insLine, nullptr);
    const auto saved = [&] {
        return bench::rowsOf(db, "select fds_ltbm, fds_ltfl, fds_ltdh from tb_wl_ltlzb")
               + bench::rowsOf(db, "select fds_mxbm, fds_clbh, printf('%.2f', fdn_sl), printf('%.2f', fdn_je) from tb_wl_ltlmxb order by fds_mxbm");
    };
    QString oursSaved;
    bool stored = true, plainRan = false;
    same = true;
    const bench::InTurn save = bench::inTurn(Runs, [&] {
        if (plainRan) {
            same = same && saved() == oursSaved;
        }
        exec(db, "delete from tb_wl_ltlzb");
        exec(db, "delete from tb_wl_ltlmxb");
        w->dw_ll->trigger(QStringLiteral("ue_action_new"));
        w->dw_ll->dataStore()->setItem(1, QStringLiteral("fds_ltdh"), QStringLiteral("LL-9"));
        dw::DataStore *ls = w->dw_llmx->dataStore();
        for (int i = 0; i < Lines; ++i) {
            const int r = ls->insertRow(0);
            ls->setItem(r, QStringLiteral("fds_clbh"), QString::fromLatin1(material(i)));
            ls->setItem(r, QStringLiteral("fds_clmc"), QStringLiteral("x"));
            ls->setItem(r, QStringLiteral("fdn_sl"), Decimal(2));
            ls->setItem(r, QStringLiteral("fdn_dj"), Decimal::fromDouble(1.25, 2));
            ls->setItem(r, QStringLiteral("fdn_je"), Decimal::fromDouble(2.5, 2));
        }
        message().DoubleParm = -1;
    }, [&] {
        w->dw_ll->trigger(QStringLiteral("ue_action_save"));
        stored = stored && int(message().DoubleParm) == 0;
    }, [&] {
        oursSaved = saved();
        exec(db, "delete from tb_wl_ltlzb");
        exec(db, "delete from tb_wl_ltlmxb");
    }, [&] {
        plainRan = true;
        exec(db, "begin immediate");
        for (int i = 0; i < Lines; ++i) {
            bindText(stock, 1, material(i));
            if (sqlite3_step(stock) != SQLITE_ROW || sqlite3_column_double(stock, 0) < 2)
                std::exit(1);
            sqlite3_reset(stock);
        }
        bench::step(db, insHeader);
        for (int i = 0; i < Lines; ++i) {
            bindText(insLine, 1, QByteArray("L00100001") + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(insLine, 2, material(i));
            bench::step(db, insLine);
        }
        exec(db, "commit");
    });
    if (!bench::leftTheSame("requisition_save", stored, same, oursSaved, saved()))
        return 1;
    const double oursSave = save.ours, plainSave = save.plain;
    bench::report("requisition_save", "page", oursSave, plainSave);
    for (sqlite3_stmt *s : {state, header, lines, wanted, stock, insHeader, insLine})
        sqlite3_finalize(s);
    return 0;
}
