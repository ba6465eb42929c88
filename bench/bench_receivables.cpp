// The periodic receivables page of the fee-entry sheet at size, on one project of 20,000 rooms in
// 50 buildings, each room with 8 periodic fee items (fixed amounts, standards' fixed amounts, rule
// texts on the area as the fee-item editor stores them), 4 of them due in the month:
// - receivables_generate: the generation over the range picker's answer (every room of the
//   project) and the save of its 80,000 rows, against a plain prepared insert of the same rows in
//   one transaction;
// - receivables_page: the query of one building's month (2,000 rows, shown sorted by room) among
//   1,000,000 receivables. Ours: the page's query through the range picker's answer. Plain: the
//   page's own statement with the same condition (the month, the periodic fee items, the rooms
//   of the building) and the rooms' sort keys, prepared once on the SQLite handle, ordered as the
//   page shows the rows, and the project's name.
// Prints "ms <name>_<side> <v>" and "ratio receivables_generate|receivables_page <ours / plain>";
// the best of a few runs counts. Goal: <= 2 each.
#include "bench_support.h"
#include "finlib/charges/uo_fsyf.h"
#include "finlib/charges/w_cs_fylr.h"
#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/conditions/str_room_range.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "syslib/operators/uo_xmxz.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

constexpr int Buildings = 50;
constexpr int RoomsPerBuilding = 400;
constexpr int Rooms = Buildings * RoomsPerBuilding;
constexpr int Due = 4;
constexpr int Runs = 3;
// The earlier months the page reads among: 5 items of every room over 10 months.
constexpr int PageItems = 5;
constexpr int PageMonths = 10;
const char *const Project = "001001";
const char *const Month = "202603";   // the generation's month (March: the quarterly item from 0 is due)
const char *const PageMonth = "202602";

QByteArray building(int b)
{
    return QStringLiteral("%1%2").arg(QString::fromLatin1(Project)).arg(b + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray room(int i)
{
    return building(i / RoomsPerBuilding) + QStringLiteral("%1").arg(i % RoomsPerBuilding + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray account(int i)
{
    return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8();
}

// The fee items: code, fixed amount per room ("null" none), standard's way, fixed amount, rule text,
// cycle, start. The first four are due in March.
struct Item {
    const char *code, *fixed;
    int way;
    const char *standardAmount, *rule;
    int cycle, start;
};
const Item kItems[] = {
    {"002001001", "50", 0, "0", nullptr, 1, 0},
    {"002001002", "0", 1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 1.5 | 如果 建筑面积 <= 0 金额 = 0", 1, 0},
    {"002001003", "0", 1, "0", "如果 建筑面积 > 100 金额 = 建筑面积 * 2.1 | 如果 建筑面积 <= 100 金额 = 120", 1, 12},
    {"002001004", "0", 0, "20", nullptr, 3, 0},
    {"002001005", "30", 0, "0", nullptr, 3, 1},
    {"002001006", "0", 1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 0.8 | 如果 建筑面积 <= 0 金额 = 0", 2, 0},
    {"002001007", "0", 0, "45", nullptr, 6, 1},
    {"002001008", "15", 0, "0", nullptr, 12, 5},
};

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    exec(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000000', '001001')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202603')");
    sqlite3_stmt *e = nullptr, *s = nullptr, *b = nullptr, *r = nullptr, *a = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) "
                           "values (?, '002001', ?, '周期类', 2, 0)", -1, &e, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs, fdn_ysyf, fdn_ysrq, "
                           "fdn_sfzq, fdn_sfkqy, fdb_scbs) values (?, ?, ?, ?, ?, 0, 25, ?, ?, 0)", -1, &s, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)",
                       -1, &b, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, "
                           "fds_wylx, fdn_jzmj, fdb_scbs) values (?, ?, '001001', ?, ?, ?, ?, '000001', ?, 0)", -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) "
                           "values (?, ?, ?, ?, ?, ?)", -1, &a, nullptr);
    int n = 0;
    for (const Item &i : kItems) {
        const QByteArray code(i.code);
        bindText(e, 1, code);
        bindText(e, 2, QStringLiteral("周期费%1").arg(++n).toUtf8());
        step(db, e);
        bindText(s, 1, code + "01");
        bindText(s, 2, code);
        sqlite3_bind_int(s, 3, i.way);
        bindText(s, 4, i.standardAmount);
        if (i.rule)
            bindText(s, 5, i.rule);
        else
            sqlite3_bind_null(s, 5);
        sqlite3_bind_int(s, 6, i.cycle);
        sqlite3_bind_int(s, 7, i.start);
        step(db, s);
    }
    for (int k = 0; k < Buildings; ++k) {
        bindText(b, 1, building(k));
        bindText(b, 2, QByteArray::number(k + 1));
        bindText(b, 3, QStringLiteral("%1号楼").arg(k + 1).toUtf8());
        bindText(b, 4, QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')).toUtf8());
        step(db, b);
    }
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray code = room(i);
        const int serial = i % RoomsPerBuilding;
        bindText(r, 1, code);
        bindText(r, 2, QByteArray::number(1000 + serial));
        bindText(r, 3, code.left(9));
        bindText(r, 4, QByteArray::number(1 + serial / 100));
        bindText(r, 5, QByteArray::number(1 + serial % 100 / 4));
        bindText(r, 6, QByteArray::number(1 + serial % 4));
        // Areas from 60 to 149.5 by halves: both sides of the tiered rule.
        bindText(r, 7, QByteArray::number(60 + (i % 180) * 0.5));
        step(db, r);
        for (const Item &it : kItems) {
            bindText(a, 1, code + it.code);
            bindText(a, 2, code);
            bindText(a, 3, it.code);
            bindText(a, 4, QByteArray(it.code) + "01");
            bindText(a, 5, account(i));
            bindText(a, 6, it.fixed);
            step(db, a);
        }
    }
    for (sqlite3_stmt *x : {e, s, b, r, a})
        sqlite3_finalize(x);
    exec(db, "commit");
}

// The receivables of earlier months the page reads among.
void fillHistory(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, "
                           "fds_mxbm, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, '', '00000000', '001')",
                       -1, &s, nullptr);
    int code = 0;
    for (int mo = 0; mo < PageMonths; ++mo) {
        const int y = mo < 8 ? 2025 : 2026, m = mo < 8 ? mo + 5 : mo - 7;   // 2025-05 .. 2026-02
        const QByteArray month = QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray due = QStringLiteral("%1-%2-25 00:00:00").arg(y).arg(m, 2, 10, QLatin1Char('0')).toUtf8();
        for (int i = 0; i < Rooms; ++i)
            for (int k = 0; k < PageItems; ++k) {
                ++code;
                bindText(s, 1, QStringLiteral("000%1").arg(code, 13, 10, QLatin1Char('0')).toUtf8());
                bindText(s, 2, account(i));
                bindText(s, 3, room(i));
                bindText(s, 4, month);
                bindText(s, 5, kItems[k].code);
                bindText(s, 6, QByteArray::number(50 + k * 10 + i % 7));
                bindText(s, 7, due);
                bindText(s, 8, due);
                step(db, s);
            }
    }
    sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    bench::StopOnMessage quiet;
    ui::setDialogs(&quiet);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("receivables.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    fillHistory(db);

    auto *w = new w_cs_fylr;
    if (w->open() != 1)
        return 1;
    w->tab_1->selectTab(2);
    QApplication::processEvents();
    if (w->uo_xm->is_fds_xmbm != QLatin1String(Project) || w->uo_yf->is_rq != QStringLiteral("2026-03")) {
        std::fprintf(stderr, "the page shows project %s, month %s\n", qPrintable(w->uo_xm->is_fds_xmbm), qPrintable(w->uo_yf->is_rq));
        return 1;
    }

    {
    // ---- receivables_generate
    str_room_range everyRoom;
    everyRoom.project = QString::fromLatin1(Project);
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    const QByteArray ofMonth = QStringLiteral("delete from tb_cw_ysmxb where fds_yf = '%1'").arg(QLatin1String(Month)).toUtf8();
    const double ours = bench::best(Runs, [&] { exec(db, ofMonth.constData()); }, [&] {
        w->generate(everyRoom);
        const int saved = w->ue_save();
        if (saved != 1 || w->dw_sk->rowCount() != Rooms * Due) {
            std::fprintf(stderr, "generation: %d rows, %s\n", int(w->dw_sk->rowCount()), qPrintable(t.SQLErrText));
            std::exit(1);
        }
    });
    // The same rows, as the save stored them.
    struct Row { QByteArray v[15]; };
    std::vector<Row> rows;
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "select fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, "
                               "fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm from tb_cw_ysmxb where fds_yf = ?", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, Month, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < 15; ++i)
                if (sqlite3_column_type(s, i) != SQLITE_NULL)
                    r.v[i] = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
            rows.push_back(r);
        }
        sqlite3_finalize(s);
    }
    if (rows.size() != size_t(Rooms * Due)) {
        std::fprintf(stderr, "stored: %zu rows\n", rows.size());
        return 1;
    }
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, "
                           "fds_cbbm, fds_zy, fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    const double plain = bench::best(Runs, [&] { exec(db, ofMonth.constData()); }, [&] {
        exec(db, "begin immediate");
        for (const Row &r : rows) {
            for (int i = 0; i < 15; ++i)
                if (r.v[i].isNull())
                    sqlite3_bind_null(insert, i + 1);
                else
                    bindText(insert, i + 1, r.v[i]);
            step(db, insert);
        }
        exec(db, "commit");
    });
    sqlite3_finalize(insert);
    bench::report("receivables_generate", "ours", ours, plain);

    }
    // ---- receivables_page
    const int pageBuilding = 17;
    str_room_range oneBuilding;
    oneBuilding.project = QString::fromLatin1(Project);
    oneBuilding.rows.append({QString::fromUtf8(building(pageBuilding)), {}, false, {}, {}});
    w->uo_yf->setMonth(QStringLiteral("2026-02"));
    const int expect = RoomsPerBuilding * PageItems;
    const double page = bench::best(Runs, [] {}, [&] {
        w->query(oneBuilding);
        if (w->dw_sk->rowCount() != expect) {
            std::fprintf(stderr, "page: %d rows, %s\n", int(w->dw_sk->rowCount()), qPrintable(t.SQLErrText));
            std::exit(1);
        }
    });
    if (w->dw_sk->dataStore()->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() != QString::fromUtf8(room(pageBuilding * RoomsPerBuilding))) {
        std::fprintf(stderr, "page: not sorted by room\n");
        return 1;
    }
    // The page's own statement and condition, sorted as it shows the rows by room.
    const BoundCondition inRange = roomRangeCondition(oneBuilding, Dbms::SQLite);
    QString pageSql = f_setwhere_sql(w->dw_sk->dataStore()->getSQLSelect(),
                                     QStringLiteral("fds_yf = ? and fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ?) and ")
                                         + inRange.sql)
                      + QStringLiteral(" order by dldh, dy, lc, fh");
    pageSql.replace(QStringLiteral("right("), QStringLiteral("\"right\"("));
    QVariantList pageValues{QString::fromLatin1(PageMonth), QStringLiteral("周期类")};
    pageValues += inRange.values;
    sqlite3_stmt *select = bench::prepare(db, pageSql.toUtf8().constData());
    sqlite3_stmt *projectName = bench::prepare(db, "select fds_xmmc from tb_zl_xmb where fds_xmbm = ?");
    long plainRows = 0;
    const double pagePlain = bench::best(Runs, [&] { plainRows = 0; }, [&] {
        for (int i = 0; i < pageValues.size(); ++i)
            bindText(select, i + 1, pageValues[i].toString().toUtf8());
        const int columns = sqlite3_column_count(select);
        std::vector<QVariantList> out;
        while (sqlite3_step(select) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < columns; ++i)
                row << bench::text(select, i);
            out.push_back(std::move(row));
        }
        sqlite3_reset(select);
        plainRows = long(out.size());
        sqlite3_bind_text(projectName, 1, Project, -1, SQLITE_STATIC);
        while (sqlite3_step(projectName) == SQLITE_ROW)
            bench::text(projectName, 0);
        sqlite3_reset(projectName);
    });
    sqlite3_finalize(projectName);
    sqlite3_finalize(select);
    if (plainRows != expect)
        std::fprintf(stderr, "page: %ld plain rows against %d\n", plainRows, expect);
    bench::report("receivables_page", "ours", page, pagePlain);

    w->dw_sk->dataStore()->reset();
    w->close();
    t.disconnect();
    return 0;
}
