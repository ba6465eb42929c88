// The room tree against plain prepared reads of the rows it shows, on SQLite. A site of 200
// projects granted to the operator, 1,000 buildings and 100,000 rooms: "tree_open" builds the tree
// (root and projects, on a new tree) against one sqlite3 read of those projects with their
// has-children marks; "tree_expand" opens a building of 2,000 rooms against one sqlite3 read of
// those rooms in the same order, read by hand from the room table (the tree reads our room view).
// The plain side's connection is a bare sqlite3 one, without the program's SQL functions. Each
// round times ours, then the plain side; the best of five rounds of each counts. After the rounds
// the rows are compared: the projects (code and name) and the building's rooms (code and number)
// in the tree's order against the plain reads'; a difference stops the bench non-zero.
// Prints "ms <name> <v>" for each side and "ratio <name> <ours / plain>". Goal: <= 3 each.

#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "reclib/pickers/uo_tree_jz.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace vq;

namespace {

const int Projects = bench::sized(200, 3);
const int BuildingsPerProject = bench::sized(5, 2);
const int RoomsPerBuilding = bench::sized(98, 10);   // and one building of BigBuilding rooms: 100,000 rooms in all
const int BigBuilding = bench::sized(2000, 100);
const int Runs = bench::sized(5, 1);

const char *const Operator = "00000001";
// A building's rooms by hand over the room table, in unit, floor and house order (each number
// trimmed and padded with zeros, as the room view's sort keys are).
const char *const RoomSql =
    "select fds_fjh, fds_fcbm from tb_zl_fczlb where fds_dlbm = ? and fds_wylx = ? and fdb_scbs = 0 "
    "order by substr('000000' || trim(coalesce(fds_dyhm, '')), -6), substr('0000000000' || trim(coalesce(fds_fclc, '')), -10), "
    "substr('0000000000' || trim(coalesce(fds_fchm, '')), -10)";
// The rows the tree shows: the granted projects with their names and whether they hold anything.
const char *const ProjectSql =
    "select p.fds_xmbm, p.fds_xmmc, exists (select 1 from tb_zl_xmb c where c.fds_sssj = p.fds_xmbm and c.fdb_scbs = 0) "
    "or exists (select 1 from tb_zl_dlb d where d.fds_xmbm = p.fds_xmbm and d.fdb_scbs = 0) from tb_zl_xmb p "
    "where p.fdb_scbs = 0 and p.fds_sssj = '' and p.fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) "
    "order by p.fds_xmdm, p.fds_xmbm";

void fail(const char *what, sqlite3 *db)
{
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

QString code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

using bench::exec;

void bind(sqlite3_stmt *s, int i, const QString &v)
{
    const QByteArray u = v.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void step(sqlite3 *db, sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        fail("insert", db);
    sqlite3_reset(s);
}

// The site, written plainly in one transaction.
void fill(const QString &file)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        fail("open", db);
    SqliteBackend::registerFunctions(db);
    exec(db, "begin");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0), ('001002', '商铺', 0)");
    sqlite3_stmt *project = nullptr, *grant = nullptr, *building = nullptr, *room = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) "
                           "values (?, ?, ?, '', 0, '001')", -1, &project, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm, fds_bm, fds_ywdbm) values (?, ?, ?, '001')", -1,
                       &grant, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) "
                           "values (?, ?, ?, ?, 0, '001')", -1, &building, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, "
                           "fds_wylx, fdb_scbs) values (?, ?, ?, ?, ?, ?, ?, ?, 0)", -1, &room, nullptr);
    if (!project || !grant || !building || !room)
        fail("prepare", db);
    const auto addRoom = [&](const QString &b, const QString &p, int n, const char *type) {
        const int unit = n / 400 + 1, floor = n % 400 / 10 + 1, number = n % 10 + 1;
        bind(room, 1, b + code(n, 3).right(3));
        bind(room, 2, QStringLiteral("%1-%2-%3").arg(unit).arg(floor).arg(number));
        bind(room, 3, p);
        bind(room, 4, b);
        bind(room, 5, QString::number(unit));
        bind(room, 6, QString::number(floor));
        bind(room, 7, QString::number(number));
        bind(room, 8, QString::fromLatin1(type));
        step(db, room);
    };
    for (int i = 1; i <= Projects; ++i) {
        const QString p = code(i, 6);
        bind(project, 1, p);
        bind(project, 2, code(i, 4));
        bind(project, 3, QStringLiteral("项目%1").arg(i));
        step(db, project);
        bind(grant, 1, QString::fromLatin1(Operator));
        bind(grant, 2, p);
        bind(grant, 3, QString::fromLatin1(Operator) + p);
        step(db, grant);
        for (int j = 1; j <= BuildingsPerProject; ++j) {
            const QString b = p + code(j, 3);
            bind(building, 1, b);
            bind(building, 2, p);
            bind(building, 3, code(j, 3));
            bind(building, 4, QStringLiteral("%1号楼").arg(j));
            step(db, building);
            for (int r = 0; r < RoomsPerBuilding; ++r)
                addRoom(b, p, r, "001001");
        }
    }
    // The big building: project 1's building 999 (its 2,000 room codes past the usual three digits),
    // the rooms of the higher units first by code.
    const QString big = code(1, 6) + QStringLiteral("999");
    bind(building, 1, big);
    bind(building, 2, code(1, 6));
    bind(building, 3, QStringLiteral("999"));
    bind(building, 4, QStringLiteral("大楼"));
    step(db, building);
    sqlite3_stmt *bigRoom = room;
    for (int r = 0; r < BigBuilding; ++r) {
        const int unit = (BigBuilding - 1 - r) / 200 + 1, floor = r % 200 / 10 + 1, number = r % 10 + 1;
        bind(bigRoom, 1, big.left(6) + QStringLiteral("9") + code(r, 5));
        bind(bigRoom, 2, QStringLiteral("%1-%2-%3").arg(unit).arg(floor).arg(number));
        bind(bigRoom, 3, code(1, 6));
        bind(bigRoom, 4, big);
        bind(bigRoom, 5, QString::number(unit));
        bind(bigRoom, 6, QString::number(floor));
        bind(bigRoom, 7, QString::number(number));
        bind(bigRoom, 8, QStringLiteral("001002"));
        step(db, bigRoom);
    }
    for (sqlite3_stmt *s : {project, grant, building, room})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
    sqlite3_close(db);
}

using Rows = std::vector<std::pair<QString, QString>>;

// The plain side: one prepared read of the rows, kept in `rows` as the texts they show.
double plainRead(sqlite3 *db, const char *sql, const QStringList &args, size_t expect, Rows &rows)
{
    rows.clear();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        fail(sql, db);
    for (int i = 0; i < args.size(); ++i)
        bind(s, i + 1, args[i]);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        rows.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).trimmed(),
                          QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))).trimmed());
    if (rc != SQLITE_DONE)
        fail(sql, db);
    sqlite3_finalize(s);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (rows.size() != expect) {
        std::fprintf(stderr, "plain read: %zu rows, %zu expected\n", rows.size(), expect);
        std::exit(1);
    }
    return ms;
}

// The children of `parent` as "<code>|<label>", the code being the data after its kind's prefix.
bench::RowLines childLines(const uo_tree_jz &tv, long parent)
{
    bench::RowLines out;
    for (long h = tv.findItem(ui::TreeNavigation::ChildTreeItem, parent); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
        ui::TreeViewItem item;
        tv.getItem(h, item);
        const QString data = item.data.toString();
        out.push_back(data.mid(data.indexOf(u'-') + 1).trimmed() + u'|' + item.label.trimmed());
    }
    return out;
}

long childWith(const uo_tree_jz &tv, long parent, const QString &data)
{
    return bench::treeChild(tv, parent, [&](const ui::TreeViewItem &item) { return item.data.toString() == data; });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tree.db"));
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, file))
        return 1;
    t.disconnect();
    fill(file);
    if (t.connect() != 0) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(t.SQLErrText));
        return 1;
    }
    gs_czybm = QString::fromLatin1(Operator);
    gs_ywdmc = QStringLiteral("总部");
    QStringList granted;
    for (int i = 1; i <= Projects; ++i)
        granted << QLatin1Char('\'') + code(i, 6) + QLatin1Char('\'');
    gs_sqxm = QStringLiteral(" in (") + granted.join(QLatin1Char(',')) + QLatin1Char(')');

    sqlite3 *plain = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &plain) != SQLITE_OK)
        fail("open", plain);
    // The schema read in once, untimed, as the program's connection has it read by now.
    exec(plain, "select count(*) from sqlite_master");
    double open = 1e30, openPlain = 1e30, expand = 1e30, expandPlain = 1e30;
    Rows projectRows, roomRows;
    bench::RowLines oursProjects, oursRooms;
    const QString big = code(1, 6) + QStringLiteral("999");
    for (int run = 0; run < Runs; ++run) {
        // Opening: the build of a new tree (its constructor's queued build is not waited for).
        uo_tree_jz tv(nullptr, QStringLiteral("tv_1"));
        QElapsedTimer timer;
        timer.start();
        tv.ue_post_constructor();
        open = std::min(open, double(timer.nsecsElapsed()) / 1e6);
        const long root = tv.findItem(ui::TreeNavigation::RootTreeItem);
        if (tv.childCount(root) != Projects) {
            std::fprintf(stderr, "tree: %d projects\n", tv.childCount(root));
            return 1;
        }
        oursProjects = childLines(tv, root);
        openPlain = std::min(openPlain, plainRead(plain, ProjectSql, {gs_czybm}, Projects, projectRows));

        const long project = childWith(tv, root, QStringLiteral("项目-") + code(1, 6));
        tv.trigger(QStringLiteral("clicked"), {qlonglong(project)});
        const long shops = childWith(tv, project, QStringLiteral("物业-001002"));
        tv.trigger(QStringLiteral("clicked"), {qlonglong(shops)});
        const long building = childWith(tv, shops, QStringLiteral("大楼-") + big);
        timer.restart();
        tv.trigger(QStringLiteral("clicked"), {qlonglong(building)});
        expand = std::min(expand, double(timer.nsecsElapsed()) / 1e6);
        if (tv.childCount(building) != BigBuilding) {
            std::fprintf(stderr, "building: %d rooms\n", tv.childCount(building));
            return 1;
        }
        oursRooms = childLines(tv, building);
        expandPlain = std::min(expandPlain, plainRead(plain, RoomSql, {big, QStringLiteral("001002")}, BigBuilding, roomRows));
    }
    sqlite3_close(plain);
    const auto lines = [](const Rows &rows, bool codeFirst) {
        bench::RowLines out;
        for (const auto &[a, b] : rows)
            out.push_back(codeFirst ? a + u'|' + b : b + u'|' + a);
        return out;
    };
    bench::sameRows("tree_open", oursProjects, lines(projectRows, true), true);
    bench::sameRows("tree_expand", oursRooms, lines(roomRows, false), true);

    std::printf("ms tree_open %.3f\nms tree_open_plain %.3f\nratio tree_open %.2f\n", open, openPlain, open / openPlain);
    std::printf("ms tree_expand %.3f\nms tree_expand_plain %.3f\nratio tree_expand %.2f\n", expand, expandPlain,
                expand / expandPlain);
    return 0;
}
