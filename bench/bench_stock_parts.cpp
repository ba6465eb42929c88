// The parts catalogue at size, on SQLite: 2,000 part categories (20 at the top level, 99 below
// each) holding 50,000 parts, 25 in each category.
// - subtree_parts: a top-level category chosen in the catalogue's tree (its children read with
//   their expand marks, the part list read for the subtree), against prepared statements reading
//   the same rows: the children, one count of live descendants per child, the chosen key and the
//   subtree's parts;
// - part_save: a new part saved from the part entry into the catalogue (checks, key, write,
//   commit, the saved row read into the list and the detail form with its aliases), against
//   the same checks (the duplicate count and the stock method) before the transaction and again
//   in it, the key, the insert and the commit, all prepared, and the same rows read back.
// Prints "ms <name>_<side> <v>" and "ratio subtree_parts|part_save <ours / plain>"; the best of
// five rounds of each side counts. Goal: <= 2 each. "--saves N" saves N parts on each side (for a
// profile). The subtree's rounds alternate the sides too, each round on a top-level category not
// chosen before, the same one on both sides: the children (name and expand mark) and the subtree's
// parts (key) of each round are compared, a difference stopping the bench non-zero.
// The saves' rounds alternate the sides (one of ours, then one plain), so both commits meet the disk
// at the same pace: back to back a commit's sync is about three times quicker. Before each save the
// events still pending are run, outside the span: the list's repaint that the previous save posted
// belongs to that save, not to the next one's modal loop; and the entry's own activation, still
// pending when the responder is called, runs before the part is typed, as it does for an operator.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/registers/uo_wlfj.h"
#include "stocklib/registers/w_zl_wlmllr.h"
#include "stocklib/registers/w_zl_wlmlwh.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

const int Tops = bench::sized(20, 2);
const int ChildrenEach = bench::sized(99, 5);
const int PartsEach = bench::sized(25, 5);
const int Runs = bench::sized(5, 1);

const char kPartColumns[] = "fds_wlbm, fds_wlbh, fds_wlmc, fds_zjm, fds_wlgg, fds_flbm, fds_rkdw, fds_ckdw, fdn_dwsl, fdn_kcsx, "
                            "fdn_kcxx, fdn_zbq, fds_cdbm, fds_cjbm, fds_wlpp, fdn_wddj, fdn_lsdj, fdn_pfdj, fdn_lldj, fdn_cbjg, "
                            "fdn_wltj, fds_cx, fds_bz, fdb_zzbs, fdb_tybs, fdb_scbs, fds_ywdbm";

QByteArray code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')).toUtf8();
}

// The bench stores more categories than two-digit keys hold: SQLite keeps the longer keys.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *c = nullptr, *p = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_pzflb (fds_flbm, fds_fldm, fds_zjm, fds_flmc, fdb_scbs, fds_fjbm, fds_ywdbm) "
                           "values (?, ?, 'FL', ?, 0, ?, '001')", -1, &c, nullptr);
    QByteArray insertPart = "insert into tb_zl_wlml (";
    insertPart += kPartColumns;
    insertPart += ") values (?, ?, ?, 'PJ', 'G1', ?, '个', '个', 1, 0, 0, 0, '', '', '', 1.5, 2.5, 0, 0, 0, 0, '', '', 0, 0, 0, '001')";
    sqlite3_prepare_v2(db, insertPart.constData(), -1, &p, nullptr);
    int key = 0, part = 0;
    auto category = [&](const QByteArray &fjbm) {
        const QByteArray k = code(++key, 4);
        bindText(c, 1, k);
        bindText(c, 2, "D" + k);
        bindText(c, 3, "品种" + k);
        bindText(c, 4, fjbm);
        bench::step(db, c);
        for (int i = 0; i < PartsEach; ++i) {
            const QByteArray w = code(++part, 8);
            bindText(p, 1, w);
            bindText(p, 2, "B" + w);
            bindText(p, 3, "配件" + w);
            bindText(p, 4, k);
            bench::step(db, p);
        }
    };
    for (int t = 1; t <= Tops; ++t) {
        const QByteArray top = code(t, 3);
        category(top);
        for (int ch = 1; ch <= ChildrenEach; ++ch)
            category(top + code(ch, 3));
    }
    sqlite3_finalize(c);
    sqlite3_finalize(p);
    exec(db, "commit");
    exec(db, "analyze");
}

// The entry's script: a new part typed and OK pressed, the save timed up to the list's row copy.
class Answers : public bench::StopOnMessage {
public:
    std::function<void(ui::Window *)> script;
    void responseWindowOpened(ui::Window *w) override
    {
        if (script)
            script(w);
        if (ui::isValid(w))
            w->close();
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--saves"));
    const int saves = at > 0 ? std::max(Runs, args.value(at + 1).toInt()) : Runs;
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("parts.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_czyxm = QStringLiteral("超级用户");
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    auto *w = new w_zl_wlmlwh;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    const int all = Tops * (1 + ChildrenEach) * PartsEach;
    if (w->dw_1->rowCount() != all) {
        std::fprintf(stderr, "the list holds %d parts\n", w->dw_1->rowCount());
        return 1;
    }
    uo_wlfj *tv = w->tv_1;
    const long root = tv->findItem(ui::TreeNavigation::RootTreeItem);
    const int subtree = (1 + ChildrenEach) * PartsEach;

    // ---- subtree_parts: each run a top-level category not chosen before.
    sqlite3_stmt *children = nullptr, *marks = nullptr, *key = nullptr, *parts = nullptr;
    sqlite3_prepare_v2(db, "select fds_flbm, fds_flmc, fds_fjbm from tb_zl_pzflb where fdb_scbs = 0 and length(fds_fjbm) = ? and "
                           "fds_fjbm >= ? and fds_fjbm <= ? and substr(fds_fjbm, 1, ?) = ? order by fds_fjbm", -1, &children, nullptr);
    sqlite3_prepare_v2(db, "select count(*) from tb_zl_pzflb where fdb_scbs = 0 and fds_fjbm >= ? and fds_fjbm <= ? and "
                           "substr(fds_fjbm, 1, ?) = ? and fds_fjbm <> ?", -1, &marks, nullptr);
    sqlite3_prepare_v2(db, "select fds_flbm from tb_zl_pzflb where fds_fjbm = ?", -1, &key, nullptr);
    const QByteArray partsSql = QByteArray("select ") + kPartColumns
                                + " from tb_zl_wlml where fdb_scbs = 0 and fds_flbm in (select fds_flbm from tb_zl_pzflb where "
                                  "fds_fjbm >= ? and fds_fjbm <= ? and substr(fds_fjbm, 1, ?) = ?)";
    sqlite3_prepare_v2(db, partsSql.constData(), -1, &parts, nullptr);
    std::vector<QString> seen;
    auto range = [](sqlite3_stmt *s, int first, const QByteArray &fjbm) {
        bindText(s, first, fjbm);
        bindText(s, first + 1, fjbm + QByteArray(30 - fjbm.size(), '9'));
        sqlite3_bind_int(s, first + 2, int(fjbm.size()));
        bindText(s, first + 3, fjbm);
    };
    int top = 0;
    long chosen = 0;
    const auto oursSubtree = [&] {
        const long h = bench::treeChild(*tv, root, [&](const ui::TreeViewItem &i) { return i.data.toString() == QString::fromLatin1(code(top, 3)); });
        tv->trigger(QStringLiteral("clicked"), {qlonglong(h)});
        tv->selectItem(h);
        chosen = h;
        QApplication::processEvents();
        if (tv->childCount(h) != ChildrenEach || w->dw_1->rowCount() != subtree) {
            std::fprintf(stderr, "category %d: %d children, %d parts\n", top, tv->childCount(h), w->dw_1->rowCount());
            std::exit(1);
        }
    };
    // Ours of the round just timed, read untimed: the children with their marks, the parts' keys.
    bench::RowLines oursRound, plainRound;
    const auto oursRows = [&] {
        oursRound.clear();
        for (long c = tv->findItem(ui::TreeNavigation::ChildTreeItem, chosen); c > 0; c = tv->findItem(ui::TreeNavigation::NextTreeItem, c)) {
            ui::TreeViewItem item;
            tv->getItem(c, item);
            oursRound.push_back(item.label.trimmed() + (item.children ? QStringLiteral("|+") : QStringLiteral("|")));
        }
        bench::RowLines keys;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            keys.push_back(w->dw_1->getItemString(r, QStringLiteral("fds_wlbm")).trimmed());
        std::sort(keys.begin(), keys.end());
        oursRound.insert(oursRound.end(), keys.begin(), keys.end());
    };
    int plainTop = 0;
    std::vector<QString> partKeys, plainChildren;
    const auto plainSubtree = [&] {
        const QByteArray fjbm = code(plainTop, 3);
        sqlite3_bind_int(children, 1, 6);
        range(children, 2, fjbm);
        int n = 0;
        while (sqlite3_step(children) == SQLITE_ROW) {
            const QByteArray child = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(children, 2)));
            const QString name = bench::text(children, 1);
            range(marks, 1, child);
            bindText(marks, 5, child);
            int below = 0;
            if (sqlite3_step(marks) == SQLITE_ROW)
                below = sqlite3_column_int(marks, 0);
            plainChildren.push_back(name.trimmed() + (below > 0 ? QStringLiteral("|+") : QStringLiteral("|")));
            sqlite3_reset(marks);
            ++n;
        }
        sqlite3_reset(children);
        bindText(key, 1, fjbm);
        if (sqlite3_step(key) == SQLITE_ROW)
            seen.push_back(bench::text(key, 0));
        sqlite3_reset(key);
        range(parts, 1, fjbm);
        int rows = 0;
        while (sqlite3_step(parts) == SQLITE_ROW) {
            partKeys.push_back(bench::text(parts, 0).trimmed());
            for (int col = 1; col < sqlite3_column_count(parts); ++col)
                seen.push_back(bench::text(parts, col));
            ++rows;
        }
        sqlite3_reset(parts);
        if (n != ChildrenEach || rows != subtree) {
            std::fprintf(stderr, "plain: %d children, %d parts\n", n, rows);
            std::exit(1);
        }
    };
    double oursSubtreeMs = 1e300, plainSubtreeMs = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        oursSubtreeMs = std::min(oursSubtreeMs, bench::best(1, [&] { ++top; }, oursSubtree));
        oursRows();
        QApplication::processEvents();
        plainSubtreeMs = std::min(plainSubtreeMs, bench::best(1, [&] {
            ++plainTop;
            seen.clear();
            partKeys.clear();
            plainChildren.clear();
        }, plainSubtree));
        // The children as read, then the parts' keys in order.
        plainRound.assign(plainChildren.begin(), plainChildren.end());
        std::sort(partKeys.begin(), partKeys.end());
        plainRound.insert(plainRound.end(), partKeys.begin(), partKeys.end());
        bench::sameRows("subtree_parts", oursRound, plainRound, true);
    }
    bench::report("subtree_parts", "catalogue", oursSubtreeMs, plainSubtreeMs);

    // ---- part_save: a new part under the chosen category, timed from OK to the list's row copy.
    int made = 0;
    std::chrono::steady_clock::time_point okPressed;
    answers.script = [&](ui::Window *win) {
        auto *e = dynamic_cast<w_zl_wlmllr *>(win);
        if (!e)
            return;
        // The entry is shown and active before the operator types: its activation, still pending
        // when the responder is called, is the opening's and stays out of the span.
        QApplication::processEvents();
        dw::DataStore *f = e->dw_1->dataStore();
        f->setItem(1, QStringLiteral("fds_wlbh"), QStringLiteral("NEW%1").arg(++made));
        f->setItem(1, QStringLiteral("fds_wlmc"), QStringLiteral("新配件%1").arg(made));
        f->setItem(1, QStringLiteral("fds_ckdw"), QStringLiteral("个"));
        e->ib_need_save = true;
        okPressed = std::chrono::steady_clock::now();
        e->pb_1->click();
    };
    auto oursSave = [&] {
        const int before = w->dw_1->rowCount();
        w->trigger(QStringLiteral("ue_action_new"));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - okPressed).count();
        if (w->dw_1->rowCount() != before + 1 || w->dw_2->rowCount() != 1) {
            std::fprintf(stderr, "save: %s\n", qPrintable(t.SQLErrText));
            std::exit(1);
        }
        return ms;
    };
    sqlite3_stmt *dup = nullptr, *method = nullptr, *maxKey = nullptr, *insert = nullptr, *one = nullptr, *aliases = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from tb_zl_wlml where fdb_scbs = 0 and fds_wlbh = ? and fds_wlbm <> ?", -1, &dup, nullptr);
    sqlite3_prepare_v2(db, "select fds_kchsfs from tb_gy_xtcsb", -1, &method, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_wlbm) from tb_zl_wlml where fds_wlbm >= '00000000' and fds_wlbm <= '99999999'", -1, &maxKey,
                       nullptr);
    QByteArray insertSql = "insert into tb_zl_wlml (";
    insertSql += kPartColumns;
    insertSql += ") values (?, ?, ?, ?, null, '0001', ?, '个', 1, 0, 0, 0, null, null, null, 0, 0, 0, 0, 0, 0, null, null, 0, 0, 0, '001')";
    sqlite3_prepare_v2(db, insertSql.constData(), -1, &insert, nullptr);
    sqlite3_prepare_v2(db, (QByteArray("select ") + kPartColumns + " from tb_zl_wlml where fds_wlbm = ?").constData(), -1, &one, nullptr);
    sqlite3_prepare_v2(db, "select fds_bmbm, fds_wlbm, fds_bmmc, fds_zjm, fdb_scbs, fds_ywdbm, 0 as bs from tb_zl_wlbmb "
                           "where fds_wlbm = ? and fdb_scbs = 0", -1, &aliases, nullptr);
    int plainMade = 0;
    auto plainSave = [&] {
        const QByteArray number = "PLAIN" + QByteArray::number(++plainMade);
        // The checks run before the transaction and again inside it, as the entry's save does.
        auto check = [&] {
            bindText(dup, 1, number);
            bindText(dup, 2, "");
            int same = -1;
            if (sqlite3_step(dup) == SQLITE_ROW)
                same = sqlite3_column_int(dup, 0);
            sqlite3_reset(dup);
            sqlite3_step(method);
            sqlite3_reset(method);
            return same;
        };
        if (check() != 0) {
            std::fprintf(stderr, "plain check\n");
            std::exit(1);
        }
        exec(db, "begin immediate");
        const int same = check();
        long long last = 0;
        if (sqlite3_step(maxKey) == SQLITE_ROW)
            last = bench::text(maxKey, 0).toLongLong();
        sqlite3_reset(maxKey);
        const QByteArray k = code(int(last + 1), 8);
        bindText(insert, 1, k);
        bindText(insert, 2, number);
        bindText(insert, 3, "配件" + number);
        bindText(insert, 4, "PJ");
        bindText(insert, 5, "个");
        bench::step(db, insert);
        exec(db, "commit");
        seen.clear();
        for (sqlite3_stmt *s : {one, aliases}) {
            bindText(s, 1, k);
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int col = 0; col < sqlite3_column_count(s); ++col)
                    seen.push_back(bench::text(s, col));
            sqlite3_reset(s);
        }
        if (same != 0 || seen.empty()) {
            std::fprintf(stderr, "plain save\n");
            std::exit(1);
        }
    };
    double oursBest = 1e300;
    double plainBest = 1e300;
    for (int r = 0; r < saves; ++r) {
        QApplication::processEvents();
        oursBest = std::min(oursBest, oursSave());
        QApplication::processEvents();
        plainBest = std::min(plainBest, bench::best(1, [] {}, plainSave));
    }
    // Each side's parts stored once each, the last of each alike in its unit, ratio, flags and site.
    const auto savedParts = [&](const QByteArray &prefix, const QByteArray &last) {
        bench::PlainRows n(db, "select count(*) from tb_zl_wlml where fds_wlbh like ?", {prefix + "%"});
        n.read();
        bench::PlainRows row(db, "select fds_ckdw, fdn_dwsl, fdb_zzbs, fdb_tybs, fdb_scbs, fds_ywdbm from tb_zl_wlml where fds_wlbh = ?",
                             {last});
        row.read();
        bench::RowLines out = bench::plainLines(n.rows, {0}, {});
        const bench::RowLines r = bench::plainLines(row.rows, {0, 5}, {{1, 2}, {2, 0}, {3, 0}, {4, 0}});
        out.insert(out.end(), r.begin(), r.end());
        return out;
    };
    const bench::RowLines oursParts = savedParts("NEW", "NEW" + QByteArray::number(made)),
                          plainParts = savedParts("PLAIN", "PLAIN" + QByteArray::number(plainMade));
    if (made != saves || oursParts.size() != 2 || oursParts.front() != QString::number(saves)) {
        std::fprintf(stderr, "part_save: %d typed, %s\n", made, qPrintable(QStringList(oursParts.begin(), oursParts.end()).join(u' ')));
        return 1;
    }
    bench::sameRows("part_save", oursParts, plainParts, true);
    bench::report("part_save", "catalogue", oursBest, plainBest);
    for (sqlite3_stmt *s : {children, marks, key, parts, dup, method, maxKey, insert, one, aliases})
        sqlite3_finalize(s);
    return 0;
}
