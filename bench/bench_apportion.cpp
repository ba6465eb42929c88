// One month's apportionment at size: a three-level water tree over 20,000 rooms of one project. A
// top meter; ten level-2 meters that take part in same-level apportionment with a public meter by
// household and one by area beside them; under each level-2 meter twenty leaf meters (200 in all,
// by quantity, per household and by area in turn) that take part, with a public meter by household
// and one by area; a hundred rooms on each leaf, one water reading each; the last year's
// receivables of 500 rooms, water of earlier readings and a fee raised without one by turns.
// - apportion: the fee-entry sheet's "分摊计算(&O)" from its start to the grid's save.
//   Ours: the sheet's run (the master meters of the month, the readings with their rooms' masters,
//   areas, standards and rounding, the grid retrieved again, each row's share and amount), then
//   "保存(&S)": one update per reading row and, per row whose amount changed, its receivable's.
//   Plain: the same statements prepared once on the SQLite handle: the master meters as the sheet
//   reads them, the grid's own retrieval statement, each leaf's rooms' usage, households and area,
//   each reading row with its master and standard, then in one transaction one update of the five
//   reckoned columns per row and the receivable update per row.
// Prints "ms apportion_<side> <v>" and "ratio apportion <ours / plain>"; the best of a few runs
// counts. Goal: <= 2.
#include "bench_support.h"
#include "finlib/charges/w_cs_fylr.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

constexpr int Rooms = 20000;
constexpr int Middle = 10;               // level-2 meters
constexpr int LeavesEach = 20;           // leaves under each
constexpr int RoomsEach = Rooms / (Middle * LeavesEach);
constexpr int Receivables = 6000;
const char *const kQuestion = " 计算分摊之前应将该项目所有总、分表数据录入,\t\t\t\r\n你现在要计算分摊吗?";

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(1 + i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray leaf(int j)
{
    return "W3" + QByteArray::number(1000 + j);
}

int usage(int i)
{
    return 1 + i % 20;
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    exec(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', '001001')");
    sqlite3_stmt *b = nullptr, *r = nullptr, *c = nullptr, *m = nullptr, *d = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)", -1, &b,
                       nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_qtys1, "
                           "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, '1', ?, ?, ?, ?, ?, 0)",
                       -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdb_sxbs) "
                           "values (?, ?, ?, '001002001', '202401', 100, ?, 1, 0)",
                       -1, &c, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_cw_zbdyb (fds_zbbm, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) "
                           "values (?, ?, '058002', ?, ?, '001001', ?, ?, ?)",
                       -1, &m, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) values (?, ?, '001001', '202401', 0, ?)",
                       -1, &d, nullptr);
    auto meter = [&](const QByteArray &code, int level, const QByteArray &parent, int use, int sameLevel, int mode, int used) {
        bindText(m, 1, code);
        bindText(m, 2, "表" + code);
        sqlite3_bind_int(m, 3, level);
        bindText(m, 4, parent);
        sqlite3_bind_int(m, 5, use);
        sqlite3_bind_int(m, 6, sameLevel);
        sqlite3_bind_int(m, 7, mode);
        step(db, m);
        bindText(d, 1, code + "202401");
        bindText(d, 2, code);
        sqlite3_bind_int(d, 3, used);
        step(db, d);
    };
    for (int k = 1; k <= Rooms / 1000; ++k) {
        const QByteArray code = QStringLiteral("001001%1").arg(k, 3, 10, QLatin1Char('0')).toUtf8();
        bindText(b, 1, code);
        bindText(b, 2, QByteArray::number(k));
        bindText(b, 3, QByteArray::number(k) + "号楼");
        bindText(b, 4, QByteArray::number(k));
        step(db, b);
    }
    // Each leaf's rooms use 1050; a leaf reads 50 more, a level-2 meter 300 more than its leaves and
    // its public meters, the top 1000 more than its meters.
    const int leafUsage = RoomsEach / 20 * 210 + 50;
    const int middleUsage = LeavesEach * leafUsage + 200 + 300;
    meter("W1", 1, "", 1, 0, 0, Middle * middleUsage + 2000 + 1000);
    meter("WP21", 2, "W1", 0, 0, 2, 1000);
    meter("WP22", 2, "W1", 0, 0, 3, 1000);
    for (int k = 0; k < Middle; ++k) {
        const QByteArray mid = "W2" + QByteArray::number(100 + k);
        meter(mid, 2, "W1", 1, 1, 2, middleUsage);
        meter(mid + "P1", 3, mid, 0, 0, 2, 100);
        meter(mid + "P2", 3, mid, 0, 0, 3, 100);
        for (int j = k * LeavesEach; j < (k + 1) * LeavesEach; ++j)
            meter(leaf(j), 3, mid, 1, 1, 1 + j % 3, leafUsage);
    }
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i);
        bindText(r, 1, fc);
        bindText(r, 2, QByteArray::number(i));
        bindText(r, 3, fc.left(9));
        bindText(r, 4, QByteArray::number(1 + (i % 1000) / 100));
        bindText(r, 5, QByteArray::number(i % 100));
        bindText(r, 6, leaf(i / RoomsEach));
        sqlite3_bind_int(r, 7, 80 + i % 50);
        sqlite3_bind_int(r, 8, 60 + i % 40);
        step(db, r);
        bindText(c, 1, "C" + QByteArray::number(100000000000000LL + i));
        bindText(c, 2, QByteArray::number(10000000 + i));
        bindText(c, 3, fc);
        sqlite3_bind_int(c, 4, 100 + usage(i));
        step(db, c);
    }
    sqlite3_stmt *y = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) "
                           "values (?, ?, ?, ?, ?, 20, ?)",
                       -1, &y, nullptr);
    for (int i = 0; i < Receivables; ++i) {
        const int at = i % 500;
        const QByteArray month = "2023" + QByteArray::number(101 + i / 500 % 12).right(2);
        bindText(y, 1, "Y" + QByteArray::number(100000000000000LL + i));
        bindText(y, 2, QByteArray::number(10000000 + at));
        bindText(y, 3, room(at));
        bindText(y, 4, month);
        bindText(y, 5, i % 2 ? "001002001" : "001001001");
        if (i % 2)
            bindText(y, 6, "H" + QByteArray::number(100000000000000LL + i));
        else
            sqlite3_bind_null(y, 6);
        step(db, y);
    }
    for (sqlite3_stmt *s : {b, r, c, m, d, y})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

// Answers the run's question Yes; any other message stops the bench.
class Operator : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QString::fromUtf8(kQuestion))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

// The master meters of the month as the sheet reads them.
const char *const kMeters =
    "select fds_xmbm, fds_zbbm, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fdn_yblx, fdn_tjft, fdn_xjft, byyl as yl, byyl, tjzl, 0 as bjgt, "
    "0 as gtl from v_cw_zbdsb where fds_xmbm = '001001' and fds_yf = '202401' group by fds_xmbm, fds_zbbm, fds_zbmc, fds_zblx, "
    "fdn_js, fds_sjbm, fdn_yblx, fdn_tjft, fdn_xjft, byyl, tjzl";
const char *const kLeaves =
    "select f.fds_qtys1, sum((c.fdn_byds - c.fdn_syds) * coalesce(c.fdn_bb, 1)), count(distinct c.fds_fcbm), sum(f.fdn_jzmj), "
    "sum(f.fdn_tnmj) from tb_cw_cbjlb c join tb_zl_fczlb f on f.fds_fcbm = c.fds_fcbm "
    "where \"left\"(c.fds_fcbm, 6) = '001001' and c.fds_yf = '202401' and c.fdn_byds - c.fdn_syds > 0 group by f.fds_qtys1";
const char *const kRows =
    "select c.fds_cbbm, c.fdn_byds - c.fdn_syds, c.fdn_bb, f.fds_qtys1, f.fdn_jzmj, z.fdn_xjft, b.fdn_shl, b.fdn_qfje, b.fdb_sffs, "
    "e.fdn_qz from tb_cw_cbjlb c join tb_zl_fczlb f on f.fds_fcbm = c.fds_fcbm "
    "left join tb_zl_ejfyb e on e.fds_ejfybm = c.fds_ejfybm left join tb_cw_zbdyb z on z.fds_zbbm = f.fds_qtys1 "
    "left join tb_zl_fybzb b on b.fds_fybzbm = (select a.fds_fybzbm from tb_zl_fcfyb a "
    "where a.fds_ejfybm = c.fds_ejfybm and a.fds_fcbm = c.fds_fcbm limit 1) "
    "where \"left\"(c.fds_fcbm, 6) = '001001' and c.fds_yf = '202401'";
const char *const kUpdate =
    "update tb_cw_cbjlb set fdn_shl = ?, fdn_gtl = ?, fdn_sjyl = ?, fdn_ysje = ?, fdn_dj = ? where fds_cbbm = ?";
const char *const kReceivable =
    "update tb_cw_ysmxb set fdn_ysje = (select c.fdn_ysje from tb_cw_cbjlb c where c.fds_cbbm = ?) "
    "where fds_cbbm = ? and exists (select 1 from tb_cw_cbjlb c where c.fds_cbbm = ? and c.fdb_sxbs = 1)";

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "plain: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Operator answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("apportion.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    auto *w = new w_cs_fylr;
    w->open();
    // The month's readings in the grid as a query leaves them, none shared yet.
    auto prepareRun = [&] {
        exec(db, "update tb_cw_cbjlb set fdn_gtl = null, fdn_sjyl = null");
        f_setwhere(w->dw_1, QStringLiteral("left(fds_fcbm,6) = ? and fds_yf = ?"), {QStringLiteral("001001"), QStringLiteral("202401")});
    };
    const double ours = bench::best(3, prepareRun, [&] {
        w->cb_9->click();
        w->cb_5->click();
    });
    const int shared = int(t.selectValue(QStringLiteral("select count(*) from tb_cw_cbjlb where fdn_gtl > 0")).toInt());

    // The grid's own statement with the run's condition, as the sheet retrieves it.
    // LEFT and RIGHT are join keywords to SQLite: the functions are quoted as the program's layer quotes them.
    QString grid = f_setwhere_sql(w->dw_1->dataStore()->getSQLSelect(), QStringLiteral("\"left\"(fds_fcbm,6) = ? and fds_yf = ?"));
    grid.replace(QStringLiteral("right("), QStringLiteral("\"right\"("));
    const QByteArray gridText = grid.toUtf8();
    sqlite3_stmt *meters = prepare(db, kMeters), *leaves = prepare(db, kLeaves), *rows = prepare(db, kRows), *gridRows = prepare(db, gridText);
    sqlite3_stmt *update = prepare(db, kUpdate), *receivable = prepare(db, kReceivable);
    int updated = 0, listed = 0;
    const double plain = bench::best(3, [&] { exec(db, "update tb_cw_cbjlb set fdn_gtl = null, fdn_sjyl = null"); }, [&] {
        QHash<QByteArray, double> meterUsage;
        while (sqlite3_step(meters) == SQLITE_ROW)
            meterUsage.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(meters, 1))), sqlite3_column_double(meters, 10));
        sqlite3_reset(meters);
        // The grid's rows, each column read once as the grid would keep it.
        bindText(gridRows, 1, "001001");
        bindText(gridRows, 2, "202401");
        listed = 0;
        const int columns = sqlite3_column_count(gridRows);
        while (sqlite3_step(gridRows) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_column_text(gridRows, i);
            ++listed;
        }
        sqlite3_reset(gridRows);
        struct Leaf { double metered, households, area; };
        QHash<QByteArray, Leaf> byLeaf;
        while (sqlite3_step(leaves) == SQLITE_ROW)
            byLeaf.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(leaves, 0))),
                          {sqlite3_column_double(leaves, 1), sqlite3_column_double(leaves, 2), sqlite3_column_double(leaves, 3)});
        sqlite3_reset(leaves);
        exec(db, "begin");
        updated = 0;
        std::vector<QByteArray> changed;
        changed.reserve(Rooms);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QByteArray code(reinterpret_cast<const char *>(sqlite3_column_text(rows, 0)));
            const QByteArray master(reinterpret_cast<const char *>(sqlite3_column_text(rows, 3)));
            const Leaf l = byLeaf.value(master);
            const double rest = meterUsage.value(master) - l.metered;
            const double share = l.households > 0 ? rest / l.households : 0;
            const double loss = sqlite3_column_double(rows, 6), price = sqlite3_column_double(rows, 7);
            const double billed = sqlite3_column_double(rows, 1) * (sqlite3_column_type(rows, 2) == SQLITE_NULL ? 1 : sqlite3_column_double(rows, 2))
                                  + share + loss;
            sqlite3_bind_text(update, 1, QByteArray::number(loss, 'f', 2).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 2, QByteArray::number(share, 'f', 2).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 3, QByteArray::number(billed, 'f', 2).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 4, QByteArray::number(billed * price, 'f', 2).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 5, QByteArray::number(price, 'f', 4).constData(), -1, SQLITE_TRANSIENT);
            bindText(update, 6, code);
            step(db, update);
            changed.push_back(code);
            ++updated;
        }
        sqlite3_reset(rows);
        // What each changed reading's receivable owes, once the rows are stored.
        for (const QByteArray &code : std::as_const(changed)) {
            for (int i = 1; i <= 3; ++i)
                bindText(receivable, i, code);
            step(db, receivable);
        }
        exec(db, "commit");
    });
    for (sqlite3_stmt *s : {meters, leaves, rows, gridRows, update, receivable})
        sqlite3_finalize(s);
    if (listed != Rooms)
        std::fprintf(stderr, "apportion: the plain grid listed %d rows\n", listed);
    if (shared != Rooms || updated != Rooms)
        std::fprintf(stderr, "apportion: %d rows shared against %d updated\n", shared, updated);
    bench::report("apportion", "ours", ours, plain);
    w->forceClose();
    return 0;
}
