// The periodic receivables page of the fee-entry sheet at size, on one project of 20,000 rooms in
// 50 buildings, each room with 8 periodic fee items (fixed amounts, standards' fixed amounts, rule
// texts on the area as the fee-item editor stores them), 4 of them due in the month:
// - receivables_generate: the generation over the range picker's answer (every room of the
//   project) and the save of its 80,000 rows, against a plain prepared insert of the same rows in
//   one transaction;
// - receivables_page: the query of one building's month (2,000 rows, shown sorted by room) among
//   1,000,000 receivables. Ours: the page's query through the range picker's answer. Plain: the
//   page's own statement with the same condition (the month, the periodic fee items, the rooms
//   of the building) and the rooms' sort keys, prepared once on the plain side's connection,
//   ordered as the page shows the rows, and the project's name.
// Prints "ms <name>_<side> <v>" and "ratio receivables_generate|receivables_page <ours / plain>";
// the best of five alternated rounds of each side counts. Goal: <= 2 each.
// Every line's rounds alternate the sides (ours, plain, ours, plain), so both meet the disk at the
// same pace (each side's runs came back to back before), and events still pending are handled
// between rounds, outside the timed spans.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the lines are named pg_<name>: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h); the page's condition
// on the rooms is the one the program binds on that backend.
#include "bench_pg.h"
#include "bench_support.h"
#include "plain_db.h"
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

#include <cstdio>
#include <vector>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Buildings = bench::sized(50, 20);   // the page reads building 18
const int RoomsPerBuilding = bench::sized(400, 20);
const int Rooms = Buildings * RoomsPerBuilding;
constexpr int Due = 4;
const int Runs = bench::sized(5, 1);   // rounds of each side, alternated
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

void fill(PlainDb &p)
{
    p.exec("begin");
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    p.exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000000', '001001')");
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202603')");
    PlainStatement e(p, "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) "
                           "values (?, '002001', ?, '周期类', 2, 0)");
    PlainStatement s(p, "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fdb_sffs, fdn_qfje, fds_qfgs, fdn_ysyf, fdn_ysrq, "
                           "fdn_sfzq, fdn_sfkqy, fdb_scbs) values (?, ?, ?, ?, ?, 0, 25, ?, ?, 0)");
    PlainStatement b(p, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)");
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, "
                           "fds_wylx, fdn_jzmj, fdb_scbs) values (?, ?, '001001', ?, ?, ?, ?, '000001', ?, 0)");
    PlainStatement a(p, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm, fdn_je) "
                           "values (?, ?, ?, ?, ?, ?)");
    int n = 0;
    for (const Item &i : kItems) {
        const QByteArray code(i.code);
        e.bind(1, code);
        e.bind(2, QStringLiteral("周期费%1").arg(++n).toUtf8());
        e.run();
        s.bind(1, code + "01");
        s.bind(2, code);
        s.bind(3, QByteArray::number(i.way));
        s.bind(4, i.standardAmount);
        if (i.rule)
            s.bind(5, i.rule);
        else
            s.bindNull(5);
        s.bind(6, QByteArray::number(i.cycle));
        s.bind(7, QByteArray::number(i.start));
        s.run();
    }
    for (int k = 0; k < Buildings; ++k) {
        b.bind(1, building(k));
        b.bind(2, QByteArray::number(k + 1));
        b.bind(3, QStringLiteral("%1号楼").arg(k + 1).toUtf8());
        b.bind(4, QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')).toUtf8());
        b.run();
    }
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray code = room(i);
        const int serial = i % RoomsPerBuilding;
        r.bind(1, code);
        r.bind(2, QByteArray::number(1000 + serial));
        r.bind(3, code.left(9));
        r.bind(4, QByteArray::number(1 + serial / 100));
        r.bind(5, QByteArray::number(1 + serial % 100 / 4));
        r.bind(6, QByteArray::number(1 + serial % 4));
        // Areas from 60 to 149.5 by halves: both sides of the tiered rule.
        r.bind(7, QByteArray::number(60 + (i % 180) * 0.5));
        r.run();
        for (const Item &it : kItems) {
            a.bind(1, code + it.code);
            a.bind(2, code);
            a.bind(3, it.code);
            a.bind(4, QByteArray(it.code) + "01");
            a.bind(5, account(i));
            a.bind(6, it.fixed);
            a.run();
        }
    }
    p.exec("commit");
}

// The receivables of earlier months the page reads among.
void fillHistory(PlainDb &p)
{
    p.exec("begin");
    PlainStatement s(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, "
                        "fds_mxbm, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, '', '00000000', '001')");
    int code = 0;
    for (int mo = 0; mo < PageMonths; ++mo) {
        const int y = mo < 8 ? 2025 : 2026, m = mo < 8 ? mo + 5 : mo - 7;   // 2025-05 .. 2026-02
        const QByteArray month = QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray due = QStringLiteral("%1-%2-25 00:00:00").arg(y).arg(m, 2, 10, QLatin1Char('0')).toUtf8();
        for (int i = 0; i < Rooms; ++i)
            for (int k = 0; k < PageItems; ++k) {
                ++code;
                s.bind(1, QStringLiteral("000%1").arg(code, 13, 10, QLatin1Char('0')).toUtf8());
                s.bind(2, account(i));
                s.bind(3, room(i));
                s.bind(4, month);
                s.bind(5, kItems[k].code);
                s.bind(6, QByteArray::number(50 + k * 10 + i % 7));
                s.bind(7, due);
                s.bind(8, due);
                s.run();
            }
    }
    p.exec("commit");
    p.exec("analyze");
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
    bench::BenchDatabase base(app.arguments(), "receivables", 5446);
    if (!base.open(t, dir.path(), QStringLiteral("receivables")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    PlainDb &p = base.plain();
    fill(p);
    fillHistory(p);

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
    PlainStatement ofMonth(p, "delete from tb_cw_ysmxb where fds_yf = ?");
    ofMonth.bind(1, Month);
    auto generate = [&] {
        w->generate(everyRoom);
        const int saved = w->ue_save();
        if (saved != 1 || w->dw_sk->rowCount() != Rooms * Due) {
            std::fprintf(stderr, "generation: %d rows, %s\n", int(w->dw_sk->rowCount()), qPrintable(t.SQLErrText));
            std::exit(1);
        }
    };
    // The same rows, as ours' first save stored them.
    struct Row { QByteArray v[15]; };
    std::vector<Row> rows;
    auto readRows = [&] {
        PlainStatement s(p, "select fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, "
                            "fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm from tb_cw_ysmxb where fds_yf = ?");
        s.bind(1, Month);
        while (s.next()) {
            Row r;
            for (int i = 0; i < 15; ++i)
                if (!s.isNull(i))
                    r.v[i] = s.bytes(i);
            rows.push_back(r);
        }
        if (rows.size() != size_t(Rooms * Due)) {
            std::fprintf(stderr, "stored: %zu rows\n", rows.size());
            std::exit(1);
        }
    };
    PlainStatement insert(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, "
                             "fds_cbbm, fds_zy, fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto plainInsert = [&] {
        p.begin();
        for (const Row &r : rows) {
            for (int i = 0; i < 15; ++i)
                if (r.v[i].isNull())
                    insert.bindNull(i + 1);
                else
                    insert.bind(i + 1, r.v[i]);
            insert.run();
        }
        p.commit();
    };
    // Rounds alternate the sides (ours, plain, ours, plain), the month's rows deleted and pending
    // events flushed before each timed span.
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        ofMonth.run();
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, generate));
        if (rows.empty())
            readRows();
        ofMonth.run();
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainInsert));
    }
    bench::report(base.line("receivables_generate").constData(), "ours", ours, plain);

    }
    // The plain statements go before the connection they were prepared on.
    {
        // ---- receivables_page
        const int pageBuilding = 17;
        str_room_range oneBuilding;
        oneBuilding.project = QString::fromLatin1(Project);
        oneBuilding.rows.append({QString::fromUtf8(building(pageBuilding)), {}, false, {}, {}});
        w->uo_yf->setMonth(QStringLiteral("2026-02"));
        const int expect = RoomsPerBuilding * PageItems;
        auto oursPage = [&] {
            w->query(oneBuilding);
            if (w->dw_sk->rowCount() != expect) {
                std::fprintf(stderr, "page: %d rows, %s\n", int(w->dw_sk->rowCount()), qPrintable(t.SQLErrText));
                std::exit(1);
            }
        };
        // The page's own statement and condition, sorted as it shows the rows by room.
        const BoundCondition inRange = roomRangeCondition(oneBuilding, base.isPg() ? Dbms::PostgreSQL : Dbms::SQLite);
        QString pageSql = f_setwhere_sql(w->dw_sk->dataStore()->getSQLSelect(),
                                         QStringLiteral("fds_yf = ? and fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = ?) and ")
                                             + inRange.sql)
                          + QStringLiteral(" order by dldh, dy, lc, fh");
        if (!base.isPg())
            pageSql.replace(QStringLiteral("right("), QStringLiteral("\"right\"("));
        QVariantList pageValues{QString::fromLatin1(PageMonth), QStringLiteral("周期类")};
        pageValues += inRange.values;
        PlainStatement select(p, pageSql.toUtf8());
        PlainStatement projectName(p, "select fds_xmmc from tb_zl_xmb where fds_xmbm = ?");
        long plainRows = 0;
        auto plainPage = [&] {
            for (int i = 0; i < pageValues.size(); ++i)
                select.bind(i + 1, pageValues[i].toString().toUtf8());
            std::vector<QVariantList> out;
            while (select.next()) {
                const int columns = select.columns();
                QVariantList row;
                for (int i = 0; i < columns; ++i)
                    row << select.text(i);
                out.push_back(std::move(row));
            }
            select.reset();
            plainRows = long(out.size());
            projectName.bind(1, Project);
            while (projectName.next())
                projectName.text(0);
            projectName.reset();
        };
        double page = 1e300, pagePlain = 1e300;
        for (int r = 0; r < Runs; ++r) {
            QApplication::processEvents();
            page = std::min(page, bench::best(1, [] {}, oursPage));
            plainRows = 0;
            QApplication::processEvents();
            pagePlain = std::min(pagePlain, bench::best(1, [] {}, plainPage));
        }
        if (w->dw_sk->dataStore()->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() != QString::fromUtf8(room(pageBuilding * RoomsPerBuilding))) {
            std::fprintf(stderr, "page: not sorted by room\n");
            return 1;
        }
        if (plainRows != expect)
            std::fprintf(stderr, "page: %ld plain rows against %d\n", plainRows, expect);
        bench::report(base.line("receivables_page").constData(), "ours", page, pagePlain);
    }

    w->dw_sk->dataStore()->reset();
    w->close();
    t.disconnect();
    return 0;
}
