// Stock-taking at size, on SQLite: one warehouse of 20,000 stock rows.
// - sheet_generate: a new sheet drawn from the sheet window (the chooser's answer, the stock and
//   open-sheet counts, the key and number, the lines read with their parts, the save's checks
//   again in its transaction, the key and line keys, the writes, the commit), against one prepared
//   join of stock and catalogue stepped through and 20,001 prepared inserts in one transaction.
// - sheet_review: the review of that sheet with every line a loss (the sheet's state read, the lines'
//   losses against the stock, the reviewed flag stored, which posts the losses, the commit), against
//   one prepared join comparing each line's loss with its stock and the prepared flag update in one
//   transaction. The stock the review took is put back before each run, on both sides.
// Every line's rounds alternate the sides (ours, plain, ours, plain), each from the same starting
// state (no sheet; the counted stock and the sheet not reviewed); the best of three rounds of each
// side counts. After each round the side's result is compared with the other's: the sheet's
// header and lines (part, unit, shelf, quantities and cost to their scale, stock row), and after a
// review the warehouse's stock (quantity and value) and the sheet's reviewed flag; a difference
// stops the bench non-zero.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>". Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "invlib/stocktaking/w_kcgl_ckxz.h"
#include "invlib/stocktaking/w_kcgl_kcpd.h"
#include "main/kit/superuser.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

const int Rows = bench::sized(20000, 300);
const int Runs = bench::sized(3, 1);

QByteArray code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')).toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs, fdb_gzz) values ('00000000', 'GUEST', '超级用户', 0, 0)");
    exec(db, "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values ('00101', 'K01', '总库', 0, '001')");
    exec(db, "insert into tb_zl_pzflb (fds_flbm, fds_fjbm, fds_flmc, fdb_scbs) values ('01', '001', '五金', 0)");
    sqlite3_stmt *p = bench::prepare(db, "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_wlgg, fds_flbm, fds_ckdw, fds_cdbm, fds_cx, "
                                         "fdb_scbs, fdb_tybs, fds_ywdbm) values (?, ?, ?, 'M6', '01', '个', '060001', 'X', 0, 0, '001')");
    sqlite3_stmt *k = bench::prepare(db, "insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_hw) "
                                         "values (?, '00101', ?, ?, 1.5, ?, 'A-01')");
    for (int i = 1; i <= Rows; ++i) {
        bindText(p, 1, code(i, 8));
        bindText(p, 2, "P" + code(i, 6));
        bindText(p, 3, "配件" + code(i, 6));
        bench::step(db, p);
        bindText(k, 1, "00101" + code(i, 8));
        bindText(k, 2, code(i, 8));
        bindText(k, 3, QByteArray::number(i % 7 + 2));
        bindText(k, 4, QByteArray::number((i % 7 + 2) * 1.5));
        bench::step(db, k);
    }
    sqlite3_finalize(p);
    sqlite3_finalize(k);
    exec(db, "commit");
    exec(db, "analyze");
}

// The chooser offers the one warehouse, chosen already; the save and the review tell success.
class Answers : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("数据保存成功！") || text == QStringLiteral("复核成功！"))
            return 1;
        return bench::StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
    void responseWindowOpened(ui::Window *w) override
    {
        if (auto *c = dynamic_cast<w_kcgl_ckxz *>(w))
            c->pb_1->click();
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("stocktaking.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_czyxm = QStringLiteral("超级用户");
    gs_ts = QStringLiteral("信息提示");
    gs_sqck = QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    const QByteArray today = f_getsysdate().toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray key = "001" + today + "01";

    auto *w = new w_kcgl_kcpd;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();

    // ---- sheet_generate: each run draws the sheet afresh on an empty table.
    auto empty = [&] {
        exec(db, "delete from tb_kcgl_pdmxb");
        exec(db, "delete from tb_kcgl_pdb");
    };
    const auto oursGenerate = [&] {
        w->trigger(QStringLiteral("ue_action_new"));
        if (w->ib_need_save || w->dw_2->rowCount() != Rows) {
            std::fprintf(stderr, "generate: %d lines, %s\n", w->dw_2->rowCount(), qPrintable(t.SQLErrText));
            std::exit(1);
        }
    };
    // The sheet as stored, read untimed after a side's round.
    const auto sheet = [&] {
        bench::PlainRows head(db, "select fds_pdbh, fds_ckbm, fds_pdr, fdb_fhbz, fds_ywdbm from tb_kcgl_pdb where fds_pdbm = ?", {key});
        head.read();
        bench::PlainRows lines(db, "select fds_kcbm, fds_wlbm, fds_wldw, fds_hw, fds_ywdbm, fdn_zcsl, fdn_scsl, fdn_cbdj, fdn_kcje "
                                   "from tb_kcgl_pdmxb where fds_pdbm = ? order by fds_kcbm", {key});
        lines.read();
        bench::RowLines out = bench::plainLines(head.rows, {0, 1, 2, 3, 4}, {});
        const bench::RowLines l = bench::plainLines(lines.rows, {0, 1, 2, 3, 4}, {{5, 3}, {6, 3}, {7, 2}, {8, 2}});
        out.insert(out.end(), l.begin(), l.end());
        return out;
    };

    // The plain side: the stock with its parts in one read, then the header and the lines.
    sqlite3_stmt *join = bench::prepare(db, "select k.fds_kcbm, k.fds_wlbm, k.fdn_kcsl, k.fdn_cbdj, k.fdn_kcje, k.fds_hw, w.fds_wlbh, w.fds_wlmc, "
                                            "w.fds_wlgg, w.fds_ckdw, w.fds_cdbm, w.fds_cx from tb_kcgl_kcb k left join tb_zl_wlml w "
                                            "on w.fds_wlbm = k.fds_wlbm where k.fds_ckbm = ? order by k.fds_kcbm");
    sqlite3_stmt *header = bench::prepare(db, "insert into tb_kcgl_pdb (fds_pdbm, fds_pdbh, fds_ckbm, fdd_pdrq, fds_pdr, fdb_fhbz, fdd_srsj, "
                                              "fds_czybm, fds_ywdbm) values (?, ?, '00101', ?, '超级用户', 0, ?, '00000000', '001')");
    sqlite3_stmt *line = bench::prepare(db, "insert into tb_kcgl_pdmxb (fds_mxbm, fds_pdbm, fds_wlbm, fds_wldw, fds_hw, fdn_zcsl, fdn_scsl, "
                                            "fdn_cbdj, fdn_kcje, fds_kcbm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001')");
    const auto plainGenerate = [&] {
        exec(db, "begin immediate");
        bindText(join, 1, "00101");
        int i = 0;
        while (sqlite3_step(join) == SQLITE_ROW) {
            ++i;
            bindText(line, 1, key + code(i, 5));
            bindText(line, 2, key);
            bindText(line, 3, bench::text(join, 1).toUtf8());
            bindText(line, 4, bench::text(join, 9).toUtf8());
            bindText(line, 5, bench::text(join, 5).toUtf8());
            bindText(line, 6, bench::text(join, 2).toUtf8());
            bindText(line, 7, bench::text(join, 2).toUtf8());
            bindText(line, 8, bench::text(join, 3).toUtf8());
            bindText(line, 9, bench::text(join, 4).toUtf8());
            bindText(line, 10, bench::text(join, 0).toUtf8());
            for (int c = 6; c <= 11; ++c)
                bench::text(join, c);
            bench::step(db, line);
        }
        sqlite3_reset(join);
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        bindText(header, 1, key);
        bindText(header, 2, today + "01");
        bindText(header, 3, now);
        bindText(header, 4, now);
        bench::step(db, header);
        exec(db, "commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [&] {
            empty();
            w->ib_need_save = false;
        }, oursGenerate));
        const bench::RowLines oursSheet = sheet();
        if (oursSheet.size() != size_t(1 + Rows)) {
            std::fprintf(stderr, "the sheet holds %d rows\n", int(oursSheet.size()));
            return 1;
        }
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, empty, plainGenerate));
        bench::sameRows("sheet_generate", oursSheet, sheet(), true);
    }
    for (sqlite3_stmt *s : {header, line})
        sqlite3_finalize(s);
    bench::report("sheet_generate", "sheet", ours, plain);

    // ---- sheet_review: the window's sheet saved again with every line a loss within its stock.
    empty();
    w->ib_need_save = false;
    w->trigger(QStringLiteral("ue_action_new"));
    exec(db, "update tb_kcgl_pdmxb set fdn_scsl = fdn_zcsl - 1");
    // Each review posts its losses: the next run starts from the stock the sheet was counted on.
    exec(db, "create temp table kcb_counted as select * from tb_kcgl_kcb");
    dw::DataStore *h = w->dw_1->dataStore();
    auto uncounted = [&] {
        exec(db, "delete from tb_kcgl_kcb");
        exec(db, "insert into tb_kcgl_kcb select * from temp.kcb_counted");
        exec(db, "update tb_kcgl_pdb set fdb_fhbz = 0, fdd_fhrq = null");
    };
    const auto oursReview = [&] {
        w->pb_8->click();
        if (h->getItemNumber(1, QStringLiteral("fdb_fhbz")) != Decimal(1)) {
            std::fprintf(stderr, "review: not reviewed, %s\n", qPrintable(t.SQLErrText));
            std::exit(1);
        }
    };
    // The warehouse's stock and the sheet's flag after a review, read untimed.
    const auto reviewed = [&] {
        bench::PlainRows flagRow(db, "select fdb_fhbz from tb_kcgl_pdb where fds_pdbm = ?", {key});
        flagRow.read();
        bench::PlainRows stock(db, "select fds_kcbm, fdn_kcsl, fdn_kcje from tb_kcgl_kcb where fds_ckbm = '00101' order by fds_kcbm", {});
        stock.read();
        bench::RowLines out = bench::plainLines(flagRow.rows, {0}, {});
        const bench::RowLines l = bench::plainLines(stock.rows, {0}, {{1, 3}, {2, 2}});
        out.insert(out.end(), l.begin(), l.end());
        return out;
    };
    sqlite3_stmt *compare = bench::prepare(db, "select count(*) from tb_kcgl_pdmxb m left join tb_kcgl_kcb k on k.fds_ckbm = ? "
                                               "and k.fds_wlbm = m.fds_wlbm where m.fds_pdbm = ? and m.fdn_scsl - m.fdn_zcsl < 0 "
                                               "and m.fdn_zcsl - m.fdn_scsl > coalesce(k.fdn_kcsl, 0)");
    sqlite3_stmt *flag = bench::prepare(db, "update tb_kcgl_pdb set fdb_fhbz = 1, fdd_fhrq = ?, fdd_srsj = ? "
                                            "where fds_pdbm = ? and coalesce(fdb_fhbz, 0) = 0");
    int failing = -1;
    const auto plainReview = [&] {
        exec(db, "begin immediate");
        bindText(compare, 1, "00101");
        bindText(compare, 2, key);
        if (sqlite3_step(compare) == SQLITE_ROW)
            failing = sqlite3_column_int(compare, 0);
        sqlite3_reset(compare);
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        bindText(flag, 1, now);
        bindText(flag, 2, now);
        bindText(flag, 3, key);
        bench::step(db, flag);
        if (sqlite3_changes(db) != 1) {
            std::fprintf(stderr, "plain review: the sheet was not reviewed\n");
            std::exit(1);
        }
        exec(db, "commit");
    };
    double oursReviewMs = 1e300, plainReviewMs = 1e300;
    bench::RowLines counted;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        oursReviewMs = std::min(oursReviewMs, bench::best(1, [&] {
            uncounted();
            if (counted.empty())
                counted = reviewed();
            h->setItem(1, QStringLiteral("fdb_fhbz"), 0);
            h->resetUpdate();
            w->ib_need_save = false;
        }, oursReview));
        const bench::RowLines oursStock = reviewed();
        if (oursStock == counted) {
            std::fprintf(stderr, "review: the stock did not move\n");
            return 1;
        }
        QApplication::processEvents();
        plainReviewMs = std::min(plainReviewMs, bench::best(1, uncounted, plainReview));
        bench::sameRows("sheet_review", oursStock, reviewed(), true);
    }
    sqlite3_finalize(compare);
    sqlite3_finalize(flag);
    if (failing != 0) {
        std::fprintf(stderr, "the plain comparison finds %d failing lines\n", failing);
        return 1;
    }
    bench::report("sheet_review", "review", oursReviewMs, plainReviewMs);
    return 0;
}
