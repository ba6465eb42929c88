// The equipment register at size, on SQLite:
// - equipment_delete: deleting one piece of equipment with 500 records among 2,000 pieces and
//   1,000,000 record rows in its twelve tables, from the Yes of the question to the rebuilt tree,
//   against the thirteen plain prepared deletes in one transaction and, as the window reads them
//   again for its tree, the site's pieces of each of the three categories read back by one prepared
//   select into plain rows. The rebuild of the tree (1,000 pieces of the site) is printed apart as
//   ms equipment_delete_tree_rebuild.
// Each round puts the piece and its 500 rows back untimed before each side's delete. After each
// delete the piece and its rows must be gone and every other piece and row left (the pieces and
// the rows of each table counted the same after both sides), and the plain side's rows must be the
// window's tree (each category's codes and names in order); else the bench stops non-zero.
// Prints "ms <name>_<side> <v>" and "ratio equipment_delete <ours / plain>"; the best of rounds that
// alternate the sides counts. Goal: <= 2.
#include "bench_support.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_dw_ins.h"
#include "runtime/db/Transaction.h"
#include "tasklib/equipment/w_gz_sbwh.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Pieces = bench::sized(2000, 600);   // the measured piece is the 500th
const int RecordRows = bench::sized(1000000, 2000);
const int Measured = bench::sized(500, 50);
const int Rounds = bench::sized(5, 1);   // each: one delete of ours, then one of the plain side

// The twelve tables that hang on a piece of equipment, each with its key column.
const char *const kTables[][2] = {{"tb_sb_sbjscsb", "fds_csbm"}, {"tb_sb_sbfjb", "fds_fjbm"},    {"tb_sb_sbtzb", "fds_tzbm"},
                                  {"tb_sb_sbbyjhb", "fds_bybm"}, {"tb_sb_sbbyjlb", "fds_jlbm"},  {"tb_sb_sbbyjcb", "fds_jcbm"},
                                  {"tb_sb_sbyxsjb", "fds_jlbm"}, {"tb_sb_sbyxcsb", "fds_jlbm"},  {"tb_sb_sbgzsjb", "fds_jlbm"},
                                  {"tb_sb_sbwxb", "fds_wxbm"},   {"tb_sb_sbxcjlb", "fds_xcbm"},  {"tb_sb_sbzdb", "fds_zdbm"}};
constexpr int TableCount = 12;
// The tree's categories, each piece in one of them.
const char *const kCategories[] = {"项目", "大楼", "套户"};

// Codes beyond 999 do not fit three digits: the bench's pieces take the points 001 to 002.
QByteArray pieceCode(int i)
{
    return QByteArray::number(1 + i / 1000).rightJustified(3, '0') + QByteArray::number(i % 1000).rightJustified(3, '0');
}

const QByteArray kMeasured = "001500";

// `rows` rows spread over the twelve tables for the piece `code`, keys from `first` on.
void addRows(sqlite3 *db, int first, int rows, const std::function<QByteArray(int)> &codeOf)
{
    sqlite3_stmt *s[TableCount] = {};
    for (int t = 0; t < TableCount; ++t)
        sqlite3_prepare_v2(db, QStringLiteral("insert into %1 (%2, fds_sbbm, fds_ywdbm) values (?, ?, '001')")
                                   .arg(QString::fromLatin1(kTables[t][0]), QString::fromLatin1(kTables[t][1]))
                                   .toUtf8()
                                   .constData(),
                           -1, &s[t], nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_stmt *st = s[i % TableCount];
        bindText(st, 1, QByteArray::number(first + i).rightJustified(8, '0'));
        bindText(st, 2, codeOf(i));
        step(db, st);
    }
    for (sqlite3_stmt *st : s)
        sqlite3_finalize(st);
}

void addMeasured(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm) "
             "values ('001500', 'ZM', 'M-1', '测量的设备', '大楼', '001')");
    addRows(db, 90000000, Measured, [](int) { return kMeasured; });
    exec(db, "commit");
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *e = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_sb_sbdab (fds_sbbm, fds_zcbm, fds_sbbh, fds_sbmc, fds_gslb, fds_ywdbm) values (?, ?, ?, ?, ?, ?)",
                       -1, &e, nullptr);
    for (int i = 0; i < Pieces; ++i) {
        const QByteArray code = pieceCode(i);
        if (code == kMeasured)
            continue;
        bindText(e, 1, code);
        bindText(e, 2, code);
        bindText(e, 3, "N" + code);
        bindText(e, 4, QStringLiteral("设备%1").arg(i).toUtf8());
        bindText(e, 5, kCategories[i % 3]);
        bindText(e, 6, code.left(3));
        step(db, e);
    }
    sqlite3_finalize(e);
    addRows(db, 0, RecordRows - Measured, [](int i) {
        QByteArray c = pieceCode(i % Pieces);
        return c == kMeasured ? pieceCode(0) : c;
    });
    exec(db, "commit");
    addMeasured(db);
}

double msSince(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// Yes to the delete's question, the moment noted.
class Answers : public bench::StopOnMessage {
public:
    std::chrono::steady_clock::time_point yes;
    int messageBox(const QString &t, const QString &text, ui::Icon i, ui::Buttons b, int d) override
    {
        if (text.contains(QStringLiteral("确定要删除当前设备吗"))) {
            yes = std::chrono::steady_clock::now();
            return 1;
        }
        return bench::StopOnMessage::messageBox(t, text, i, b, d);
    }
};

// What is left after a delete: the pieces, then each table's rows, then the measured piece's rows.
QString leftAfter(Transaction &t)
{
    QStringList out{t.selectValue(QStringLiteral("select count(*) from tb_sb_sbdab")).toString()};
    for (const auto &table : kTables)
        out << t.selectValue(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table[0]))).toString();
    out << t.selectValue(QStringLiteral("select count(*) from tb_sb_sbdab where fds_sbbm = ?"), {QString::fromLatin1(kMeasured)}).toString();
    return out.join(u' ');
}

// A category's pieces, code and name, in the order shown.
using TreePieces = std::vector<std::pair<QString, QString>>;

// The tree's pieces under each category.
std::map<QString, TreePieces> treeOf(const ui::TreeView &tv)
{
    std::map<QString, TreePieces> out;
    const long root = tv.findItem(ui::TreeNavigation::RootTreeItem);
    for (long c = tv.findItem(ui::TreeNavigation::ChildTreeItem, root); c > 0; c = tv.findItem(ui::TreeNavigation::NextTreeItem, c)) {
        ui::TreeViewItem category;
        tv.getItem(c, category);
        TreePieces &pieces = out[category.label];
        for (long h = tv.findItem(ui::TreeNavigation::ChildTreeItem, c); h > 0; h = tv.findItem(ui::TreeNavigation::NextTreeItem, h)) {
            ui::TreeViewItem piece;
            tv.getItem(h, piece);
            pieces.emplace_back(piece.data.toString(), piece.label);
        }
    }
    return out;
}

long long rowsOf(Transaction &t, const QByteArray &code)
{
    long long n = 0;
    for (const auto &table : kTables)
        n += t.selectValue(QStringLiteral("select count(*) from %1 where fds_sbbm = ?").arg(QString::fromLatin1(table[0])),
                           {QString::fromLatin1(code)})
                 .toLongLong();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("equipment.db"))))
        return 1;
    gs_czybm = SuperUserCode;
    gs_ywdbm = QStringLiteral("001");
    gs_ts = QStringLiteral("提示信息");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "analyze");
    auto *w = dynamic_cast<w_gz_sbwh *>(ui::openWindow(QStringLiteral("w_gz_sbwh")));
    if (!w)
        return 1;
    w->resize(1400, 900);
    w->show();
    app.processEvents();

    // The plain side's deletes, prepared as they run, in one transaction; then its tree's rows.
    std::map<QString, TreePieces> plainTree;
    auto plainDelete = [&] {
        exec(db, "begin");
        sqlite3_stmt *d = nullptr;
        sqlite3_prepare_v2(db, "delete from tb_sb_sbdab where fds_sbbm = ?", -1, &d, nullptr);
        bindText(d, 1, kMeasured);
        sqlite3_step(d);
        sqlite3_finalize(d);
        for (const auto &table : kTables) {
            sqlite3_prepare_v2(db, QStringLiteral("delete from %1 where fds_sbbm = ?").arg(QString::fromLatin1(table[0])).toUtf8().constData(),
                               -1, &d, nullptr);
            bindText(d, 1, kMeasured);
            sqlite3_step(d);
            sqlite3_finalize(d);
        }
        exec(db, "commit");
        // The site's pieces again, each category's by number, as the tree shows them.
        plainTree.clear();
        sqlite3_stmt *q = bench::prepare(db, "select fds_sbbm, fds_sbmc from tb_sb_sbdab where fds_ywdbm = ? and fds_gslb = ? order by fds_sbbh");
        for (const char *category : kCategories) {
            bindText(q, 1, "001");
            bindText(q, 2, category);
            TreePieces &pieces = plainTree[QString::fromUtf8(category)];
            while (sqlite3_step(q) == SQLITE_ROW)
                pieces.emplace_back(bench::text(q, 0), bench::text(q, 1));
            sqlite3_reset(q);
        }
        sqlite3_finalize(q);
    };
    // Rounds alternate the sides, so both meet the disk at the same pace (it changes from minute to
    // minute); the best of each counts.
    double ours = 1e300;
    double plain = 1e300;
    for (int run = 0; run < Rounds; ++run) {
        if (run > 0) {
            addMeasured(db);
            w->tv_1->trigger(QStringLiteral("ue_refresh"));
        }
        const long category = bench::treeChild(*w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem),
                                               [](const ui::TreeViewItem &i) { return i.label == QStringLiteral("大楼"); });
        const long item = bench::treeChild(*w->tv_1, category, [](const ui::TreeViewItem &i) {
            return i.data.toString() == QLatin1String("001500");
        });
        w->tv_1->selectItem(item);
        app.processEvents();
        if (w->is_sbbm != QLatin1String("001500") || rowsOf(t, kMeasured) != Measured) {
            std::fprintf(stderr, "the measured piece is not chosen\n");
            return 1;
        }
        w->trigger(QStringLiteral("ue_action_del"));
        ours = std::min(ours, msSince(answers.yes));
        if (!w->is_sbbm.isEmpty() || rowsOf(t, kMeasured) != 0 ||
            t.selectValue(QStringLiteral("select count(*) from tb_sb_sbdab")).toInt() != Pieces - 1) {
            std::fprintf(stderr, "not deleted\n");
            return 1;
        }
        const QString oursLeft = leftAfter(t);
        const std::map<QString, TreePieces> oursTree = treeOf(*w->tv_1);
        plain = std::min(plain, bench::best(1, [&] { addMeasured(db); }, plainDelete));
        const QString plainLeft = leftAfter(t);
        if (plainLeft != oursLeft || rowsOf(t, kMeasured) != 0) {
            std::fprintf(stderr, "equipment_delete: ours left %s, plain %s\n", qPrintable(oursLeft), qPrintable(plainLeft));
            return 1;
        }
        qsizetype shown = 0;
        for (const auto &[category, pieces] : oursTree)
            shown += qsizetype(pieces.size());
        const qsizetype site = t.selectValue(QStringLiteral("select count(*) from tb_sb_sbdab where fds_ywdbm = '001'")).toLongLong();
        if (oursTree != plainTree || shown != site || oursTree.size() != 3) {
            std::fprintf(stderr, "equipment_delete: the tree's pieces differ from the plain side's rows or the site's\n");
            return 1;
        }
    }
    std::printf("same equipment_delete %d pieces\n", Pieces - 1);
    bench::report("equipment_delete", "window", ours, plain);
    // What of the window's side is the tree's rebuild after the delete, which the plain side has none of.
    const double tree = bench::best(3, [] {}, [&] { w->tv_1->trigger(QStringLiteral("ue_refresh")); });
    std::printf("ms equipment_delete_tree_rebuild %.2f\n", tree);
    return 0;
}
