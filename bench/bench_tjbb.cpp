// The statistics selector's runs at size: 20,000 rooms in two projects with 1,000,000 receivables
// over 50 months, a receipt against every seventh room, a voided one against every seventieth.
// - report_where: a month report over the owing and room views for one project and three months,
//   from 确定 to the browser's rows. The report reads views of our schema, so the plain side reads
//   the base tables by hand: one prepared statement of the project's receivables in those months,
//   each with what it still owes by the owing rules, read in a plain loop.
// - report_filter: a report of every receivable retrieved whole and filtered by the browser to the
//   same project and months. Its SELECT is over the base tables: the plain side runs that text as it
//   stands, prepared, and tests the same rows in a plain loop.
// Each line compares both sides' rows (count, room and month, every amount to the fen); a
// difference stops the bench non-zero. Prints "ms <name>_<side> <v>" and "ratio <name> <ours /
// plain>"; the best of a few rounds that alternate the sides counts. Goal: <= 2 each.
#include "bench_support.h"
#include "owing_by_hand.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/statistics/w_tjbb.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(20000, 400);   // half of them in the first project, in whole buildings
constexpr int Months = 50;   // the reports read months among them
const int Runs = bench::sized(3, 1);

const char kMonthReport[] =
    "datawindow(units=0 processing=1 )\nheader(height=80 )\ndetail(height=72 )\n"
    "table(column=(type=char(20) name=fds_fjh dbname=\"v_tb_zl_fczlb.fds_fjh\" )\n"
    "column=(type=char(10) name=fds_yf dbname=\"v_cw_qkmxb.fds_yf\" )\n"
    "column=(type=decimal(2) name=fdn_ysje dbname=\"v_cw_qkmxb.fdn_ysje\" )\n"
    "column=(type=decimal(2) name=fdn_sqje dbname=\"v_cw_qkmxb.fdn_sqje\" )\n"
    "retrieve=\"SELECT v_tb_zl_fczlb.fds_fjh, v_cw_qkmxb.fds_yf, v_cw_qkmxb.fdn_ysje, v_cw_qkmxb.fdn_sqje "
    "FROM v_cw_qkmxb, v_tb_zl_fczlb WHERE v_cw_qkmxb.fds_fcbm = v_tb_zl_fczlb.fds_fcbm\" )\n"
    "text(name=t_bz band=header x=10 y=8 width=1200 height=60 text=\"\" )\n"
    "column(name=fds_fjh band=detail id=1 x=10 y=4 width=300 height=64 )\n"
    "column(name=fds_yf band=detail id=2 x=320 y=4 width=200 height=64 )\n"
    "column(name=fdn_ysje band=detail id=3 x=530 y=4 width=200 height=64 )\n"
    "column(name=fdn_sqje band=detail id=4 x=740 y=4 width=200 height=64 )\n";

// The rows report's SELECT, over the base tables: the plain side runs this text as it stands.
#define ROWS_SELECT                                                                                                                 \
    "SELECT tb_zl_fczlb.fds_xmbm, tb_zl_fczlb.fds_wylx, tb_zl_fczlb.fds_dlbm, tb_cw_ysmxb.fds_yf, tb_cw_ysmxb.fdn_ysje "            \
    "FROM tb_cw_ysmxb, tb_zl_fczlb WHERE tb_cw_ysmxb.fds_fcbm = tb_zl_fczlb.fds_fcbm"
const char kRowsSelect[] = ROWS_SELECT;

const char kRowsReport[] =
    "datawindow(units=0 processing=1 )\nheader(height=80 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_xmbm dbname=\"tb_zl_fczlb.fds_xmbm\" )\n"
    "column=(type=char(10) name=fds_wylx dbname=\"tb_zl_fczlb.fds_wylx\" )\n"
    "column=(type=char(12) name=fds_dlbm dbname=\"tb_zl_fczlb.fds_dlbm\" )\n"
    "column=(type=char(10) name=fds_yf dbname=\"tb_cw_ysmxb.fds_yf\" )\n"
    "column=(type=decimal(2) name=fdn_ysje dbname=\"tb_cw_ysmxb.fdn_ysje\" )\n"
    "retrieve=\"" ROWS_SELECT "\" )\n"
    "text(name=t_bz band=header x=10 y=8 width=1200 height=60 text=\"\" )\n"
    "column(name=fds_xmbm band=detail id=1 x=10 y=4 width=200 height=64 )\n"
    "column(name=fds_yf band=detail id=4 x=220 y=4 width=200 height=64 )\n"
    "column(name=fdn_ysje band=detail id=5 x=430 y=4 width=200 height=64 )\n";
#undef ROWS_SELECT

// The month report read by hand: the rooms of one project (the first value) among the operator's
// projects (the fourth, a JSON list) and the months from the second to the third value, each
// receivable with what it still owes.
const QByteArray kMonthByHand = QByteArray(bench::kOwingByHand) +
    " select f.fds_fjh, y.fds_yf, y.fdn_ysje, round(coalesce(y.fdn_ysje, 0) - y.paid, 2)"
    " from owing y join tb_zl_fczlb f on f.fds_fcbm = y.fds_fcbm"
    " where f.fds_xmbm = ? and y.fds_yf >= ? and y.fds_yf <= ? and f.fds_xmbm in (select value from json_each(?))";

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

QByteArray month(int m)
{
    return QStringLiteral("%1%2").arg(2022 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0')).toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "update tb_zl_ejfyb set fdb_scbs = 1");
    exec(db, "insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('801001001', '物业费', '周期类', 0)");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0), ('001002', '02', '西区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0)");
    exec(db, "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('B1', '00000009', '001', '001001')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202512'), ('001002', '202512')");
    exec(db, "update tb_gy_bbmc set fds_flmc = '财务统计报表', fdb_xsfs = 0, fds_sjck = 'd_bench_month' where fds_bbbm = '000009'");
    exec(db, "update tb_gy_bbmc set fds_flmc = '财务统计报表', fdb_xsfs = 0, fds_sjck = 'd_bench_rows' where fds_bbbm = '000015'");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fds_dldh, fdb_scbs) values (?, ?, ?, ?, 0)");
    for (int d = 0; d < Rooms / 100; ++d) {
        const QByteArray project = d < Rooms / 200 ? "001001" : "001002";
        bindText(b, 1, project + QStringLiteral("%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, project);
        bindText(b, 3, QStringLiteral("%1栋").arg(d + 1).toUtf8());
        bindText(b, 4, QStringLiteral("%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                                  "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, ?, ?, '1', '1', ?, 'L1', 90.5, 80.25, 0)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fdd_ysrq) "
                                  "values (?, ?, ?, ?, '801001001', ?, '2025-01-10 00:00:00')");
    long serial = 0;
    for (int i = 0; i < Rooms; ++i) {
        const int building = i / 100;
        const QByteArray project = building < Rooms / 200 ? "001001" : "001002";
        const QByteArray fc = QStringLiteral("R%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        bindText(r, 1, fc);
        bindText(r, 2, QStringLiteral("%1-%2").arg(building + 1).arg(i % 100 + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 3, project);
        bindText(r, 4, project + QStringLiteral("%1").arg(building + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 5, QByteArray::number(i % 100 + 1));
        step(db, r);
        for (int m = 0; m < Months; ++m) {
            bindText(y, 1, QStringLiteral("Y%1").arg(++serial, 12, 10, QLatin1Char('0')).toUtf8());
            bindText(y, 2, month(m));
            bindText(y, 3, fc);
            bindText(y, 4, "Z" + fc);
            bindText(y, 5, QByteArray::number(10 + (i + m) % 90) + ".25");
            step(db, y);
        }
    }
    // Every seventh room has paid 5.00 of its 2025-01 receivable; every seventieth a voided receipt of
    // 7.00 against its 2025-02 one, which counts for nothing.
    sqlite3_stmt *h = prepare(db, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_ssje, fds_sjzt, fds_ywdbm) "
                                  "values (?, ?, ?, ?, ?, ?, '001')");
    sqlite3_stmt *l = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ywdbm) "
                                  "values (?, ?, '801001001', ?, ?, '001')");
    auto receipt = [&](int room, int n, const char *state, const char *amount, int m) {
        const QByteArray fc = QStringLiteral("R%1").arg(room + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray lsh = "L" + fc + QByteArray::number(n);
        bindText(h, 1, lsh);
        bindText(h, 2, "S" + lsh);
        bindText(h, 3, "Z" + fc);
        bindText(h, 4, fc);
        bindText(h, 5, amount);
        bindText(h, 6, state);
        step(db, h);
        bindText(l, 1, lsh + "01");
        bindText(l, 2, lsh);
        bindText(l, 3, amount);
        bindText(l, 4, QStringLiteral("Y%1").arg(long(room) * Months + m + 1, 12, 10, QLatin1Char('0')).toUtf8());
        step(db, l);
    };
    for (int i = 0; i < Rooms; i += 7) {
        receipt(i, 1, "0", "5.00", 36);
        if (i % 70 == 0)
            receipt(i, 2, "2", "7.00", 37);
    }
    for (sqlite3_stmt *x : {b, r, y, h, l})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

// Drives the selector once it runs modally: each bench, then closes it.
class Driver : public bench::StopOnMessage {
public:
    std::function<void(ui::Window *)> script;
    void responseWindowOpened(ui::Window *w) override
    {
        if (w->className() == QLatin1String("w_tjbb") && script) {
            script(w);
            w->forceClose();
        }
    }
};

long handleOf(w_tjbb *w, const char *code)
{
    const long root = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
    return bench::treeChild(*w->tv_1, root, [code](const ui::TreeViewItem &item) { return item.data.toString() == QLatin1String(code); });
}

// Chooses the report and the scope; the months are 2025-01 to 2025-03.
void choose(w_tjbb *w, const char *code)
{
    w->tv_1->selectItem(handleOf(w, code));
    QApplication::processEvents();
    w->dw_1->setItem(1, QStringLiteral("fds_xmbm"), QStringLiteral("001001"));
    w->em_1->setText(QStringLiteral("2025-01"));
    w->em_2->setText(QStringLiteral("2025-03"));
}

// 确定, and the browser it opened with its rows.
ui::DwControl *press(w_tjbb *w, ui::Window *&browser)
{
    w->cb_1_clicked();
    QApplication::processEvents();
    browser = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
    auto *dw = browser ? browser->findChild<ui::DwControl *>(QStringLiteral("dw_1")) : nullptr;
    if (!dw)
        std::exit(1);
    return dw;
}


} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Driver driver;
    ui::setDialogs(&driver);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("tjbb.db"))))
        return 1;
    gs_ts = QStringLiteral("提示信息");
    gs_workpath = dir.path() + QLatin1Char('/');
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    gs_sqxm = QStringLiteral(" in ('001001')");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    dw::registerLayout(QStringLiteral("d_bench_month"), QString::fromUtf8(kMonthReport));
    dw::registerLayout(QStringLiteral("d_bench_rows"), QString::fromUtf8(kRowsReport));
    const int Expected = Rooms / 2 * 3;

    driver.script = [&](ui::Window *window) {
        auto *w = static_cast<w_tjbb *>(window);
        // ---- report_where
        choose(w, "000009");
        int shown = 0, read = 0;
        std::vector<bench::RawRow> kept;
        sqlite3_stmt *s = prepare(db, kMonthByHand);
        const auto [whereOurs, wherePlain] = bench::inTurn(
            Runs, [] {},
            [&] {
                ui::Window *b = nullptr;
                ui::DwControl *dw = press(w, b);
                shown = dw->rowCount();
                b->forceClose();
            },
            [&] {
                read = 0;
                kept.clear();
            },
            [&] {
                bindText(s, 1, "001001");
                bindText(s, 2, "202501");
                bindText(s, 3, "202503");
                bindText(s, 4, "[\"001001\"]");
                while (sqlite3_step(s) == SQLITE_ROW) {
                    kept.push_back(bench::rawRow(s));
                    ++read;
                }
                sqlite3_reset(s);
            });
        sqlite3_finalize(s);
        if (shown != Expected || read != Expected) {
            std::fprintf(stderr, "report_where: %d rows, plain %d\n", shown, read);
            std::exit(1);
        }
        // Our rows once more, untimed, for the comparison.
        bench::RowLines oursRows;
        {
            ui::Window *b = nullptr;
            oursRows = bench::oursLines(*press(w, b)->dataStore(), {QStringLiteral("fds_fjh"), QStringLiteral("fds_yf")},
                                        {{QStringLiteral("fdn_ysje"), 2}, {QStringLiteral("fdn_sqje"), 2}});
            b->forceClose();
        }
        bench::sameRows("report_where", oursRows, bench::plainLines(kept, {0, 1}, {{2, 2}, {3, 2}}), false);
        bench::report("report_where", "ours", whereOurs, wherePlain);

        // ---- report_filter
        choose(w, "000015");
        s = prepare(db, kRowsSelect);
        const QSet<QString> projects{QStringLiteral("001001")};
        const auto [filterOurs, filterPlain] = bench::inTurn(
            Runs, [] {},
            [&] {
                ui::Window *b = nullptr;
                shown = press(w, b)->rowCount();
                b->forceClose();
            },
            [&] {
                read = 0;
                kept.clear();
            },
            [&] {
                while (sqlite3_step(s) == SQLITE_ROW) {
                    const QString xmbm = bench::text(s, 0);
                    bench::text(s, 1);
                    bench::text(s, 2);
                    const QString yf = bench::text(s, 3);
                    sqlite3_column_double(s, 4);
                    if (xmbm == u"001001" && yf >= u"202501" && yf <= u"202503" && projects.contains(xmbm)) {
                        kept.push_back(bench::rawRow(s));
                        ++read;
                    }
                }
                sqlite3_reset(s);
            });
        sqlite3_finalize(s);
        if (shown != Expected || read != Expected) {
            std::fprintf(stderr, "report_filter: %d rows, plain %d\n", shown, read);
            std::exit(1);
        }
        {
            ui::Window *b = nullptr;
            oursRows = bench::oursLines(*press(w, b)->dataStore(),
                                        {QStringLiteral("fds_xmbm"), QStringLiteral("fds_wylx"), QStringLiteral("fds_dlbm"), QStringLiteral("fds_yf")},
                                        {{QStringLiteral("fdn_ysje"), 2}});
            b->forceClose();
        }
        bench::sameRows("report_filter", oursRows, bench::plainLines(kept, {0, 1, 2, 3}, {{4, 2}}), false);
        bench::report("report_filter", "ours", filterOurs, filterPlain);
    };
    ui::openWindow(QStringLiteral("w_tjbb"), QVariant(QStringList{QStringLiteral("财务统计报表")}));
    t.disconnect();
    return 0;
}
