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
//   Plain: prepared once on the plain side's connection: the master meters and their month's
//   usage read by hand from the register and readings (not the sheet's view), the grid's own
//   retrieval statement (its layout's text over base tables), each leaf's rooms' usage,
//   households and area, each reading row with its master and standard, then in one transaction
//   one update of the five reckoned columns per row and the receivable update per row.
// Prints "ms apportion_<side> <v>" and "ratio apportion <ours / plain>"; the best of five
// alternated rounds of each side counts. Goal: <= 2. The bench stops non-zero when the sides
// differ: the plain grid's rows, or the rows our run shared against those the plain side updated.
// The rounds alternate the sides (ours, plain, ours, plain), so both meet the disk at the same pace
// (each side's runs came back to back before), and events still pending are handled between
// rounds, outside the timed spans.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the line is named pg_apportion: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h).
#include "bench_pg.h"
#include "bench_support.h"
#include "plain_db.h"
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

#include <cstdio>
#include <vector>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Rooms = bench::sized(20000, 4000);   // twenty rooms to a leaf at least
constexpr int Middle = 10;               // level-2 meters
constexpr int LeavesEach = 20;           // leaves under each
const int RoomsEach = Rooms / (Middle * LeavesEach);
const int Receivables = bench::sized(6000, 300);
const int Rounds = bench::sized(5, 1);   // of each side, alternated
const char *const kQuestion = " 计算分摊之前应将该项目所有总、分表数据录入,\t\t\t\r\n你现在要计算分摊吗?";

// Twelve characters, as the room code's column holds (the last room of a building was 1000 once,
// thirteen, which only SQLite stores).
QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray leaf(int j)
{
    return "W3" + QByteArray::number(1000 + j);
}

int usage(int i)
{
    return 1 + i % 20;
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    p.exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', '001001')");
    PlainStatement b(p, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)");
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_qtys1, "
                           "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, '1', ?, ?, ?, ?, ?, 0)");
    PlainStatement c(p, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdb_sxbs) "
                           "values (?, ?, ?, '001002001', '202401', 100, ?, 1, 0)");
    PlainStatement m(p, "insert into tb_cw_zbdyb (fds_zbbm, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) "
                           "values (?, ?, '058002', ?, ?, '001001', ?, ?, ?)");
    PlainStatement d(p, "insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) values (?, ?, '001001', '202401', 0, ?)");
    auto meter = [&](const QByteArray &code, int level, const QByteArray &parent, int use, int sameLevel, int mode, int used) {
        m.bind(1, code);
        m.bind(2, "表" + code);
        m.bind(3, QByteArray::number(level));
        m.bind(4, parent);
        m.bind(5, QByteArray::number(use));
        m.bind(6, QByteArray::number(sameLevel));
        m.bind(7, QByteArray::number(mode));
        m.run();
        d.bind(1, code + "202401");
        d.bind(2, code);
        d.bind(3, QByteArray::number(used));
        d.run();
    };
    for (int k = 1; k <= Rooms / 1000; ++k) {
        const QByteArray code = QStringLiteral("001001%1").arg(k, 3, 10, QLatin1Char('0')).toUtf8();
        b.bind(1, code);
        b.bind(2, QByteArray::number(k));
        b.bind(3, QByteArray::number(k) + "号楼");
        b.bind(4, QByteArray::number(k));
        b.run();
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
        r.bind(1, fc);
        r.bind(2, QByteArray::number(i));
        r.bind(3, fc.left(9));
        r.bind(4, QByteArray::number(1 + (i % 1000) / 100));
        r.bind(5, QByteArray::number(i % 100));
        r.bind(6, leaf(i / RoomsEach));
        r.bind(7, QByteArray::number(80 + i % 50));
        r.bind(8, QByteArray::number(60 + i % 40));
        r.run();
        c.bind(1, "C" + QByteArray::number(100000000000000LL + i));
        c.bind(2, QByteArray::number(10000000 + i));
        c.bind(3, fc);
        c.bind(4, QByteArray::number(100 + usage(i)));
        c.run();
    }
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) "
                           "values (?, ?, ?, ?, ?, 20, ?)");
    for (int i = 0; i < Receivables; ++i) {
        const int at = i % 500;
        const QByteArray month = "2023" + QByteArray::number(101 + i / 500 % 12).right(2);
        y.bind(1, "Y" + QByteArray::number(100000000000000LL + i));
        y.bind(2, QByteArray::number(10000000 + at));
        y.bind(3, room(at));
        y.bind(4, month);
        y.bind(5, i % 2 ? "001002001" : "001001001");
        if (i % 2)
            y.bind(6, "H" + QByteArray::number(100000000000000LL + i));
        else
            y.bindNull(6);
        y.run();
    }
    p.exec("commit");
    p.exec("analyze");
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

// The master meters of the month read by hand from the meter register and its readings (where the
// sheet reads them through its view): each meter's usage and that of the meters beside it that take
// part in same-level apportionment, rounded to the fen as the readings are kept. One reading a
// meter and month, so no grouping.
const char *const kMeters =
    "select z.fds_xmbm, z.fds_zbbm, z.fds_zbmc, z.fds_zblx, z.fdn_js, z.fds_sjbm, z.fdn_yblx, z.fdn_tjft, z.fdn_xjft, "
    "round(d.fdn_byds - d.fdn_syds, 2) as yl, round(d.fdn_byds - d.fdn_syds, 2) as byyl, "
    "round(coalesce((select sum(s.fdn_byds - s.fdn_syds) from tb_cw_zbdyb y join tb_cw_zbdsb s on s.fds_zbbm = y.fds_zbbm "
    "and s.fds_yf = d.fds_yf where y.fds_sjbm = z.fds_sjbm and y.fdn_tjft = 1), 0), 2) as tjzl, 0 as bjgt, 0 as gtl "
    "from tb_cw_zbdyb z join tb_cw_zbdsb d on d.fds_zbbm = z.fds_zbbm where z.fds_xmbm = '001001' and d.fds_yf = '202401'";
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

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Operator answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    bench::BenchDatabase base(app.arguments(), "apportion", 5448);
    if (!base.open(t, dir.path(), QStringLiteral("apportion")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    PlainDb &p = base.plain();
    fill(p);

    auto *w = new w_cs_fylr;
    w->open();
    {
    // The month's readings in the grid as a query leaves them, none shared yet.
    auto prepareRun = [&] {
        p.exec("update tb_cw_cbjlb set fdn_gtl = null, fdn_sjyl = null");
        f_setwhere(w->dw_1, QStringLiteral("left(fds_fcbm,6) = ? and fds_yf = ?"), {QStringLiteral("001001"), QStringLiteral("202401")});
    };

    // The grid's own statement with the run's condition, as the sheet retrieves it.
    // LEFT and RIGHT are join keywords to SQLite: the functions are quoted as the program's layer
    // quotes them there; PostgreSQL takes the text as it stands.
    QString grid = f_setwhere_sql(w->dw_1->dataStore()->getSQLSelect(), base.isPg() ? QStringLiteral("left(fds_fcbm,6) = ? and fds_yf = ?")
                                                                                    : QStringLiteral("\"left\"(fds_fcbm,6) = ? and fds_yf = ?"));
    if (!base.isPg())
        grid.replace(QStringLiteral("right("), QStringLiteral("\"right\"("));
    PlainStatement meters(p, kMeters), leaves(p, kLeaves), rows(p, kRows), gridRows(p, grid.toUtf8());
    PlainStatement update(p, kUpdate), receivable(p, kReceivable);
    int updated = 0, listed = 0;
    auto plainRun = [&] {
        QHash<QByteArray, double> meterUsage;
        while (meters.next())
            meterUsage.insert(QByteArray(meters.chars(1)), meters.number(10));
        meters.reset();
        // The grid's rows, each column read once as the grid would keep it.
        gridRows.bind(1, "001001");
        gridRows.bind(2, "202401");
        listed = 0;
        while (gridRows.next()) {
            const int columns = gridRows.columns();
            for (int i = 0; i < columns; ++i)
                gridRows.chars(i);
            ++listed;
        }
        gridRows.reset();
        struct Leaf { double metered, households, area; };
        QHash<QByteArray, Leaf> byLeaf;
        while (leaves.next())
            byLeaf.insert(QByteArray(leaves.chars(0)), {leaves.number(1), leaves.number(2), leaves.number(3)});
        leaves.reset();
        p.exec("begin");
        updated = 0;
        std::vector<QByteArray> changed;
        changed.reserve(Rooms);
        while (rows.next()) {
            const QByteArray code(rows.chars(0));
            const QByteArray master(rows.chars(3));
            const Leaf l = byLeaf.value(master);
            const double rest = meterUsage.value(master) - l.metered;
            const double share = l.households > 0 ? rest / l.households : 0;
            const double loss = rows.number(6), price = rows.number(7);
            const double billed = rows.number(1) * (rows.isNull(2) ? 1 : rows.number(2)) + share + loss;
            update.bind(1, QByteArray::number(loss, 'f', 2));
            update.bind(2, QByteArray::number(share, 'f', 2));
            update.bind(3, QByteArray::number(billed, 'f', 2));
            update.bind(4, QByteArray::number(billed * price, 'f', 2));
            update.bind(5, QByteArray::number(price, 'f', 4));
            update.bind(6, code);
            update.run();
            changed.push_back(code);
            ++updated;
        }
        rows.reset();
        // What each changed reading's receivable owes, once the rows are stored.
        for (const QByteArray &code : std::as_const(changed)) {
            for (int i = 1; i <= 3; ++i)
                receivable.bind(i, code);
            receivable.run();
        }
        p.exec("commit");
    };
    // Rounds alternate the sides (ours, plain, ours, plain), the readings made unshared again and
    // pending events flushed before each timed span.
    double ours = 1e300, plain = 1e300;
    int shared = 0;
    for (int r = 0; r < Rounds; ++r) {
        prepareRun();
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, [&] {
            w->cb_9->click();
            w->cb_5->click();
        }));
        shared = int(t.selectValue(QStringLiteral("select count(*) from tb_cw_cbjlb where fdn_gtl > 0")).toInt());
        p.exec("update tb_cw_cbjlb set fdn_gtl = null, fdn_sjyl = null");
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainRun));
    }
    if (listed != Rooms) {
        std::fprintf(stderr, "apportion: the plain grid listed %d rows\n", listed);
        return 1;
    }
    if (shared != Rooms || updated != Rooms) {
        std::fprintf(stderr, "apportion: %d rows shared against %d updated\n", shared, updated);
        return 1;
    }
    bench::report(base.line("apportion").constData(), "ours", ours, plain);
    }
    w->forceClose();
    t.disconnect();
    return 0;
}
