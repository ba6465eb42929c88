// The receivables cross-tab at size. crosstab_open: d_rept_yskylb over 20,000 rooms of two
// projects, 4 fee items and 12 months (960,000 receivables, a receipt against every fifth room, a
// voided one against every fiftieth), from the report browser's open (as the statistics selector
// opens it, by name with its parameter record) to its first paint; crosstab_open_months with the
// selector's month range leaving out four months, crosstab_open_scope with a project and a
// shorter range. The layout reads the owing and room views, so the plain side reads the base
// tables by hand: one prepared statement groups the receivables by room, account and fee item,
// each group's amounts over the receivables the condition takes and its outstanding over all of
// them (paid as the owing rules have it: receipt lines of receipts not voided, reductions and
// transfers, prepaid months, a deposit refunded in full); a plain loop joins the room, account and
// item names read by three more to the groups, sums each room and account's outstanding, sorts
// the lines and pivots them. Both sides' lines are compared (order, row columns, every amount to
// the fen); a difference stops the bench non-zero. Prints "ms <line>_<side> <v>" and
// "ratio <line> <ours / plain>"; the best of a few rounds that alternate the sides counts. Goal: <= 2.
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

#include <algorithm>
#include <array>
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

// The first half of the buildings in the east project, the rest in the west.
QByteArray project(int building)
{
    return building < Rooms / 200 ? "001001" : "001002";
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
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0), ('001002', '02', '西区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0)");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fds_dldh, fdb_scbs) values (?, ?, ?, ?, 0)");
    for (int d = 0; d < Rooms / 100; ++d) {
        bindText(b, 1, QStringLiteral("001001%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, project(d));
        bindText(b, 3, QStringLiteral("%1栋").arg(d + 1).toUtf8());
        bindText(b, 4, QStringLiteral("%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                                  "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, ?, ?, ?, ?, ?, 'L1', 90.5, 80.25, 0)");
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
        bindText(r, 3, project(building));
        bindText(r, 4, QStringLiteral("001001%1").arg(building + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 5, QByteArray::number(unit));
        bindText(r, 6, QByteArray::number(floor));
        bindText(r, 7, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')).toUtf8());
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

// The plain side's groups: room, account, fee item, the count of receivables within the month
// range ?1-?2, their receivable and paid sums, and the outstanding of all the group's receivables;
// a project in ?3 takes only its rooms (with all of their receivables).
const QByteArray kPlainGroups = QByteArray(bench::kOwingByHand) +
    " select r.fds_fcbm, r.fds_zhbm, r.fds_ejfybm, sum(case when r.fds_yf >= ?1 and r.fds_yf <= ?2 then 1 else 0 end),"
    "        sum(case when r.fds_yf >= ?1 and r.fds_yf <= ?2 then r.fdn_ysje end),"
    "        sum(case when r.fds_yf >= ?1 and r.fds_yf <= ?2 then round(r.paid, 2) end),"
    "        sum(round(coalesce(r.fdn_ysje, 0) - r.paid, 2))"
    " from owing r"
    " where ?3 is null or r.fds_fcbm in (select fds_fcbm from tb_zl_fczlb where fds_xmbm = ?3)"
    " group by r.fds_fcbm, r.fds_zhbm, r.fds_ejfybm";
const char kPlainRooms[] = "select f.fds_fcbm, x.fds_xmmc, d.fds_dlmc, f.fds_fjh, f.fds_xmbm, d.fds_dldh, f.fds_dyhm, f.fds_fclc, f.fds_fchm"
                           " from tb_zl_fczlb f left join tb_zl_xmb x on x.fds_xmbm = f.fds_xmbm"
                           " left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm";
const char kPlainAccounts[] = "select a.fds_zhbm, k.fds_khmc, k.fds_zjm from tb_zl_khzhb a join tb_zl_khdab k on k.fds_khbm = a.fds_khbm";
const char kPlainItems[] = "select fds_ejfybm, fds_ejfymc from tb_zl_ejfyb";

// A unit, floor or house number as the room lists sort it: trimmed, zero-padded on the left, its
// last `width` bytes.
QByteArray padded(const QByteArray &v, int width)
{
    const QByteArray p = QByteArray(width, '0') + v.trimmed();
    return p.right(width);
}

QByteArray bytes(sqlite3_stmt *s, int i)
{
    return bench::columnBytes(s, i);
}

// One line of the plain report: a room and account, its texts, its sort key, its outstanding and
// the sums of each fee item's groups within the condition.
struct Line {
    const QByteArray *room = nullptr;    // project name, building name, room number (3 texts), then the sort key
    const QByteArray *account = nullptr; // customer name, mnemonic
    Decimal outstanding;
    bool shown = false;
    std::map<QByteArray, std::pair<Decimal, Decimal>> items; // by the item's name
};

} // namespace

// One room's texts and sort key, one account's names, held by code for the plain loop.
struct Names {
    QHash<QByteArray, std::array<QByteArray, 4>> rooms;    // project, building, room number, sort key
    QHash<QByteArray, std::array<QByteArray, 2>> accounts; // customer, mnemonic
    QHash<QByteArray, QByteArray> items;
};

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

    sqlite3_stmt *groups = prepare(db, kPlainGroups);
    sqlite3_stmt *roomRead = prepare(db, kPlainRooms);
    sqlite3_stmt *accountRead = prepare(db, kPlainAccounts);
    sqlite3_stmt *itemRead = prepare(db, kPlainItems);

    // Each line as the selector opens it: its condition with values, and the same for the plain side.
    const struct {
        const char *name;
        QString condition;
        QVariantList values;
        const char *from, *to, *project;
        int lines;
    } cases[] = {
        {"crosstab_open", QString(), {}, "000000", "999999", nullptr, Rooms},
        {"crosstab_open_months", QStringLiteral("v_cw_qkmxb.fds_yf >= ? and v_cw_qkmxb.fds_yf <= ?"),
         {QStringLiteral("202603"), QStringLiteral("202610")}, "202603", "202610", nullptr, Rooms},
        {"crosstab_open_scope", QStringLiteral("v_tb_zl_fczlb.fds_xmbm = ? and v_cw_qkmxb.fds_yf >= ? and v_cw_qkmxb.fds_yf <= ?"),
         {QStringLiteral("001002"), QStringLiteral("202605"), QStringLiteral("202606")}, "202605", "202606", "001002", Rooms - Rooms / 200 * 100},
    };
    for (const auto &c : cases) {
        gstru_cs parm;
        const QStringList s{"T", "T", "d_rept_yskylb", c.condition, "应收款一览表", "000082", ""};
        for (int i = 0; i < s.size(); ++i)
            parm.s[i + 1] = s[i];
        parm.values = c.values;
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

        // The plain side: the names by code, the groups within the condition, joined and summed in
        // a loop, the lines sorted as the room lists sort (project, building, unit, floor, house
        // number, customer) and each fee item's two sums beside.
        Names names;
        std::vector<Line> plain;
        QStringList itemNames;
        const auto plainPivot = [&] {
            while (sqlite3_step(roomRead) == SQLITE_ROW)
                names.rooms.insert(bytes(roomRead, 0),
                                   {bytes(roomRead, 1), bytes(roomRead, 2), bytes(roomRead, 3),
                                    bytes(roomRead, 4) + '\x1f' + bytes(roomRead, 5) + '\x1f' + padded(bytes(roomRead, 6), 6) + '\x1f'
                                        + padded(bytes(roomRead, 7), 10) + '\x1f' + padded(bytes(roomRead, 8), 10)});
            sqlite3_reset(roomRead);
            while (sqlite3_step(accountRead) == SQLITE_ROW)
                names.accounts.insert(bytes(accountRead, 0), {bytes(accountRead, 1), bytes(accountRead, 2)});
            sqlite3_reset(accountRead);
            while (sqlite3_step(itemRead) == SQLITE_ROW)
                names.items.insert(bytes(itemRead, 0), bytes(itemRead, 1));
            sqlite3_reset(itemRead);

            sqlite3_bind_text(groups, 1, c.from, -1, SQLITE_STATIC);
            sqlite3_bind_text(groups, 2, c.to, -1, SQLITE_STATIC);
            if (c.project)
                sqlite3_bind_text(groups, 3, c.project, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(groups, 3);
            QHash<QByteArray, size_t> lineOf;
            std::map<QByteArray, int> items;
            while (sqlite3_step(groups) == SQLITE_ROW) {
                const QByteArray room = bytes(groups, 0), account = bytes(groups, 1);
                const auto r = names.rooms.constFind(room);
                const auto a = names.accounts.constFind(account);
                const auto i = names.items.constFind(bytes(groups, 2));
                if (r == names.rooms.cend() || a == names.accounts.cend() || i == names.items.cend())
                    continue;
                const QByteArray key = room + '\x1f' + account;
                auto at = lineOf.constFind(key);
                if (at == lineOf.cend()) {
                    at = lineOf.insert(key, plain.size());
                    plain.push_back({r->data(), a->data(), Decimal(0), false, {}});
                }
                Line &l = plain[*at];
                l.outstanding += Decimal::fromString(QString::fromLatin1(bytes(groups, 6)));
                if (sqlite3_column_int(groups, 3) == 0)
                    continue;
                l.shown = true;
                items.emplace(*i, 0);
                auto &[ysje, yfje] = l.items[*i];
                ysje += Decimal::fromString(QString::fromLatin1(bytes(groups, 4)));
                yfje += Decimal::fromString(QString::fromLatin1(bytes(groups, 5)));
            }
            sqlite3_reset(groups);
            std::erase_if(plain, [](const Line &l) { return !l.shown; });
            std::stable_sort(plain.begin(), plain.end(), [](const Line &x, const Line &y) {
                const int k = x.room[3].compare(y.room[3]);
                return k != 0 ? k < 0 : x.account[0] < y.account[0];
            });
            itemNames.clear();
            for (const auto &item : items)
                itemNames << QString::fromUtf8(item.first);
        };
        const auto [oursMs, plainMs] = bench::inTurn(
            Runs, [] {}, oursOpen,
            [&] {
                plain.clear();
                names = Names();
            },
            plainPivot);
        if (lines != c.lines) {
            std::fprintf(stderr, "%s: %d lines\n", c.name, lines);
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
                                        {QStringLiteral("fds_xmmc"), QStringLiteral("fds_dlmc"), QStringLiteral("fds_fjh"),
                                         QStringLiteral("fds_khmc"), QStringLiteral("fds_zjm")},
                                        amounts);
            w->forceClose();
        }
        if (itemNames.size() != Items) {
            std::fprintf(stderr, "%s plain: %d fee items\n", c.name, int(itemNames.size()));
            return 1;
        }
        bench::RowLines plainLines;
        for (const Line &l : plain) {
            QStringList out;
            for (int k = 0; k < 3; ++k)
                out << QString::fromUtf8(l.room[k]).trimmed();
            for (int k = 0; k < 2; ++k)
                out << QString::fromUtf8(l.account[k]).trimmed();
            out << l.outstanding.toString(2);
            for (const QString &item : itemNames) {
                const auto v = l.items.find(item.toUtf8());
                out << (v == l.items.end() ? Decimal(0) : v->second.first).toString(2)
                    << (v == l.items.end() ? Decimal(0) : v->second.second).toString(2);
            }
            plainLines.push_back(out.join(u'|'));
        }
        bench::sameRows(c.name, oursRows, plainLines, true);
        bench::report(c.name, "ours", oursMs, plainMs);
    }
    for (sqlite3_stmt *x : {groups, roomRead, accountRead, itemRead})
        sqlite3_finalize(x);
    t.disconnect();
    return 0;
}
