// The periodic receivables page of the fee-entry sheet at size, on one project of 20,000 rooms in
// 50 buildings, each room with 8 periodic fee items (fixed amounts, standards' fixed amounts, rule
// texts on the area as the fee-item editor stores them), 4 of them due in the month:
// - receivables_generate: the generation over the range picker's answer (every room of the
//   project) and the save of its 80,000 rows, against the same generation written plainly;
// - receivables_page: the query of one building's month (2,000 rows, shown sorted by room) among
//   1,000,000 receivables. Ours: the page's query through the range picker's answer. Plain: the
//   page layout's own SELECT (over the base tables: receivables, rooms, buildings) with the same
//   condition (the month, the periodic fee items, the rooms of the building), ordered as the page
//   shows the rows, run prepared, raw, on the plain side's connection, each row read in a plain
//   loop; then the project's name.
// The generation's plain side is written by hand (class PlainGeneration): the due rows selected
// and priced in one statement, numbered and written in batches.
// Prints "ms <name>_<side> <v>" and "ratio receivables_generate|receivables_page <ours / plain>";
// the best of five alternated rounds of each side counts. Goal: <= 2 each. The bench stops
// non-zero when the sides differ: the generation's every row (room and fee item) with its code and
// amount, the page's rows by code with their amounts to the fen.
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

#include <QDate>
#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <map>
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
// A rule text's plain side is the same rule written as SQL over the room (f): its conditions test
// the quantity priced (1 for a periodic fee), its amount the room's area.
struct Item {
    const char *code, *fixed;
    int way;
    const char *standardAmount, *rule, *sqlRule;
    int cycle, start;
};
const Item kItems[] = {
    {"002001001", "50", 0, "0", nullptr, nullptr, 1, 0},
    {"002001002", "0", 1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 1.5 | 如果 建筑面积 <= 0 金额 = 0",
     "case when 1 > 0 then f.fdn_jzmj * 1.5 else 0 end", 1, 0},
    {"002001003", "0", 1, "0", "如果 建筑面积 > 100 金额 = 建筑面积 * 2.1 | 如果 建筑面积 <= 100 金额 = 120",
     "case when 1 > 100 then f.fdn_jzmj * 2.1 else 120 end", 1, 12},
    {"002001004", "0", 0, "20", nullptr, nullptr, 3, 0},
    {"002001005", "30", 0, "0", nullptr, nullptr, 3, 1},
    {"002001006", "0", 1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 0.8 | 如果 建筑面积 <= 0 金额 = 0",
     "case when 1 > 0 then f.fdn_jzmj * 0.8 else 0 end", 2, 0},
    {"002001007", "0", 0, "45", nullptr, nullptr, 6, 1},
    {"002001008", "15", 0, "0", nullptr, nullptr, 12, 5},
};

// The generation written plainly, in one transaction: the due rows of the month selected (the
// project's live rooms' periodic items with a payer, not yet billed in the month, whose standard's
// cycle falls due in it), each priced in the same statement (the room's own fixed amount, else the
// standard's amount or its rule as SQL, times the cycle, to the fen; none of this data's items has
// a prepaid month), the standard's due date worked out, numbered on from the day's highest code
// in the grid's order (building, unit, floor, number, fee item) and written 500 rows a statement.
class PlainGeneration {
public:
    PlainGeneration(PlainDb &p, bool pg, const QByteArray &month)
        : m_p(p), m_month(month), m_due(p, dueSql(pg, month)), m_now(p, "select getdate()"),
          m_highest(p, "select max(fds_ysbm) from tb_cw_ysmxb where fds_ysbm > ? and fds_ysbm < ?"),
          m_full(p, insertSql(kBatch))
    {
    }

    // The rows written; their codes the business point, the server's date and a number.
    int run(const QByteArray &project, const QByteArray &op, const QByteArray &point)
    {
        m_p.begin();
        const QByteArray now = m_now.first();   // "yyyy-mm-dd ..."
        const QByteArray prefix = point + now.left(4) + now.mid(5, 2) + now.mid(8, 2);
        m_highest.bind(1, prefix);
        m_highest.bind(2, prefix + "~");
        const QByteArray highest = m_highest.first();
        int next = highest.isEmpty() ? 1 : highest.mid(prefix.size()).toInt() + 1;
        m_due.bind(1, project);
        m_due.bind(2, m_month);
        int pending = 0, written = 0;
        while (m_due.next()) {
            const long long amount = m_due.fen(5);
            if (amount == 0)
                continue;
            const QByteArray due = dueDate(m_due.chars(3), m_due.chars(4));
            const int at = pending * kColumns;
            m_values[at] = m_due.bytes(0);                              // fds_fcbm
            m_values[at + 1] = m_due.bytes(2);                          // fds_ejfybm
            m_values[at + 2] = m_month;                                 // fds_yf
            m_values[at + 3] = bench::yuan(amount);                     // fdn_ysje
            m_values[at + 4] = due;                                     // fdd_ysrq
            m_values[at + 5] = prefix + QByteArray::number(next++).rightJustified(5, '0');
            m_values[at + 6] = m_due.bytes(1);                          // fds_zhbm
            m_values[at + 7] = due;                                     // fdd_clrq
            m_values[at + 8] = op;
            m_values[at + 9] = point;
            if (++pending == kBatch) {
                write(m_full, pending);
                written += pending;
                pending = 0;
            }
        }
        m_due.reset();
        if (pending > 0) {
            PlainStatement rest(m_p, insertSql(pending));
            write(rest, pending);
            written += pending;
        }
        m_p.commit();
        return written;
    }

private:
    static constexpr int kBatch = 500, kColumns = 10;

    static QByteArray dueSql(bool pg, const QByteArray &month)
    {
        const QByteArray mm = QByteArray::number(month.right(2).toInt());
        QByteArray price = "case when coalesce(a.fdn_je, 0) <> 0 then a.fdn_je when b.fdb_sffs = 0 then b.fdn_qfje";
        for (const Item &i : kItems)
            if (i.sqlRule)
                price += QByteArray(" when b.fds_fybzbm = '") + i.code + "01' then " + i.sqlRule;
        price += " end";
        QByteArray sql = "select a.fds_fcbm, a.fds_zhbm, a.fds_ejfybm, b.fdn_ysyf, b.fdn_ysrq, round((" + price + ") * b.fdn_sfzq, 2) "
                         "from tb_zl_fcfyb a join tb_zl_fczlb f on f.fds_fcbm = a.fds_fcbm left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm "
                         "join tb_zl_fybzb b on b.fds_fybzbm = a.fds_fybzbm "
                         "join tb_zl_ejfyb e on e.fds_ejfybm = b.fds_ejfybm and e.fds_fylx = '周期类' "
                         "where f.fds_xmbm = ? and f.fdb_scbs = 0 and trim(coalesce(a.fds_zhbm, '')) <> '' "
                         "and b.fdn_sfzq > 0 and b.fdn_sfkqy is not null "
                         "and case when b.fdn_sfkqy + (" + mm + " / b.fdn_sfzq) * b.fdn_sfzq > 12 then b.fdn_sfkqy + (" + mm +
                         " / b.fdn_sfzq) * b.fdn_sfzq - 12 else b.fdn_sfkqy + (" + mm + " / b.fdn_sfzq) * b.fdn_sfzq end = " + mm + " "
                         "and (a.fds_fcbm, a.fds_ejfybm) not in (select y.fds_fcbm, y.fds_ejfybm from tb_cw_ysmxb y where y.fds_yf = ? "
                         "and y.fds_fcbm is not null and y.fds_ejfybm is not null) "
                         "order by d.fds_dldh, right('000000' || trim(coalesce(f.fds_dyhm, '')), 6), "
                         "right('0000000000' || trim(coalesce(f.fds_fclc, '')), 10), right('0000000000' || trim(coalesce(f.fds_fchm, '')), 10), "
                         "a.fds_ejfybm";
        // LEFT and RIGHT are join keywords to SQLite: the function quoted as our layer registers it.
        return pg ? sql : sql.replace("right(", "\"right\"(");
    }

    static QByteArray insertSql(int rows)
    {
        QByteArray sql = "insert into tb_cw_ysmxb (fds_fcbm, fds_ejfybm, fds_yf, fdn_ysje, fdd_ysrq, fds_ysbm, fds_zhbm, fdd_clrq, "
                         "fds_czybm, fds_ywdbm) values ";
        for (int r = 0; r < rows; ++r)
            sql += r ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        return sql;
    }

    // The standard's due date in the month: its months on, its day (past the month's end, or none,
    // the month's last).
    QByteArray dueDate(const char *offset, const char *day)
    {
        const QByteArray key = QByteArray(offset) + '/' + day;
        if (const auto hit = m_dates.constFind(key); hit != m_dates.cend())
            return *hit;
        int y = m_month.left(4).toInt(), m = m_month.right(2).toInt() + std::atoi(offset);
        while (m > 12) {
            m -= 12;
            ++y;
        }
        const int length = QDate(y, m, 1).daysInMonth(), d = std::atoi(day);
        const QByteArray date = QDate(y, m, d <= 0 || d > length ? length : d).toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 00:00:00";
        m_dates.insert(key, date);
        return date;
    }

    void write(PlainStatement &s, int rows)
    {
        for (int i = 0; i < rows * kColumns; ++i)
            s.bind(i + 1, m_values[size_t(i)]);
        s.run();
    }

    PlainDb &m_p;
    QByteArray m_month;
    PlainStatement m_due, m_now, m_highest, m_full;
    std::vector<QByteArray> m_values = std::vector<QByteArray>(size_t(kBatch * kColumns));
    QHash<QByteArray, QByteArray> m_dates;
};

// The month's rows as stored: room and item to code and amount in fen.
std::map<std::pair<QByteArray, QByteArray>, std::pair<QByteArray, long long>> storedRows(PlainDb &p, const QByteArray &month)
{
    PlainStatement s(p, "select fds_fcbm, fds_ejfybm, fds_ysbm, fdn_ysje from tb_cw_ysmxb where fds_yf = ?");
    s.bind(1, month);
    std::map<std::pair<QByteArray, QByteArray>, std::pair<QByteArray, long long>> out;
    while (s.next())
        out[{s.bytes(0).trimmed(), s.bytes(1).trimmed()}] = {s.bytes(2).trimmed(), s.fen(3)};
    return out;
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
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
        // Areas from 60 to 149.5 by halves.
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
    p.tiesOn();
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
    PlainGeneration plainGeneration(p, base.isPg(), Month);
    int plainWritten = 0;
    auto plainGenerate = [&] { plainWritten = plainGeneration.run(Project, SuperUserCode.toUtf8(), gs_ywdbm.toUtf8()); };
    // Rounds alternate the sides (ours, plain, ours, plain), the month's rows deleted and pending
    // events flushed before each timed span; each side's rows of the first round kept to compare.
    double ours = 1e300, plain = 1e300;
    std::map<std::pair<QByteArray, QByteArray>, std::pair<QByteArray, long long>> oursRows, plainRows;
    for (int r = 0; r < Runs; ++r) {
        ofMonth.run();
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, generate));
        if (r == 0)
            oursRows = storedRows(p, Month);
        ofMonth.run();
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainGenerate));
        if (r == 0)
            plainRows = storedRows(p, Month);
    }
    // Every row's code and amount the same.
    if (oursRows.size() != size_t(Rooms * Due) || plainWritten != Rooms * Due || oursRows != plainRows) {
        std::fprintf(stderr, "generation: ours %zu rows, the plain side's %zu\n", oursRows.size(), plainRows.size());
        int shown = 0;
        for (const auto &[key, v] : oursRows) {
            const auto it = plainRows.find(key);
            if (it == plainRows.end() || it->second != v) {
                std::fprintf(stderr, "  %s %s: ours %s %s, plain %s %s\n", key.first.constData(), key.second.constData(), v.first.constData(),
                             bench::yuan(v.second).constData(), it == plainRows.end() ? "-" : it->second.first.constData(),
                             it == plainRows.end() ? "-" : bench::yuan(it->second.second).constData());
                if (++shown == 10)
                    break;
            }
        }
        return 1;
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
        // Each row's columns as text, its code and amount kept apart to compare.
        struct PageRow {
            std::vector<QString> columns;
            QByteArray code;
            long long amount;
        };
        std::vector<PageRow> out;
        const int codeColumn = 5, amountColumn = 3;   // fds_ysbm, fdn_ysje in the page's select
        auto plainPage = [&] {
            for (int i = 0; i < pageValues.size(); ++i)
                select.bind(i + 1, pageValues[i].toString().toUtf8());
            out.clear();
            while (select.next()) {
                const int columns = select.columns();
                PageRow row;
                row.columns.reserve(size_t(columns));
                for (int i = 0; i < columns; ++i)
                    row.columns.push_back(select.text(i));
                row.code = select.bytes(codeColumn).trimmed();
                row.amount = select.fen(amountColumn);
                out.push_back(std::move(row));
            }
            select.reset();
            projectName.bind(1, Project);
            while (projectName.next())
                projectName.text(0);
            projectName.reset();
        };
        double page = 1e300, pagePlain = 1e300;
        for (int r = 0; r < Runs; ++r) {
            QApplication::processEvents();
            page = std::min(page, bench::best(1, [] {}, oursPage));
            QApplication::processEvents();
            pagePlain = std::min(pagePlain, bench::best(1, [] {}, plainPage));
        }
        if (w->dw_sk->dataStore()->getItemString(1, QStringLiteral("fds_fcbm")).trimmed() != QString::fromUtf8(room(pageBuilding * RoomsPerBuilding))) {
            std::fprintf(stderr, "page: not sorted by room\n");
            return 1;
        }
        // The same rows: their codes and amounts to the fen.
        std::map<QByteArray, long long> oursShown, plainShown;
        dw::DataStore *shown = w->dw_sk->dataStore();
        for (int r = 1; r <= shown->rowCount(); ++r)
            oursShown[shown->getItemString(r, QStringLiteral("fds_ysbm")).trimmed().toUtf8()] =
                (long long)shown->getItemNumber(r, QStringLiteral("fdn_ysje")).round(2).rescaled(2).coefficient();
        for (const PageRow &row : out)
            plainShown[row.code] = row.amount;
        if (out.size() != size_t(expect) || oursShown != plainShown) {
            std::fprintf(stderr, "page: ours %zu rows, the plain side's %zu, the same codes and amounts: %s\n", oursShown.size(),
                         out.size(), oursShown == plainShown ? "yes" : "no");
            return 1;
        }
        bench::report(base.line("receivables_page").constData(), "ours", page, pagePlain);
    }

    w->dw_sk->dataStore()->reset();
    w->close();
    t.disconnect();
    return 0;
}
