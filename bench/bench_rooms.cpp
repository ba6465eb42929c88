// The room register at size: one room retrieved into d_zl_fcwh by its code among 100,000 rooms,
// and the room tree loading a building of 5,000 rooms from v_tb_zl_fczlb in unit, floor and house
// order, each against a plain side written by hand on a raw sqlite3 connection of its own that
// uses none of our code (no functions of ours registered on it): the room's row read from the
// room table by a statement prepared once for all the rooms (as our layer keeps its statements),
// its texts and numbers read as they come; the tree's building read from the room table by hand,
// sorted by the same padded numbers. Each looked-up room's number and areas (at their scale), and
// the tree's rooms in order, are compared with the plain side's; a difference stops the bench
// non-zero.
// Prints "ms <name> <v>" for each side and "ratio room_retrieve|room_expand <ours / plain>"; each
// line's rounds alternate the sides (ours, plain, ours, plain) and the best of each side's five
// rounds counts. Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace vq;

namespace {

const int Buildings = bench::sized(20, 2);
const int RoomsPerBuilding = bench::sized(5000, 200);
const int Lookups = bench::sized(2000, 50);
const int Runs = bench::sized(5, 1);

// The form's own SELECT with the condition the room tree adds.
const char *const roomSql =
    "select fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fchm, fds_fclc, fds_fcjg, fds_hxmc, fds_txmc, fds_wylx, "
    "fds_fjjg, fds_fjcx, fds_fjwz, fds_qslx, fds_ppss, fds_zxzk, fds_bz, fdb_scbs, fdd_srsj, fds_czybm, fds_ywdbm, "
    "fdn_jzmj, fdn_tnmj, fdn_gtmj, fdn_gtxs, fdn_symj, fds_qtys1, fds_qtys2, fds_qtys3 from tb_zl_fczlb where fds_fcbm = ?";
// A building's rooms of one type by hand over the room table, in unit, floor and house order
// (each number trimmed and padded with zeros, as the room view's sort keys are).
const char *const buildingSql =
    "select fds_fcbm, fds_fjh from tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? and fdb_scbs = 0 "
    "order by substr('000000' || trim(coalesce(fds_dyhm, '')), -6), substr('0000000000' || trim(coalesce(fds_fclc, '')), -10), "
    "substr('0000000000' || trim(coalesce(fds_fchm, '')), -10)";

using bench::exec;
using bench::text;

QString roomCode(int building, int serial)
{
    return QStringLiteral("001001%1%2").arg(building, 3, 10, QLatin1Char('0')).arg(serial, 3, 10, QLatin1Char('0'));
}

// Rooms of a building numbered in an order unlike their unit, floor and house order. Room codes
// have three digits of serial; past 999 the serial spills into more digits, as a test store may.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
    exec(db, "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)");
    sqlite3_stmt *b = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values (?, '001001', ?, ?, 0, '001')",
                       -1, &b, nullptr);
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                           "fds_fcjg, fds_hxmc, fdn_jzmj, fdn_tnmj, fdn_symj, fdb_scbs, fds_czybm, fds_ywdbm) "
                           "values (?, ?, '001001', ?, ?, ?, ?, '001001', '框架', '三室两厅', ?, ?, ?, 0, '00000000', '001')",
                       -1, &r, nullptr);
    for (int d = 1; d <= Buildings; ++d) {
        const QByteArray dl = QStringLiteral("001001%1").arg(d, 3, 10, QLatin1Char('0')).toUtf8();
        const QByteArray own = QByteArray::number(d);
        const QByteArray name = QStringLiteral("%1栋").arg(d).toUtf8();
        sqlite3_bind_text(b, 1, dl.constData(), int(dl.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 2, own.constData(), int(own.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(b, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(b);
        sqlite3_reset(b);
        for (int i = 0; i < RoomsPerBuilding; ++i) {
            const int k = int((i * 7919LL) % RoomsPerBuilding);
            const int unit = k % 10 + 1, floor = (k / 10) % 25 + 1, house = k / 250 + 1;
            const QByteArray code = roomCode(d, i + 1).toUtf8();
            const QByteArray number = QStringLiteral("%1-%2-%3%4").arg(own.constData()).arg(unit).arg(floor).arg(house, 2, 10, QLatin1Char('0')).toUtf8();
            const QByteArray u = QByteArray::number(unit), f = QByteArray::number(floor), h = QByteArray::number(house);
            sqlite3_bind_text(r, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 3, dl.constData(), int(dl.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 4, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 5, f.constData(), int(f.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 6, h.constData(), int(h.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(r, 7, 80 + (k % 70) + 0.125);
            sqlite3_bind_double(r, 8, 70 + (k % 60) + 0.5);
            sqlite3_bind_double(r, 9, 60 + (k % 50) + 0.25);
            sqlite3_step(r);
            sqlite3_reset(r);
        }
    }
    sqlite3_finalize(b);
    sqlite3_finalize(r);
    exec(db, "commit");
}

double best(const std::function<void()> &prepare, const std::function<void()> &work)
{
    return bench::best(Runs, prepare, work);
}

void report(const char *name, double ours, double plain, int decimals = 2)
{
    bench::report(name, "ours", ours, plain, decimals);
}

volatile long long g_sink = 0;

// The rooms looked up, spread over every building.
std::vector<QString> lookups()
{
    std::vector<QString> codes;
    for (int i = 0; i < Lookups; ++i)
        codes.push_back(roomCode(1 + (i * 7) % Buildings, 1 + (i * 389) % RoomsPerBuilding));
    return codes;
}

// A looked-up room as each side reads it: its number and its five areas.
struct Looked {
    QString number;
    Decimal areas[5];
};

// The plain read of one room: the statement prepared once, bound and stepped for each room, its
// texts read as QString and its numbers as double; the room's number and areas kept.
void plainRoom(sqlite3_stmt *s, const QString &code, std::vector<std::pair<QString, std::array<double, 5>>> &kept)
{
    const QByteArray c = code.toUtf8();
    sqlite3_bind_text(s, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
    long long sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::pair<QString, std::array<double, 5>> row;
        const int n = sqlite3_column_count(s);
        for (int i = 0; i < n; ++i) {
            if (i >= 22 && i <= 26) {
                row.second[size_t(i - 22)] = sqlite3_column_double(s, i);
            } else if (sqlite3_column_type(s, i) != SQLITE_NULL) {
                const QString v = text(s, i);
                sum += v.size();
                if (i == 1)
                    row.first = v;
            }
        }
        kept.push_back(std::move(row));
    }
    sqlite3_reset(s);
    g_sink = g_sink + sum;
}

// The plain read of a building's rooms in the tree's order: code and room number of each.
void plainBuilding(sqlite3 *db, std::vector<std::pair<QString, QString>> &rows)
{
    rows.clear();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, buildingSql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "001001001", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, "001001", -1, SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.emplace_back(text(s, 0).trimmed(), text(s, 1).trimmed());
    sqlite3_finalize(s);
}

long child(const uo_tree_jz &tv, long parent, const QString &label)
{
    return bench::treeChild(tv, parent, [&](const ui::TreeViewItem &item) { return item.label == label; });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rooms.db"));

    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, file))
        return 1;
    // The rooms are written through our connection, whose functions the schema's defaults call;
    // the plain side reads them on a raw connection of its own.
    sqlite3 *ownHandle = bench::sqliteHandle(t);
    if (!ownHandle)
        return 1;
    fill(ownHandle);
    exec(ownHandle, "analyze");
    sqlite3 *plain = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &plain) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(plain, 5000);
    gs_czybm = QStringLiteral("00000000");
    gs_ywdbm = QStringLiteral("001");
    gs_sqxm = QStringLiteral(" in ('001001')");

    const std::vector<QString> codes = lookups();
    dw::DataStore form;
    if (form.setDataObject(QStringLiteral("d_zl_fcwh")) != 1) {
        std::fprintf(stderr, "no d_zl_fcwh\n");
        return 1;
    }
    form.setTransObject(&t);
    std::vector<Looked> oursRooms;
    std::vector<std::pair<QString, std::array<double, 5>>> plainRooms;
    const QString areaColumns[] = {QStringLiteral("fdn_jzmj"), QStringLiteral("fdn_tnmj"), QStringLiteral("fdn_gtmj"), QStringLiteral("fdn_gtxs"),
                                   QStringLiteral("fdn_symj")};
    const int scales[] = {3, 3, 3, 6, 3};
    sqlite3_stmt *room = nullptr;
    sqlite3_prepare_v2(plain, roomSql, -1, &room, nullptr);
    const bench::InTurn retrieve = bench::inTurn(
        Runs, [&] { oursRooms.clear(); oursRooms.reserve(codes.size()); },
        [&] {
            for (const QString &code : codes) {
                f_setwhere(&form, QStringLiteral("fds_fcbm = ?"), {code});
                Looked l{form.getItemString(1, "fds_fjh"), {}};
                for (int a = 0; a < 5; ++a)
                    l.areas[a] = form.getItemNumber(1, areaColumns[a]);
                oursRooms.push_back(std::move(l));
            }
        },
        [&] { plainRooms.clear(); plainRooms.reserve(codes.size()); },
        [&] {
            for (const QString &code : codes)
                plainRoom(room, code, plainRooms);
        });
    // Each looked-up room's number and areas, in the order looked up.
    bench::RowLines oursLooked, plainLooked;
    for (const Looked &l : oursRooms) {
        QStringList out{l.number.trimmed()};
        for (int a = 0; a < 5; ++a)
            out << l.areas[a].round(scales[a]).toString(scales[a]);
        oursLooked.push_back(out.join(u'|'));
    }
    for (const auto &[number, values] : plainRooms) {
        QStringList out{number.trimmed()};
        for (int a = 0; a < 5; ++a)
            out << bench::atScale(values[size_t(a)], scales[a]);
        plainLooked.push_back(out.join(u'|'));
    }
    bench::sameRows("room_retrieve", oursLooked, plainLooked, true);
    sqlite3_finalize(room);
    // For comparison only: the plain read when it prepares its statement for each room.
    const double plainEach = best([&] { plainRooms.clear(); }, [&] {
        for (const QString &code : codes) {
            sqlite3_stmt *once = nullptr;
            sqlite3_prepare_v2(plain, roomSql, -1, &once, nullptr);
            plainRoom(once, code, plainRooms);
            sqlite3_finalize(once);
        }
    });
    std::printf("ms room_retrieve_plain_prepared_each %.4f\n", plainEach / Lookups);
    report("room_retrieve", retrieve.ours / Lookups, retrieve.plain / Lookups, 4);

    // The tree as the room window holds it: project, type, building; the building's rooms load on expanding.
    uo_tree_jz tree(nullptr, QStringLiteral("tv_1"));
    tree.resize(400, 600);
    tree.show();
    app.processEvents();  // the tree's own first build, queued by its constructor
    long building = 0;
    std::vector<std::pair<QString, QString>> rows;
    const bench::InTurn expand = bench::inTurn(
        Runs,
        [&] {
            tree.trigger(QStringLiteral("ue_post_constructor"));
            const long root = tree.findItem(ui::TreeNavigation::RootTreeItem);
            const long project = child(tree, root, QStringLiteral("花园"));
            tree.trigger(QStringLiteral("clicked"), {qlonglong(project)});
            const long type = child(tree, project, QStringLiteral("住宅"));
            tree.trigger(QStringLiteral("clicked"), {qlonglong(type)});
            building = child(tree, type, QStringLiteral("1栋"));
        },
        [&] {
            tree.trigger(QStringLiteral("clicked"), {qlonglong(building)});
            tree.expandItem(building);
            app.processEvents();
        },
        [] {}, [&] { plainBuilding(plain, rows); });
    if (tree.childCount(building) != RoomsPerBuilding) {
        std::fprintf(stderr, "the building shows %d rooms\n", tree.childCount(building));
        return 1;
    }
    if (int(rows.size()) != RoomsPerBuilding) {
        std::fprintf(stderr, "the plain read found %d rooms\n", int(rows.size()));
        return 1;
    }
    // The tree's rooms and the plain read's, room numbers in order.
    bench::RowLines shown, read;
    for (long h = tree.findItem(ui::TreeNavigation::ChildTreeItem, building); h > 0; h = tree.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tree.getItem(h, item);
        shown.push_back(item.label.trimmed());
    }
    for (const auto &row : rows)
        read.push_back(row.second);
    bench::sameRows("room_expand", shown, read, true);
    report("room_expand", expand.ours, expand.plain);
    sqlite3_close(plain);
    return 0;
}
