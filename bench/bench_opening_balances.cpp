// The opening-balance dialog at size, on SQLite: 200 granted estates of 20 buildings (4,000
// buildings), the estate rows of half the estates and the building rows of half the buildings
// stored.
// - qcye: opening w_jj_qcye (both pages read, the missing rows prepared), choosing the building
//   page and saving it (its check against rows stored meanwhile, its codes, 2,000 new rows), against
//   plain prepared selects of the same rows and of the estate and building drop-down lists, with an
//   in-memory set of what is stored and prepared inserts of the missing building rows in one
//   transaction, with the same check and codes.
// The rounds alternate the sides (ours, plain, ours, plain); before each round the rows the last
// one stored are deleted, untimed, so both start from the same rows. After each round the rows it
// stored are read back (code, estate, building, amount, operator) and compared with the other
// side's; a difference stops the bench non-zero.
// Prints "ms qcye_<side> <v>" and "ratio qcye <ours / plain>"; the best of each side's rounds
// counts. Goal: <= 2.
#include "bench_support.h"
#include "same_rows.h"
#include "carelib/funds/w_jj_qcye.h"
#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::prepare;
using bench::step;

namespace {

const int Estates = bench::sized(200, 5);
const int BuildingsPerEstate = bench::sized(20, 5);
const int Runs = bench::sized(9, 1);
const QByteArray Operator = "00000009";

QByteArray estate(int e) { return QByteArray::number(100000 + e + 1); }
QByteArray building(int b) { return estate(b / BuildingsPerEstate) + QByteArray::number(1000 + b % BuildingsPerEstate + 1).right(3); }

// The estates, their buildings, the grants and half the balances; the highest code stored.
QByteArray fill(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *x = prepare(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values (?, ?, ?, 0)");
    sqlite3_stmt *g = prepare(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values (?, ?)");
    sqlite3_stmt *d = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh, fdb_scbs) values (?, ?, ?, ?, ?, 0)");
    sqlite3_stmt *q = prepare(db, "insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje, fds_czybm, fds_ywdbm) values (?, ?, ?, 1000.50, ?, '001')");
    int opening = 0;
    QByteArray last;
    auto open = [&](const QByteArray &xm, const QByteArray &dl) {
        last = "001" + QByteArray::number(100000 + ++opening).right(5);
        bindText(q, 1, last);
        bindText(q, 2, xm);
        bindText(q, 3, dl);
        bindText(q, 4, Operator);
        step(db, q);
    };
    for (int e = 0; e < Estates; ++e) {
        bindText(x, 1, estate(e));
        bindText(x, 2, estate(e));
        bindText(x, 3, "小区" + estate(e));
        step(db, x);
        bindText(g, 1, Operator);
        bindText(g, 2, estate(e));
        step(db, g);
        if (e % 2 == 0)
            open(estate(e), "");
    }
    for (int b = 0; b < Estates * BuildingsPerEstate; ++b) {
        bindText(d, 1, building(b));
        bindText(d, 2, estate(b / BuildingsPerEstate));
        bindText(d, 3, building(b).right(3));
        bindText(d, 4, "大楼" + building(b));
        bindText(d, 5, building(b).right(3));
        step(db, d);
        if (b % 2 == 0)
            open(estate(b / BuildingsPerEstate), building(b));
    }
    for (sqlite3_stmt *s : {x, g, d, q})
        sqlite3_finalize(s);
    exec(db, "commit");
    return last;
}

// Opens the dialog, saves its building page and closes it.
class SaveBuildings : public bench::StopOnMessage {
public:
    void responseWindowOpened(ui::Window *w) override
    {
        auto *d = dynamic_cast<w_jj_qcye *>(w);
        if (!d)
            return;
        d->tab_1->selectTab(2);
        prepared = d->dw_2->rowCount();
        d->cb_2->click();
        d->close();
    }
    int prepared = 0;
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    SaveBuildings dialogs;
    ui::setDialogs(&dialogs);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("balances.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QString::fromLatin1(Operator);
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    const QByteArray highest = fill(db);
    exec(db, "analyze");
    sqlite3_stmt *forget = prepare(db, "delete from tb_zx_qcye where fds_bm > ?");
    auto again = [&] {
        bindText(forget, 1, highest);
        step(db, forget);
    };
    sqlite3_stmt *count = prepare(db, "select count(*) from tb_zx_qcye");
    auto stored = [&] {
        const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_reset(count);
        return n;
    };
    const int before = stored();

    const auto oursOpen = [&] {
        auto *w = new w_jj_qcye;
        w->open();
        delete w;
    };
    // The rows a round stored, read back untimed.
    const auto added = [&] {
        bench::PlainRows q(db, "select fds_bm, fds_xmbm, fds_dlbm, fds_czybm, fds_ywdbm, fdn_qcje from tb_zx_qcye where fds_bm > ? order by fds_bm",
                           {highest});
        q.read();
        return bench::plainLines(q.rows, {0, 1, 2, 3, 4}, {{5, 2}});
    };

    // The plain side: the statements the dialog needs, without its layers.
    sqlite3_stmt *rows = prepare(db, "select fds_xmbm, fds_dlbm, fdn_qcje, fds_czybm, fds_ywdbm, fdd_srsj, fds_bm from tb_zx_qcye "
                                     "where fds_dlbm <> '' and fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)");
    sqlite3_stmt *ownRows = prepare(db, "select fds_xmbm, fds_dlbm, fdn_qcje, fds_czybm, fds_ywdbm, fdd_srsj, fds_bm from tb_zx_qcye "
                                        "where fds_dlbm = '' and fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)");
    sqlite3_stmt *live = prepare(db, "select fds_xmbm from tb_zl_xmb where fdb_scbs = 0 and "
                                     "fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) order by fds_xmbm");
    sqlite3_stmt *houses = prepare(db, "select fds_xmbm, fds_dlbm from tb_zl_dlb where fdb_scbs = 0 and "
                                       "fds_xmbm in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?) order by fds_xmbm, fds_dlbm");
    // The estate and building columns are drop-downs: their lists are read once for both pages.
    sqlite3_stmt *estateList = prepare(db, "select fds_xmbm, fds_xmdm, fds_xmmc from tb_zl_xmb where fdb_scbs = 0");
    sqlite3_stmt *buildingList = prepare(db, "select fds_dlbm, fds_dldm, fds_dlmc, fds_xmbm from tb_zl_dlb");
    sqlite3_stmt *keys = prepare(db, "select fds_bm, fds_xmbm, fds_dlbm from tb_zx_qcye");
    sqlite3_stmt *top = prepare(db, "select max(fds_bm) from tb_zx_qcye where fds_bm >= ? and fds_bm <= ?");
    sqlite3_stmt *insert = prepare(db, "insert into tb_zx_qcye (fds_xmbm, fds_dlbm, fds_czybm, fds_ywdbm, fds_bm) values (?, ?, ?, ?, ?)");
    const auto plainOpen = [&] {
        QSet<QString> estatesHeld, buildingsHeld;
        QStringList choices;
        for (sqlite3_stmt *list : {estateList, buildingList}) {
            while (sqlite3_step(list) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(list); ++c)
                    choices << bench::text(list, c);
            sqlite3_reset(list);
        }
        bindText(ownRows, 1, Operator);
        while (sqlite3_step(ownRows) == SQLITE_ROW)
            estatesHeld.insert(bench::text(ownRows, 0).trimmed());
        sqlite3_reset(ownRows);
        bindText(rows, 1, Operator);
        while (sqlite3_step(rows) == SQLITE_ROW)
            buildingsHeld.insert(bench::text(rows, 1).trimmed());
        sqlite3_reset(rows);
        QStringList estateList;
        bindText(live, 1, Operator);
        while (sqlite3_step(live) == SQLITE_ROW)
            estateList << bench::text(live, 0).trimmed();
        sqlite3_reset(live);
        QList<QPair<QString, QString>> missing;
        bindText(houses, 1, Operator);
        while (sqlite3_step(houses) == SQLITE_ROW) {
            const QString b = bench::text(houses, 1).trimmed();
            if (!buildingsHeld.contains(b))
                missing.append({bench::text(houses, 0).trimmed(), b});
        }
        sqlite3_reset(houses);
        exec(db, "begin immediate");
        QSet<QString> now;
        while (sqlite3_step(keys) == SQLITE_ROW)
            now.insert(bench::text(keys, 2).trimmed());
        sqlite3_reset(keys);
        for (const auto &m : missing)
            if (now.contains(m.second))
                std::exit(1);
        bindText(top, 1, "00100000");
        bindText(top, 2, "00199999");
        long long counter = sqlite3_step(top) == SQLITE_ROW ? bench::text(top, 0).right(5).toLongLong() + 1 : 1;
        sqlite3_reset(top);
        for (const auto &m : missing) {
            bindText(insert, 1, m.first.toLatin1());
            bindText(insert, 2, m.second.toLatin1());
            bindText(insert, 3, Operator);
            bindText(insert, 4, "001");
            bindText(insert, 5, "001" + QByteArray::number(100000 + ++counter).right(5));
            step(db, insert);
        }
        exec(db, "commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        dialogs.prepared = 0;
        ours = std::min(ours, bench::best(1, again, oursOpen));
        const int oursStored = stored();
        if (dialogs.prepared != Estates * BuildingsPerEstate || oursStored != before + Estates * BuildingsPerEstate / 2) {
            std::fprintf(stderr, "qcye: the dialog showed %d building rows and stored %d\n", dialogs.prepared, oursStored - before);
            return 1;
        }
        const bench::RowLines oursRows = added();
        app.processEvents();
        plain = std::min(plain, bench::best(1, again, plainOpen));
        bench::sameRows("qcye", oursRows, added(), true);
        app.processEvents();
    }
    bench::report("qcye", "dialog", ours, plain);
    return 0;
}
