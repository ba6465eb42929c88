// The receivables cross-tab at size. crosstab_open: d_rept_yskylb over 20,000 rooms, 4 fee items and
// 12 months (960,000 receivables, a receipt against every fifth room, a voided one against every
// fiftieth), from the report browser's open (as the statistics selector opens it, by name with its
// parameter record) to its first paint. The layout reads the owing and room views, so the plain
// side reads the base tables by hand: one prepared statement groups the receivables by room,
// account and fee item with each one's paid amount as the owing rules have it (receipt lines of
// receipts not voided, reductions and transfers, prepaid months, a deposit refunded in full) and
// each room and account's outstanding, and a plain loop pivots its rows into room lines. Both
// sides' lines are compared (order, row columns, every amount to the fen); a difference stops the
// bench non-zero. Prints "ms crosstab_open_<side> <v>" and "ratio crosstab_open <ours / plain>";
// the best of a few rounds that alternate the sides counts. Goal: <= 2.
#include "bench_support.h"
#include "owing_by_hand.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Window.h"
#include "syslib/settings/gstru_cs.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QStringList>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(20000, 300);
constexpr int Months = 12;
constexpr int Items = 4;
const int Runs = bench::sized(3, 1);
const char *const kItems[Items] = {"801001001", "801001002", "801001003", "801001004"};

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "update tb_zl_ejfyb set fdb_scbs = 1");
    exec(db, "update tb_gy_xtcsb set fds_dybt = '蓝桥物业'");
    for (int i = 0; i < Items; ++i) {
        const QByteArray sql = QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('%1', '费用%2', '周期类', 0)")
                                   .arg(QLatin1String(kItems[i])).arg(i + 1).toUtf8();
        exec(db, sql.constData());
    }
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0)");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fds_dldh, fdb_scbs) values (?, '001001', ?, ?, 0)");
    for (int d = 0; d < Rooms / 100; ++d) {
        bindText(b, 1, QStringLiteral("001001%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, QStringLiteral("%1栋").arg(d + 1).toUtf8());
        bindText(b, 3, QStringLiteral("%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                                  "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, ?, ?, ?, 'L1', 90.5, 80.25, 0)");
    sqlite3_stmt *k = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_zjm) values (?, ?, ?)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values (?, ?)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje) values (?, ?, ?, ?, ?, ?)");
    long serial = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = QStringLiteral("R%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray account = QStringLiteral("Z%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray customer = QStringLiteral("K%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const int building = i / 100, unit = i % 100 / 20 + 1, floor = i % 20 / 4 + 1, number = i % 4 + 1;
        bindText(r, 1, fc);
        bindText(r, 2, QStringLiteral("%1-%2-%3%4").arg(building + 1).arg(unit).arg(floor).arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 3, QStringLiteral("001001%1").arg(building + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 4, QByteArray::number(unit));
        bindText(r, 5, QByteArray::number(floor));
        bindText(r, 6, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        step(db, r);
        bindText(k, 1, customer);
        bindText(k, 2, QStringLiteral("客户%1").arg(i + 1).toUtf8());
        bindText(k, 3, QStringLiteral("KH%1").arg(i + 1).toUtf8());
        step(db, k);
        bindText(z, 1, account);
        bindText(z, 2, customer);
        step(db, z);
        for (int m = 0; m < Months; ++m) {
            for (int t = 0; t < Items; ++t) {
                bindText(y, 1, QStringLiteral("Y%1").arg(++serial, 12, 10, QLatin1Char('0')).toUtf8());
                bindText(y, 2, QStringLiteral("2026%1").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
                bindText(y, 3, fc);
                bindText(y, 4, account);
                bindText(y, 5, kItems[t]);
                bindText(y, 6, QByteArray::number(10 + (i + m + t) % 90) + ".25");
                step(db, y);
            }
        }
    }
    // Every fifth room has paid 5.00 of its first receivable; every fiftieth a voided receipt of 7.00
    // against its second, which counts for nothing.
    sqlite3_stmt *h = prepare(db, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_ssje, fds_sjzt, fds_ywdbm) "
                                  "values (?, ?, ?, ?, ?, ?, '001')");
    sqlite3_stmt *l = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fds_ywdbm) "
                                  "values (?, ?, ?, ?, ?, '001')");
    auto receipt = [&](int room, int n, const char *state, const char *amount, int receivable, int item) {
        const QByteArray lsh = QStringLiteral("L%1%2").arg(room + 1, 6, 10, QLatin1Char('0')).arg(n).toUtf8();
        bindText(h, 1, lsh);
        bindText(h, 2, "S" + lsh);
        bindText(h, 3, QStringLiteral("Z%1").arg(room + 1, 6, 10, QLatin1Char('0')).toUtf8());
        bindText(h, 4, QStringLiteral("R%1").arg(room + 1, 6, 10, QLatin1Char('0')).toUtf8());
        bindText(h, 5, amount);
        bindText(h, 6, state);
        step(db, h);
        bindText(l, 1, lsh + "01");
        bindText(l, 2, lsh);
        bindText(l, 3, kItems[item]);
        bindText(l, 4, amount);
        bindText(l, 5, QStringLiteral("Y%1").arg(long(room) * Months * Items + receivable, 12, 10, QLatin1Char('0')).toUtf8());
        step(db, l);
    };
    for (int i = 0; i < Rooms; i += 5) {
        receipt(i, 1, "0", "5.00", 1, 0);
        if (i % 50 == 0)
            receipt(i, 2, "2", "7.00", 2, 1);
    }
    for (sqlite3_stmt *x : {b, r, k, z, y, h, l})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

// The plain side's statement over the base tables (columns: room, account, project, building,
// room number, customer, mnemonic, the room and account's outstanding, fee item, receivable, paid).
const QByteArray kPlainCrosstab = QByteArray(bench::kOwingByHand) +
    ","
    " owed as (select fds_fcbm, fds_zhbm, sum(round(coalesce(fdn_ysje, 0) - paid, 2)) as sqje from owing group by fds_fcbm, fds_zhbm)"
    " select f.fds_fcbm, r.fds_zhbm, x.fds_xmmc, d.fds_dlmc, f.fds_fjh, k.fds_khmc, k.fds_zjm, o.sqje, e.fds_ejfymc,"
    "        sum(r.fdn_ysje), sum(round(r.paid, 2))"
    " from owing r join tb_zl_ejfyb e on e.fds_ejfybm = r.fds_ejfybm"
    " join tb_zl_fczlb f on f.fds_fcbm = r.fds_fcbm"
    " left join tb_zl_xmb x on x.fds_xmbm = f.fds_xmbm"
    " left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm"
    " join tb_zl_khzhb a on a.fds_zhbm = r.fds_zhbm"
    " join tb_zl_khdab k on k.fds_khbm = a.fds_khbm"
    " join owed o on o.fds_fcbm = r.fds_fcbm and o.fds_zhbm = r.fds_zhbm"
    " group by r.fds_fcbm, r.fds_zhbm, e.fds_ejfymc, k.fds_khmc, k.fds_zjm"
    " order by f.fds_xmbm, d.fds_dldh, substr('000000' || trim(coalesce(f.fds_dyhm, '')), -6),"
    "          substr('0000000000' || trim(coalesce(f.fds_fclc, '')), -10), substr('0000000000' || trim(coalesce(f.fds_fchm, '')), -10),"
    "          k.fds_khmc";

// One room line of the plain pivot: its row columns and two amounts per fee item.
struct Line {
    QString key[6];
    std::vector<Decimal> values;
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    bench::StopOnMessage stop;
    ui::setDialogs(&stop);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("reports.db"))))
        return 1;
    gs_ts = QStringLiteral("提示信息");
    gs_workpath = dir.path() + QLatin1Char('/');
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    bench::traceStatements(db);

    gstru_cs parm;
    const QStringList s{"T", "T", "d_rept_yskylb", "", "应收款一览表", "000082", ""};
    for (int i = 0; i < s.size(); ++i)
        parm.s[i + 1] = s[i];
    int lines = 0;
    const auto oursOpen = [&] {
        ui::Window *w = ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(parm));
        auto *dw = w ? w->findChild<ui::DwControl *>(QStringLiteral("dw_1")) : nullptr;
        if (!dw)
            std::exit(1);
        dw->repaint();
        lines = dw->rowCount();
        w->forceClose();
    };
    // The plain side: the receivables read by hand from the base tables, each one's paid amount as
    // the owing rules have it (receipt lines of receipts not voided, reductions and transfers, the
    // months a prepayment covers, a deposit refunded in full), grouped by room, account and fee
    // item, the outstanding of each room and account beside; pivoted into room lines in a loop.
    sqlite3_stmt *read = prepare(db, kPlainCrosstab);
    std::vector<Line> pivot;
    QStringList itemNames;
    const auto plainPivot = [&] {
        QHash<QByteArray, size_t> rowOf;
        std::map<QString, int> items;
        struct Cell { size_t row; QString item; QByteArray ysje, yfje; };
        std::vector<Cell> cells;
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Room and account, then the line's columns: project, building, room, customer, mnemonic, outstanding.
            const QByteArray key = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(read, 0))) + '\x1f'
                                   + reinterpret_cast<const char *>(sqlite3_column_text(read, 1));
            auto at = rowOf.find(key);
            if (at == rowOf.end()) {
                Line line;
                for (int c = 0; c < 5; ++c)
                    line.key[c] = bench::text(read, c + 2);
                line.key[5] = bench::text(read, 7);
                at = rowOf.insert(key, pivot.size());
                pivot.push_back(std::move(line));
            }
            const QString item = bench::text(read, 8);
            items.emplace(item, 0);
            cells.push_back({*at, item, bench::columnBytes(read, 9), bench::columnBytes(read, 10)});
        }
        sqlite3_reset(read);
        int n = 0;
        itemNames.clear();
        for (auto &[item, index] : items) {
            index = n++;
            itemNames << item;
        }
        for (Line &l : pivot)
            l.values.assign(size_t(2 * n), Decimal(0));
        for (const Cell &c : cells) {
            const int i = items[c.item];
            pivot[c.row].values[size_t(2 * i)] += Decimal::fromString(QString::fromLatin1(c.ysje));
            pivot[c.row].values[size_t(2 * i + 1)] += Decimal::fromString(QString::fromLatin1(c.yfje));
        }
    };
    const auto [oursMs, plainMs] = bench::inTurn(Runs, [] {}, oursOpen, [&] { pivot.clear(); }, plainPivot);
    sqlite3_finalize(read);
    if (lines != Rooms) {
        std::fprintf(stderr, "crosstab: %d lines\n", lines);
        return 1;
    }
    // Our lines once more, untimed, for the comparison below.
    bench::RowLines oursRows;
    {
        ui::Window *w = ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(parm));
        auto *dw = w ? w->findChild<ui::DwControl *>(QStringLiteral("dw_1")) : nullptr;
        if (!dw)
            return 1;
        std::vector<std::pair<QString, int>> amounts{{QStringLiteral("fdn_sqje"), 2}};
        for (int i = 0; i < Items; ++i) {
            const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i);
            amounts.push_back({QStringLiteral("fdn_ysje") + suffix, 2});
            amounts.push_back({QStringLiteral("fdn_yfje") + suffix, 2});
        }
        oursRows = bench::oursLines(*dw->dataStore(),
                                    {QStringLiteral("fds_xmmc"), QStringLiteral("fds_dlmc"), QStringLiteral("fds_fjh"), QStringLiteral("fds_khmc"),
                                     QStringLiteral("fds_zjm")},
                                    amounts);
        w->forceClose();
    }

    bench::RowLines plainLines;
    for (const Line &l : pivot) {
        QStringList out;
        for (int k = 0; k < 5; ++k)
            out << l.key[k].trimmed();
        out << bench::atScale(l.key[5].toLatin1(), 2);
        for (const Decimal &v : l.values)
            out << v.toString(2);
        plainLines.push_back(out.join(u'|'));
    }
    if (itemNames.size() != Items) {
        std::fprintf(stderr, "plain: %d fee items\n", int(itemNames.size()));
        return 1;
    }
    bench::sameRows("crosstab_open", oursRows, plainLines, true);
    bench::report("crosstab_open", "ours", oursMs, plainMs);
    t.disconnect();
    return 0;
}
