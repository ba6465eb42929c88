// The stock queries at size, on SQLite: 100,000 approved documents of ten lines each (1,000,000
// lines) over 1,000 days, 20,000 parts, 5 warehouses, a repair order behind every requisition.
// - line_query: the receipt and issue line query over one month, every type, every warehouse, an
//   empty search (every part has a mnemonic code), from its query button; against the same
//   statement with the same values, prepared and its rows read column by column.
// - document_query: the requisition and material-return document query over the whole period, its
//   repair-order sub-selects included; against the same statement read the same way.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of a few runs counts.
// Goal: <= 2 each.
#include "bench_support.h"
#include "stock_world.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_comctl_datetime.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/DateTime.h"
#include "runtime/db/Transaction.h"
#include "stocklib/queries/w_rck_llrckdcx.h"
#include "stocklib/queries/w_rck_llrckmxcx.h"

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

const int Documents = bench::sized(100000, 1000);
constexpr int LinesEach = 10;
const int Parts = bench::sized(20000, 200);
constexpr int Warehouses = 5;
const int Days = bench::sized(1000, 500);   // the line query reads the fourteenth month
const int Orders = bench::sized(10000, 100);
const int Runs = bench::sized(3, 1);
const QDate First(2020, 1, 1);

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::stockWorld(db, Warehouses, Parts);
    exec(db, "insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000001', '张三', '01', 0)");
    exec(db, "insert into tb_zl_rsdab (fds_ygbm, fds_ygxm, fds_ygbh, fdb_scbs) values ('00000002', '李四', '02', 0)");
    sqlite3_stmt *o = bench::prepare(db, "insert into tb_wx_wxdjb (fds_djbm, fds_khbm, fds_gdbh, fds_clbm) values (?, ?, ?, ?)");
    sqlite3_stmt *v = bench::prepare(db, "insert into tb_zl_cldab (fds_clbm, fds_cph) values (?, ?)");
    for (int i = 1; i <= Orders; ++i) {
        bindText(o, 1, "WX" + code(i, 6));
        bindText(o, 2, "KH" + code(i % 500, 8));
        bindText(o, 3, "GD" + code(i, 6));
        bindText(o, 4, "CL" + code(i, 6));
        bench::step(db, o);
        bindText(v, 1, "CL" + code(i, 6));
        bindText(v, 2, "京A" + code(i, 5));
        bench::step(db, v);
    }
    // Types 01 to 06 in turn: receipts and issues, a repair order behind each requisition and return.
    static const char *const types[] = {"02", "04", "05", "03", "01", "06"};
    static const char rcbz[] = {'0', '1', '0', '1', '0', '1'};
    sqlite3_stmt *h = bench::prepare(db, "insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, "
                                         "fdd_fhrq, fds_ckbm, fds_czybm, fds_ywdbm, fds_llr, fds_djbm) values (?, ?, ?, ?, ?, 1, ?, ?, "
                                         "'00000000', '001', '00000001', ?)");
    sqlite3_stmt *l = bench::prepare(db, "insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fds_ckdw, fdn_rcsl, fdn_wljj, fdn_ckdj, "
                                         "fdn_je, fdn_sysl, fds_ywdbm) values (?, ?, ?, '个', 2, 1.5, 2.5, 5, 0, '001')");
    for (int d = 1; d <= Documents; ++d) {
        const QDate day = First.addDays((d - 1) % Days);
        const QByteArray key = "001" + code(d, 12);
        const int t = d % 6;
        bindText(h, 1, key);
        bindText(h, 2, code(d, 13));
        bindText(h, 3, toSqlText(QDateTime(day, QTime(0, 0))).toUtf8());
        bindText(h, 4, QByteArray(1, rcbz[t]));
        bindText(h, 5, types[t]);
        bindText(h, 6, toSqlText(QDateTime(day, QTime(9, 0)).addSecs(d % 3600)).toUtf8());
        bindText(h, 7, "001" + code(d % Warehouses + 1, 2));
        bindText(h, 8, t == 1 || t == 2 ? "WX" + code(d % Orders + 1, 6) : QByteArray());
        bench::step(db, h);
        for (int i = 1; i <= LinesEach; ++i) {
            bindText(l, 1, key + code(i, 4));
            bindText(l, 2, key);
            bindText(l, 3, code((d * 7 + i * 131) % Parts + 1, 8));
            bench::step(db, l);
        }
    }
    for (sqlite3_stmt *s : {o, v, h, l})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}


// The statement a list's query runs: its own SELECT with the condition spliced.
QString spliced(woot_query *w, const QString &condition)
{
    return f_setwhere_sql(w->dw_1->describe(QStringLiteral("DataWindow.Table.Select")), condition);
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

    // ---- line_query: one month of lines.
    const QDate from = First.addDays(400);
    const QDate to = from.addMonths(1).addDays(-1);
    auto *lines = new w_rck_llrckmxcx;
    if (lines->open() != 1)
        return 1;
    QApplication::processEvents();
    lines->uo_1->picker()->setDate(from);
    lines->uo_2->picker()->setDate(to);
    int found = 0;
    const double ours = bench::best(Runs, [] {}, [&] {
        lines->pb_1->click();
        found = lines->dw_1->rowCount();
    });
    if (found < bench::sized(1000, 10)) {
        std::fprintf(stderr, "line query: %d rows\n", found);
        return 1;
    }
    const QString lineCondition = QStringLiteral("fds_zjm like ? and fdd_rckrq >= ? and fdd_rckrq <= ? and fds_ckbm ") + gs_sqck;
    const double plain = bench::plainRead(db, spliced(lines, lineCondition),
                                   {QStringLiteral("%%"), QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))}, found, Runs);
    std::printf("rows line_query %d\n", found);
    bench::report("line_query", "query", ours, plain);

    // ---- document_query: every requisition-side document of the period.
    auto *docs = new w_rck_llrckdcx;
    if (docs->open() != 1)
        return 1;
    QApplication::processEvents();
    docs->uo_1->picker()->setDate(First);
    docs->uo_2->picker()->setDate(First.addDays(Days));
    const double oursDocs = bench::best(Runs, [] {}, [&] {
        docs->pb_1->click();
        found = docs->dw_1->rowCount();
    });
    if (found < bench::sized(10000, 10)) {
        std::fprintf(stderr, "document query: %d rows\n", found);
        return 1;
    }
    const QString docCondition = QStringLiteral("fdb_fhbz = 1 and fdd_rckrq >= ? and fdd_rckrq <= ? and (fds_rcklx = '04' or fds_rcklx = '05' "
                                                "or fds_rcklx = '01' or fds_rcklx = '02' or fds_rcklx = '03') and fds_ckbm ") + gs_sqck;
    const double plainDocs = bench::plainRead(db, spliced(docs, docCondition),
                                       {QDateTime(First, QTime(0, 0)), QDateTime(First.addDays(Days), QTime(0, 0))}, found, Runs);
    std::printf("rows document_query %d\n", found);
    bench::report("document_query", "query", oursDocs, plainDocs);
    return 0;
}
