// The stock queries at size, on SQLite: 100,000 approved documents of ten lines each (1,000,000
// lines) over 1,000 days, 20,000 parts, 5 warehouses, a repair order behind every requisition.
// Both lists read views of our schema (the lines with their running balances, the documents with
// their totals), so each plain side reads the base tables by hand, in one prepared statement read
// in a plain loop:
// - line_query: the receipt and issue line query over one month, every type, every warehouse, an
//   empty search (every part has a mnemonic code), from its query button; by hand, every approved
//   movement's running balance in its warehouse, and of them the month's document lines;
// - document_query: the requisition and material-return document query over the whole period, its
//   repair-order sub-selects included; by hand, the documents with their lines' totals and their
//   repair order's customer, number and plate.
// Each compares both lists (order, keys, every quantity and amount to its scale, the dates); a
// difference stops the bench non-zero. Prints "ms <name>_<side> <v>" and "ratio <name> <ours /
// plain>"; the best of a few rounds that alternate the sides counts. Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "stock_world.h"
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


// The line query by hand over the base tables: every approved movement of a part in a warehouse
// (document lines, the receiving side of transfers, stock-taking differences) with its signed
// quantity and value, their running balance in the order of approval, and of them the document
// lines of the days ?2 to ?3 in warehouses in use whose part's code is like ?1, by warehouse, part
// number and approval. Columns: part number, document key, part, warehouse, type, receipt or
// issue, document number, unit; quantity, price, amount, cost, balance quantity and value; the
// document's day and approval.
const char kLinesByHand[] =
    "with mv as ("
    " select d.fds_ckbm as ck, m.fds_wlbm as wl, d.fdd_fhrq as fh, m.fds_rckdbm as dm, m.fds_mxbm as mx, 0 as lx, d.fdd_rckrq as rq,"
    "  case when d.fdb_rcbz = 0 then m.fdn_rcsl else -m.fdn_rcsl end as sl,"
    "  case when d.fdb_rcbz = 0 then round(m.fdn_je, 2) else -coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj) end as je"
    " from tb_kcgl_rckzd d join tb_kcgl_rckmx m on m.fds_rckdbm = d.fds_rckdbm where d.fdb_fhbz = 1"
    " union all"
    " select d.fds_dbck, m.fds_wlbm, d.fdd_fhrq, m.fds_rckdbm, m.fds_mxbm, 1, null, m.fdn_rcsl, coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj)"
    " from tb_kcgl_rckzd d join tb_kcgl_rckmx m on m.fds_rckdbm = d.fds_rckdbm"
    " where d.fdb_fhbz = 1 and d.fdb_rcbz = 1 and coalesce(trim(d.fds_dbck), '') <> ''"
    " union all"
    " select s.fds_ckbm, g.fds_wlbm, s.fdd_fhrq, s.fds_pdbm, g.fds_mxbm, 2, null, g.fdn_scsl - g.fdn_zcsl,"
    "  coalesce(g.fdn_cbje, round((g.fdn_scsl - g.fdn_zcsl) * g.fdn_cbdj, 2))"
    " from tb_kcgl_pdmxb g join tb_kcgl_pdb s on s.fds_pdbm = g.fds_pdbm"
    " where s.fdb_fhbz = 1 and g.fds_wlbm is not null and g.fdn_scsl <> g.fdn_zcsl),"
    " bal as (select mx, lx, rq, round(sum(sl) over w, 4) as jcsl, round(sum(je) over w, 4) as jcje from mv"
    "  window w as (partition by ck, wl order by fh, dm, mx, lx rows unbounded preceding))"
    " select p.fds_wlbh, m.fds_rckdbm, p.fds_wlbm, d.fds_ckbm, d.fds_rcklx, d.fdb_rcbz, d.fds_rckdbh, m.fds_ckdw,"
    "  m.fdn_rcsl, case when d.fdb_rcbz = 0 then m.fdn_wljj else m.fdn_ckdj end, m.fdn_je,"
    "  round(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj), 4), b.jcsl, b.jcje, d.fdd_rckrq, d.fdd_fhrq,"
    "  p.fds_wlmc, p.fds_wlgg, p.fds_cdbm, p.fds_cx"
    " from bal b join tb_kcgl_rckmx m on m.fds_mxbm = b.mx join tb_kcgl_rckzd d on d.fds_rckdbm = m.fds_rckdbm"
    " join tb_zl_wlml p on p.fds_wlbm = m.fds_wlbm"
    " where b.lx = 0 and b.rq >= ?2 and b.rq <= ?3 and p.fds_zjm like ?1"
    "  and d.fds_ckbm in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)"
    " order by d.fds_ckbm, p.fds_wlbh, d.fdd_fhrq, m.fds_rckdbm, m.fds_mxbm";

// The document query by hand: the approved requisition-side documents (types 01 to 05) of the days
// ?1 to ?2 in warehouses in use, each with its lines' totals and its repair order's customer,
// order number and plate, by warehouse, day and key. Columns: key, number, warehouse, type,
// receipt or issue, operator, taker, customer, order, plate, note; amount, cost, lines; day.
const char kDocumentsByHand[] =
    "select d.fds_rckdbm, d.fds_rckdbh, d.fds_ckbm, d.fds_rcklx, d.fdb_rcbz, d.fds_czybm, d.fds_llr, o.fds_khbm, o.fds_gdbh,"
    "  (select c.fds_cph from tb_zl_cldab c where c.fds_clbm = o.fds_clbm), d.fds_bz,"
    "  coalesce(t.je, 0), coalesce(t.cb, 0), coalesce(t.n, 0), d.fdd_rckrq"
    " from tb_kcgl_rckzd d"
    " left join (select m.fds_rckdbm, round(sum(m.fdn_je), 4) as je, round(sum(coalesce(m.fdn_cbje, m.fdn_rcsl * m.fdn_wljj)), 2) as cb,"
    "                   count(case when m.fds_wlbm <> '' then 1 end) as n"
    "            from tb_kcgl_rckmx m group by m.fds_rckdbm) t on t.fds_rckdbm = d.fds_rckdbm"
    " left join tb_wx_wxdjb o on o.fds_djbm = d.fds_djbm"
    " where d.fdb_fhbz = 1 and d.fdd_rckrq >= ?1 and d.fdd_rckrq <= ?2 and d.fds_rcklx in ('01', '02', '03', '04', '05')"
    "  and d.fds_ckbm in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)"
    " order by d.fds_ckbm, d.fdd_rckrq, d.fds_rckdbm";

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
    bench::PlainRows lineRead(db, kLinesByHand,
                    {"%%", toSqlText(QDateTime(from, QTime(0, 0))).toUtf8(), toSqlText(QDateTime(to, QTime(0, 0))).toUtf8()});
    const auto [ours, plain] = bench::inTurn(
        Runs, [] {},
        [&] {
            lines->pb_1->click();
            found = lines->dw_1->rowCount();
        },
        [] {}, [&] { lineRead.read(); });
    if (found < bench::sized(1000, 10)) {
        std::fprintf(stderr, "line query: %d rows\n", found);
        return 1;
    }
    const bench::RowLines oursLines = bench::oursLines(
        *lines->dw_1->dataStore(),
        {QStringLiteral("tb_zl_wlml_fds_wlbh"), QStringLiteral("v_tb_kcgl_rckmx_fds_rckdbm"), QStringLiteral("tb_zl_wlml_fds_wlbm"),
         QStringLiteral("v_tb_kcgl_rckmx_fds_ckbm"), QStringLiteral("v_tb_kcgl_rckmx_fds_rcklx"), QStringLiteral("v_tb_kcgl_rckmx_fdb_rcbz"),
         QStringLiteral("v_tb_kcgl_rckmx_fds_rckdbh"), QStringLiteral("v_tb_kcgl_rckmx_fds_ckdw")},
        {{QStringLiteral("v_tb_kcgl_rckmx_fdn_rcsl"), 4}, {QStringLiteral("v_tb_kcgl_rckmx_fdn_dj"), 4}, {QStringLiteral("v_tb_kcgl_rckmx_fdn_je"), 4},
         {QStringLiteral("v_tb_kcgl_rckmx_fdn_cbje"), 4}, {QStringLiteral("v_tb_kcgl_rckmx_fdn_jcsl"), 4}, {QStringLiteral("v_tb_kcgl_rckmx_fdn_jcje"), 4}},
        {QStringLiteral("v_tb_kcgl_rckmx_fdd_rckrq"), QStringLiteral("v_tb_kcgl_rckmx_fdd_fhrq")});
    bench::sameRows("line_query", oursLines,
                    bench::plainLines(lineRead.rows, {0, 1, 2, 3, 4, 5, 6, 7}, {{8, 4}, {9, 4}, {10, 4}, {11, 4}, {12, 4}, {13, 4}}, {14, 15}), true);
    std::printf("rows line_query %d\n", found);
    bench::report("line_query", "query", ours, plain);

    // ---- document_query: every requisition-side document of the period.
    auto *docs = new w_rck_llrckdcx;
    if (docs->open() != 1)
        return 1;
    QApplication::processEvents();
    docs->uo_1->picker()->setDate(First);
    docs->uo_2->picker()->setDate(First.addDays(Days));
    bench::PlainRows docRead(db, kDocumentsByHand,
                   {toSqlText(QDateTime(First, QTime(0, 0))).toUtf8(), toSqlText(QDateTime(First.addDays(Days), QTime(0, 0))).toUtf8()});
    const auto [oursDocs, plainDocs] = bench::inTurn(
        Runs, [] {},
        [&] {
            docs->pb_1->click();
            found = docs->dw_1->rowCount();
        },
        [] {}, [&] { docRead.read(); });
    if (found < bench::sized(10000, 10)) {
        std::fprintf(stderr, "document query: %d rows\n", found);
        return 1;
    }
    const bench::RowLines oursDocLines = bench::oursLines(
        *docs->dw_1->dataStore(),
        {QStringLiteral("fds_rckdbm"), QStringLiteral("fds_rckdbh"), QStringLiteral("fds_ckbm"), QStringLiteral("fds_rcklx"), QStringLiteral("fdb_rcbz"),
         QStringLiteral("fds_czybm"), QStringLiteral("fds_llr"), QStringLiteral("fds_khbm"), QStringLiteral("fds_gdbh"), QStringLiteral("fds_cph"),
         QStringLiteral("fds_bz")},
        {{QStringLiteral("fdn_hjje"), 4}, {QStringLiteral("fdn_hjcbje"), 2}, {QStringLiteral("fdn_pzsl"), 0}}, {QStringLiteral("fdd_rckrq")});
    bench::sameRows("document_query", oursDocLines,
                    bench::plainLines(docRead.rows, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{11, 4}, {12, 2}, {13, 0}}, {14}), true);
    std::printf("rows document_query %d\n", found);
    bench::report("document_query", "query", oursDocs, plainDocs);
    return 0;
}
