// One month's apportionment at size: a three-level water tree over 20,000 rooms of one project. A
// top meter; ten level-2 meters that take part in same-level apportionment with a public meter by
// household and one by area beside them; under each level-2 meter twenty leaf meters (200 in all,
// by quantity, per household and by area in turn) that take part, with a public meter by household
// and one by area; a hundred rooms on each leaf, one water reading each; the last year's
// receivables of 500 rooms, water of earlier readings and a fee raised without one by turns.
// - apportion: the fee-entry sheet's "分摊计算(&O)" from its start to the grid's save.
//   Ours: the sheet's run (the master meters of the month, the readings with their rooms' masters,
//   areas, standards and rounding, the grid retrieved again, each row's share and amount), then
//   "保存(&S)": one update per reading row and, per row whose amount changed, its receivable's.
//   Plain: prepared once on the plain side's connection: the master meters and their month's
//   usage read by hand from the register and readings (not the sheet's view), the grid's own
//   retrieval statement (its layout's text over base tables), each leaf's rooms' usage,
//   households and area, each reading row with its master and standard, then in one transaction
//   one update of the five reckoned columns per row and the receivable update per row.
// Prints "ms apportion_<side> <v>" and "ratio apportion <ours / plain>"; the best of five
// alternated rounds of each side counts. Goal: <= 2. The bench stops non-zero when the sides
// differ: the plain grid's rows, or the rows our run shared against those the plain side updated.
// The rounds alternate the sides (ours, plain, ours, plain), so both meet the disk at the same pace
// (each side's runs came back to back before), and events still pending are handled between
// rounds, outside the timed spans.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the line is named pg_apportion: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h).
#include "bench_pg.h"
#include "bench_support.h"
#include "plain_db.h"
#include "finlib/charges/w_cs_fylr.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Rooms = bench::sized(20000, 4000);   // twenty rooms to a leaf at least
constexpr int Middle = 10;               // level-2 meters
constexpr int LeavesEach = 20;           // leaves under each
const int RoomsEach = Rooms / (Middle * LeavesEach);
const int Receivables = bench::sized(6000, 300);
const int Rounds = bench::sized(5, 1);   // of each side, alternated
const char *const kQuestion = " 计算分摊之前应将该项目所有总、分表数据录入,\t\t\t\r\n你现在要计算分摊吗?";

// Twelve characters, as the room code's column holds (the last room of a building was 1000 once,
// thirteen, which only SQLite stores).
QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray leaf(int j)
{
    return "W3" + QByteArray::number(1000 + j);
}

int usage(int i)
{
    return 1 + i % 20;
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    p.exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', '001001')");
    PlainStatement b(p, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)");
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_qtys1, "
                           "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, '1', ?, ?, ?, ?, ?, 0)");
    // Water at a price with a loss rate; a second water meter (reclaimed water) in some rooms, with
    // no standard of its own.
    p.exec("update tb_zl_fybzb set fdn_shl = 0.05, fdn_qfje = 3.15, fdb_sffs = 0 where fds_fybzbm = '00100200101'");
    p.exec("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fds_cbmc, fdb_tsbs, fdn_zljll, fdn_jsrq, fdb_csbs, fdb_scbs, "
           "fdn_qz, fdb_czbs, fdn_sjpx, fds_dw) values ('001002009', '001002', '中水费', '走表类', '中水', 0, 0, 0, 0, 0, 2, 0, 9, '立方米')");
    PlainStatement c(p, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdb_sxbs) "
                           "values (?, ?, ?, ?, '202401', 100, ?, 1, ?)");
    PlainStatement s(p, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, '001002001', '00100200101', ?)");
    // The receivable of each effective reading, which takes its amount when the reading is saved.
    PlainStatement linked(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) "
                                "values (?, ?, ?, '202401', '001002001', 0, ?)");
    PlainStatement m(p, "insert into tb_cw_zbdyb (fds_zbbm, fds_zbmc, fds_zblx, fdn_js, fds_sjbm, fds_xmbm, fdn_yblx, fdn_tjft, fdn_xjft) "
                           "values (?, ?, '058002', ?, ?, '001001', ?, ?, ?)");
    PlainStatement d(p, "insert into tb_cw_zbdsb (fds_cbbm, fds_zbbm, fds_xmbm, fds_yf, fdn_syds, fdn_byds) values (?, ?, '001001', '202401', 0, ?)");
    auto meter = [&](const QByteArray &code, int level, const QByteArray &parent, int use, int sameLevel, int mode, int used) {
        m.bind(1, code);
        m.bind(2, "表" + code);
        m.bind(3, QByteArray::number(level));
        m.bind(4, parent);
        m.bind(5, QByteArray::number(use));
        m.bind(6, QByteArray::number(sameLevel));
        m.bind(7, QByteArray::number(mode));
        m.run();
        d.bind(1, code + "202401");
        d.bind(2, code);
        d.bind(3, QByteArray::number(used));
        d.run();
    };
    for (int k = 1; k <= Rooms / 1000; ++k) {
        const QByteArray code = QStringLiteral("001001%1").arg(k, 3, 10, QLatin1Char('0')).toUtf8();
        b.bind(1, code);
        b.bind(2, QByteArray::number(k));
        b.bind(3, QByteArray::number(k) + "号楼");
        b.bind(4, QByteArray::number(k));
        b.run();
    }
    // Each leaf's rooms use 1050 on their water meters (and a few more on their second ones); a leaf reads 50 more, a level-2 meter 300 more than its leaves and
    // its public meters, the top 1000 more than its meters.
    const int leafUsage = RoomsEach / 20 * 210 + 50;
    const int middleUsage = LeavesEach * leafUsage + 200 + 300;
    meter("W1", 1, "", 1, 0, 0, Middle * middleUsage + 2000 + 1000);
    // One public meter under each parent: of two under one parent the one found last decides, and
    // the order of the month's meters is the server's.
    meter("WP2", 2, "W1", 0, 0, 3, 2000);
    for (int k = 0; k < Middle; ++k) {
        const QByteArray mid = "W2" + QByteArray::number(100 + k);
        meter(mid, 2, "W1", 1, 1, 2, middleUsage);
        meter(mid + "P", 3, mid, 0, 0, 2, 200);
        for (int j = k * LeavesEach; j < (k + 1) * LeavesEach; ++j)
            meter(leaf(j), 3, mid, 1, 1, 1 + j % 3, leafUsage);
    }
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i);
        r.bind(1, fc);
        r.bind(2, QByteArray::number(i));
        r.bind(3, fc.left(9));
        r.bind(4, QByteArray::number(1 + (i % 1000) / 100));
        r.bind(5, QByteArray::number(i % 100));
        r.bind(6, leaf(i / RoomsEach));
        r.bind(7, QByteArray::number(80 + i % 50));
        r.bind(8, QByteArray::number(60 + i % 40));
        r.run();
        const QByteArray reading = "C" + QByteArray::number(100000000000000LL + i), account = QByteArray::number(10000000 + i);
        const bool effective = i % 4 == 0;
        c.bind(1, reading);
        c.bind(2, account);
        c.bind(3, fc);
        c.bind(4, "001002001");
        c.bind(5, QByteArray::number(100 + usage(i)));
        c.bind(6, effective ? "1" : "0");
        c.run();
        if (i % 50 == 7) {
            c.bind(1, "D" + QByteArray::number(100000000000000LL + i));
            c.bind(4, "001002009");
            c.bind(5, "103");
            c.bind(6, "0");
            c.run();
        }
        s.bind(1, fc + "001002001");
        s.bind(2, fc);
        s.bind(3, account);
        s.run();
        if (effective) {
            linked.bind(1, "L" + QByteArray::number(100000000000000LL + i));
            linked.bind(2, account);
            linked.bind(3, fc);
            linked.bind(4, reading);
            linked.run();
        }
    }
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) "
                           "values (?, ?, ?, ?, ?, 20, ?)");
    for (int i = 0; i < Receivables; ++i) {
        const int at = i % 500;
        const QByteArray month = "2023" + QByteArray::number(101 + i / 500 % 12).right(2);
        y.bind(1, "Y" + QByteArray::number(100000000000000LL + i));
        y.bind(2, QByteArray::number(10000000 + at));
        y.bind(3, room(at));
        y.bind(4, month);
        y.bind(5, i % 2 ? "001002001" : "001001001");
        if (i % 2)
            y.bind(6, "H" + QByteArray::number(100000000000000LL + i));
        else
            y.bindNull(6);
        y.run();
    }
    p.tiesOn();
    p.exec("commit");
    p.exec("analyze");
}

// Answers the run's question Yes; any other message stops the bench.
class Operator : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QString::fromUtf8(kQuestion))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

// The month's master meters, read by hand from the register and its readings (where the sheet
// reads them through its view): usage, and the usage of the meters under the same parent that take
// part in same-level apportionment, in code order. One reading a meter and month, so no grouping.
const char *const kMeters =
    "select z.fds_zbbm, z.fds_zblx, z.fdn_js, coalesce(z.fds_sjbm, ''), z.fdn_yblx, z.fdn_tjft, z.fdn_xjft, "
    "d.fdn_byds - d.fdn_syds, "
    "coalesce((select sum(s.fdn_byds - s.fdn_syds) from tb_cw_zbdyb y join tb_cw_zbdsb s on s.fds_zbbm = y.fds_zbbm "
    "and s.fds_yf = d.fds_yf where y.fds_sjbm = z.fds_sjbm and y.fdn_tjft = 1), 0) "
    "from tb_cw_zbdyb z join tb_cw_zbdsb d on d.fds_zbbm = z.fds_zbbm where z.fds_xmbm = ? and d.fds_yf = ? order by z.fds_zbbm";
// The deepest level of the project's meters read in any month.
const char *const kLevels =
    "select max(z.fdn_js) from tb_cw_zbdyb z where z.fds_xmbm = ? and exists (select 1 from tb_cw_zbdsb d where d.fds_zbbm = z.fds_zbbm)";
// The month's readings of the project's rooms in the grid's order, each with what its share and
// amount take: the fee item's name and places, the room's master meters and areas, the charge
// standard the room's fee item names (its loss rate, price and pricing mode), the master meter's
// downward method by the fee item's kind.
const char *const kRows =
    "select c.fds_cbbm, c.fds_fcbm, c.fds_ejfybm, coalesce(e.fds_ejfymc, ''), c.fdn_syds, c.fdn_byds, c.fdn_bb, c.fdb_sxbs, "
    "coalesce(f.fds_qtys1, ''), coalesce(f.fds_qtys2, ''), coalesce(f.fds_qtys3, ''), f.fdn_jzmj, f.fdn_tnmj, "
    "b.fdn_shl, b.fdn_qfje, b.fdb_sffs, (b.fds_fybzbm is not null), e.fdn_qz, coalesce(e.fdb_scbs, 0) "
    "from tb_cw_cbjlb c join tb_zl_fczlb f on f.fds_fcbm = c.fds_fcbm left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm "
    "left join tb_zl_ejfyb e on e.fds_ejfybm = c.fds_ejfybm "
    "left join tb_zl_fybzb b on b.fds_fybzbm = (select a.fds_fybzbm from tb_zl_fcfyb a "
    "where a.fds_ejfybm = c.fds_ejfybm and a.fds_fcbm = c.fds_fcbm limit 1) "
    "where \"left\"(c.fds_fcbm, 6) = ? and c.fds_yf = ? and f.fds_xmbm = ? "
    "order by d.fds_dldh, \"right\"('000000' || trim(coalesce(f.fds_dyhm, '')), 6), "
    "\"right\"('0000000000' || trim(coalesce(f.fds_fclc, '')), 10), \"right\"('0000000000' || trim(coalesce(f.fds_fchm, '')), 10), "
    "c.fds_ejfybm";
// Every meter's downward method, as the run reads the room's master meter's from the register.
const char *const kMethods = "select fds_zbbm, fdn_xjft from tb_cw_zbdyb";

// The five worked-out columns of the month's readings and the amounts of the receivables, read back
// as stored, in key order.
const char *const kReadBack =
    "select fds_cbbm, fdn_shl, fdn_gtl, fdn_sjyl, fdn_ysje, fdn_dj from tb_cw_cbjlb where fds_yf = '202401' order by fds_cbbm";
const char *const kReceivablesBack = "select fds_ysbm, fdn_ysje from tb_cw_ysmxb order by fds_ysbm";

std::optional<Decimal> decimal(const PlainStatement &q, int i)
{
    if (q.isNull(i))
        return std::nullopt;
    return Decimal::parse(q.chars(i));
}

// The month's master meters as the run holds them.
struct Meter {
    QByteArray code, type, parent;
    int level = 0, use = 0, sameLevel = 0, method = 0;
    std::optional<Decimal> usage, total;
    Decimal gtl;
    int parentRow = -1;
};

// A reading row and what its share takes.
struct Reading {
    QByteArray code, room, item, name;
    Decimal previous, current, ratio;
    bool effective = false;
    QByteArray master[3];
    std::optional<Decimal> gross, inner, lossRate, price;
    int mode = 0;
    bool standard = false, itemLive = true;
    int places = 2;
    int words = 0;   // a bit for each kind word the fee item's name holds
    // Worked out.
    bool shared = false;
    Decimal shl, gtl, sjyl, ysje, dj;
};

// The kind of a fee item by its name: 0 water, 1 electricity, 2 gas; the first test that holds decides.
int kindOf(const QByteArray &name)
{
    if (name.contains("水费"))
        return 0;
    if (name.contains("电费"))
        return 1;
    return 2;
}
const char *const kTypes[] = {"058002", "058003", "058004"};
const char *const kWords[] = {"水费", "电费", "气费"};

// A quotient with every place a Decimal holds: shares are kept exact and a row's share is rounded
// once, to the fen, the public meters' shares of its room included.
Decimal exact(const Decimal &whole, const Decimal &by)
{
    return whole.divide(by, Decimal::MaxScale).value_or(Decimal(0));
}

// The fee item's rounding of an amount: its places, half away from zero; a result below the
// smallest unit of those places is kept unrounded.
Decimal keptToPlaces(const Decimal &amount, int places)
{
    const Decimal rounded = amount.round(places);
    const Decimal unit = places == 2 ? Decimal::fromRaw(1, 2) : places == 1 ? Decimal::fromRaw(1, 1) : places == 0 ? Decimal(1) : Decimal(-1);
    if (places >= 0 && places <= 2 && rounded < unit)
        return amount;
    return rounded;
}

// The share rules worked by hand over what the plain side read: the same-level pass over the
// meters, each reading's share by its master meter's method with the public meters' share of its
// room, then its usage, loss, billed usage, price and amount.
class Shares {
public:
    std::vector<Meter> meters;
    std::vector<Reading> rows;
    QHash<QByteArray, int> methods;
    int deepest = 0;

    bool work()
    {
        index();
        if (!sameLevel())
            return false;
        totals();
        plan();
        // The kinds of rows this run has passed, by room: a bit for each kind word the fee item's
        // name holds.
        QHash<QByteArray, int> passed;
        for (Reading &r : rows) {
            const Decimal used = r.current - r.previous;
            if (!(used > Decimal(0)))
                continue;
            int &seen = passed[r.room];
            const std::optional<Decimal> share = shareOf(r, kindOf(r.name), used, seen);
            seen |= r.words;
            if (!share)
                continue;
            r.gtl = *share;
            r.shared = true;
            amounts(r);
        }
        return true;
    }

private:
    QHash<QByteArray, int> m_row;
    // Per master meter and kind: the sub-meter total, the rooms with positive usage and their areas.
    struct Under {
        Decimal metered, gross, inner;
        int households = 0;
    };
    QHash<QByteArray, std::array<Under, 3>> m_under;
    QHash<QByteArray, std::array<int, 3>> m_readingsOfRoom;
    // A public meter's total over its room set, by its method.
    std::vector<std::optional<Decimal>> m_publicTotal;
    // By kind and level: the public meters with usage, in row order, each with the rows it writes
    // and the row whose share it adds; by level, the rows that take their parent's share.
    struct Writes {
        int meter;
        std::vector<int> rows;
        int above;
    };
    std::vector<std::vector<Writes>> m_plan[3];
    std::vector<std::vector<int>> m_passDown;

    static int kindOfType(const QByteArray &type)
    {
        for (int k = 0; k < 3; ++k)
            if (type == kTypes[k])
                return k;
        return -1;
    }

    void index()
    {
        for (int i = 0; i < int(meters.size()); ++i)
            m_row.insert(meters[size_t(i)].code, i);
        for (Meter &m : meters)
            m.parentRow = m.parent.isEmpty() ? -1 : m_row.value(m.parent, -1);
        for (Reading &r : rows)
            for (int k = 0; k < 3; ++k)
                if (r.name.contains(kWords[k]))
                    r.words |= 1 << k;
    }

    bool below(int row, int ancestor) const
    {
        for (int r = meters[size_t(row)].parentRow, steps = 0; r >= 0 && steps < 64; r = meters[size_t(r)].parentRow, ++steps)
            if (r == ancestor)
                return true;
        return false;
    }

    bool sameLevel()
    {
        for (int level = 2; level <= deepest; ++level)
            for (Meter &m : meters) {
                if (m.level != level || m.sameLevel != 1 || m.parentRow < 0)
                    continue;
                if (!m.usage || !m.total || !meters[size_t(m.parentRow)].usage) {
                    m.usage.reset();
                    continue;
                }
                if (m.total->isZero())
                    continue;
                Decimal publicUsage;
                for (const Meter &o : meters)
                    if (o.parent == m.parent && o.use == 0 && o.sameLevel == 0 && o.usage)
                        publicUsage += *o.usage;
                const Decimal x = exact(*m.usage * ((*meters[size_t(m.parentRow)].usage - *m.total) - publicUsage), *m.total);
                if (x < Decimal(0)) {
                    std::fprintf(stderr, "apportion: the plain side finds a master meter below its sub-meters\n");
                    return false;
                }
                m.usage = *m.usage + x.round(2);
            }
        return true;
    }

    void totals()
    {
        QSet<QByteArray> counted;
        for (const Reading &r : rows)
            for (int kind = 0; kind < 3; ++kind) {
                if (!(r.words & (1 << kind)))
                    continue;
                ++m_readingsOfRoom[r.room][size_t(kind)];
                const QByteArray &master = r.master[kind];
                if (!r.itemLive || master.isEmpty())
                    continue;
                Under &u = m_under[master][size_t(kind)];
                u.metered += (r.current - r.previous) * r.ratio;
                if (r.current - r.previous > Decimal(0) && !counted.contains(master + '|' + QByteArray::number(kind) + '|' + r.room)) {
                    counted.insert(master + '|' + QByteArray::number(kind) + '|' + r.room);
                    ++u.households;
                    u.gross += r.gross.value_or(Decimal(0));
                    u.inner += r.inner.value_or(Decimal(0));
                }
            }
        // Each public meter's room set: the rooms whose master meter of its type hangs under its
        // parent (or anywhere, without a parent), with a reading of the type this month.
        m_publicTotal.assign(meters.size(), std::nullopt);
        for (int q = 0; q < int(meters.size()); ++q) {
            const Meter &pub = meters[size_t(q)];
            const int kind = kindOfType(pub.type);
            if (pub.use != 0 || pub.method == 0 || kind < 0 || pub.method > 4)
                continue;
            Decimal total;
            QSet<QByteArray> rooms;
            for (const Reading &r : rows) {
                if (!(r.words & (1 << kind)))
                    continue;
                const int m = m_row.value(r.master[kind], -1);
                if (m < 0 || meters[size_t(m)].type != pub.type)
                    continue;
                if (!pub.parent.isEmpty() && meters[size_t(m)].parent != pub.parent && (pub.parentRow < 0 || !below(m, pub.parentRow)))
                    continue;
                const Decimal used = r.current - r.previous;
                if (pub.method == 1) {
                    total += used;
                    continue;
                }
                if (!(used > Decimal(0)) || rooms.contains(r.room))
                    continue;
                rooms.insert(r.room);
                total += pub.method == 2 ? Decimal(1) : pub.method == 3 ? r.gross.value_or(Decimal(0)) : r.inner.value_or(Decimal(0));
            }
            m_publicTotal[size_t(q)] = total;
        }
    }

    void plan()
    {
        m_passDown.assign(size_t(deepest) + 1, {});
        for (int k = 0; k < 3; ++k)
            m_plan[k].assign(size_t(deepest) + 1, {});
        for (int level = 1; level <= deepest; ++level) {
            for (int q = 0; q < int(meters.size()); ++q) {
                const Meter &pub = meters[size_t(q)];
                const int kind = kindOfType(pub.type);
                if (pub.level != level || pub.use != 0 || pub.method == 0 || kind < 0 || !pub.usage || !(*pub.usage > Decimal(0)))
                    continue;
                Writes w{q, {}, pub.parent.isEmpty() ? -1 : pub.parentRow};
                for (int m = 0; m < int(meters.size()); ++m)
                    if (meters[size_t(m)].type == pub.type && meters[size_t(m)].level == level
                        && (pub.parent.isEmpty() || meters[size_t(m)].parent == pub.parent))
                        w.rows.push_back(m);
                m_plan[kind][size_t(level)].push_back(std::move(w));
            }
            for (int m = 0; m < int(meters.size()); ++m)
                if (meters[size_t(m)].level == level && meters[size_t(m)].parentRow >= 0)
                    m_passDown[size_t(level)].push_back(m);
        }
    }

    // The public meters' shares of one room, level by level, into the meters' gtl.
    void publicShares(const Reading &r, const Decimal &weight, int kind)
    {
        for (int level = 1; level <= deepest; ++level) {
            const std::vector<Writes> &writes = m_plan[kind][size_t(level)];
            for (const Writes &w : writes) {
                const Meter &pub = meters[size_t(w.meter)];
                Decimal share;
                const std::optional<Decimal> &total = m_publicTotal[size_t(w.meter)];
                if (total && *total > Decimal(0)) {
                    const Decimal by = pub.method == 2 ? Decimal(1)
                                       : pub.method == 1 ? weight
                                       : pub.method == 3 ? r.gross.value_or(Decimal(0)) : r.inner.value_or(Decimal(0));
                    share = exact(*pub.usage * by, *total);
                }
                const Decimal above = w.above >= 0 ? meters[size_t(w.above)].gtl : Decimal(0);
                for (const int m : w.rows)
                    meters[size_t(m)].gtl = share + above;
            }
            if (level >= 2 && writes.empty())
                for (const int m : m_passDown[size_t(level)])
                    meters[size_t(m)].gtl = meters[size_t(meters[size_t(m)].parentRow)].gtl;
        }
    }

    std::optional<Decimal> shareOf(const Reading &r, int kind, const Decimal &used, int passed)
    {
        const QByteArray &master = r.master[kind];
        // No master meter of the kind: the row is left as it was.
        if (master.isEmpty())
            return std::nullopt;
        const int method = methods.value(master, 0);
        if (method < 1 || method > 4)
            return Decimal(0);
        const auto at = m_under.constFind(master);
        const Under u = at == m_under.cend() ? Under() : (*at)[size_t(kind)];
        if (u.metered.isZero())
            return Decimal(0);
        const std::optional<Decimal> area = method == 3 ? r.gross : method == 4 ? r.inner : std::optional<Decimal>(Decimal(0));
        if (method == 2 && u.households == 0)
            return Decimal(0);
        if ((method == 3 && u.gross.isZero()) || (method == 4 && u.inner.isZero()))
            return Decimal(0);
        publicShares(r, method == 1 ? used : method == 2 ? Decimal(0) : area.value_or(Decimal(0)), kind);
        const int count = m_readingsOfRoom.value(r.room)[size_t(kind)];
        const int m = m_row.value(master, -1);
        if (m < 0 || !meters[size_t(m)].usage)
            return Decimal(0);
        const Decimal rest = *meters[size_t(m)].usage - u.metered;
        Decimal share;
        if (method == 1)
            share = exact(used * rest, u.metered);
        else if (method == 2)
            share = exact(rest, Decimal(u.households));
        else {
            // An empty area gives an empty share, which counts as 0.
            if (!area)
                return Decimal(0);
            share = exact(*area * rest, method == 3 ? u.gross : u.inner);
        }
        const bool earlier = passed & (1 << kind);
        if (count != 1 && earlier)
            return method == 1 ? share.round(2) : Decimal(0);
        return (share + meters[size_t(m)].gtl).round(2);
    }

    // The row's usage, loss, billed usage, price and amount from its readings, share and standard.
    static void amounts(Reading &r)
    {
        const Decimal used = (r.current - r.previous) * r.ratio;
        const Decimal withLoss = used * (Decimal(1) + r.lossRate.value_or(Decimal(0)));
        r.shl = withLoss - used;
        r.sjyl = withLoss + r.gtl;
        if (r.sjyl < Decimal(0)) {
            std::fprintf(stderr, "apportion: the plain side finds a billed usage below zero\n");
            std::exit(1);
        }
        const Decimal price = r.price.value_or(Decimal(0));
        if (r.standard && r.mode != 0) {
            std::fprintf(stderr, "apportion: the plain side prices by unit price only\n");
            std::exit(1);
        }
        r.ysje = keptToPlaces(r.sjyl * price, r.places);
        r.dj = price;
    }
};

// An amount as stored, at its scale: null kept apart from 0.
QByteArray stored(const PlainStatement &q, int i, int scale)
{
    if (q.isNull(i))
        return "null";
    const std::optional<Decimal> d = Decimal::parse(q.chars(i));
    return d ? d->rescaled(scale).toString().toUtf8() : QByteArray("?") + q.chars(i);
}

QByteArray list(const std::vector<QByteArray> &values)
{
    QByteArray out = "{";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ',';
        out += values[i];
    }
    return out + '}';
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Operator answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    bench::BenchDatabase base(app.arguments(), "apportion", 5448);
    if (!base.open(t, dir.path(), QStringLiteral("apportion")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    PlainDb &p = base.plain();
    fill(p);
    // The operator holds the apportionment's and the readings page's save rights, which their buttons
    // and the save read when they act.
    for (const char *right : {"02_04_21", "02_04_10"})
        if (t.execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, '02_04')"),
                      {gs_czybm, QString::fromLatin1(right)}) != 0) {
            std::fprintf(stderr, "grant: %s\n", qPrintable(t.SQLErrText));
            return 1;
        }

    auto *w = new w_cs_fylr;
    w->open();
    {
    // The month's readings as entered and their receivables as raised, none shared yet; the grid
    // as a query leaves it.
    const auto fresh = [&] {
        p.exec("update tb_cw_cbjlb set fdn_shl = null, fdn_gtl = null, fdn_sjyl = null, fdn_ysje = null, fdn_dj = null");
        p.exec("update tb_cw_ysmxb set fdn_ysje = 0 where fds_ysbm like 'L%'");
    };
    PlainStatement meters(p, kMeters), levels(p, kLevels), rows(p, kRows), methods(p, kMethods);
    const bool pg = base.isPg();
    // SQLite: one prepared update a row in one transaction. PostgreSQL: one update of all the
    // rows from arrays, one of the changed readings' receivables.
    PlainStatement update(p, pg ? QByteArray("update tb_cw_cbjlb c set fdn_shl = u.shl, fdn_gtl = u.gtl, fdn_sjyl = u.sjyl, fdn_ysje = u.ysje, "
                                             "fdn_dj = u.dj from unnest(?::varchar[], ?::numeric[], ?::numeric[], ?::numeric[], "
                                             "?::numeric[], ?::numeric[]) as u(code, shl, gtl, sjyl, ysje, dj) where c.fds_cbbm = u.code")
                                : QByteArray("update tb_cw_cbjlb set fdn_shl = ?, fdn_gtl = ?, fdn_sjyl = ?, fdn_ysje = ?, fdn_dj = ? "
                                             "where fds_cbbm = ?"));
    PlainStatement receivable(p, pg ? QByteArray("update tb_cw_ysmxb y set fdn_ysje = u.ysje from unnest(?::varchar[], ?::numeric[]) "
                                                 "as u(code, ysje) where y.fds_cbbm = u.code")
                                    : QByteArray("update tb_cw_ysmxb set fdn_ysje = ? where fds_cbbm = ?"));
    int listed = 0;
    auto plainRun = [&] {
        Shares work;
        meters.bind(1, "001001");
        meters.bind(2, "202401");
        levels.bind(1, "001001");
        while (meters.next()) {
            Meter m;
            m.code = meters.bytes(0);
            m.type = meters.bytes(1);
            m.level = meters.bytes(2).toInt();
            m.parent = meters.bytes(3).trimmed();
            m.use = meters.bytes(4).toInt();
            m.sameLevel = meters.bytes(5).toInt();
            m.method = meters.bytes(6).toInt();
            m.usage = decimal(meters, 7);
            m.total = decimal(meters, 8);
            work.meters.push_back(std::move(m));
        }
        meters.reset();
        work.deepest = levels.first().toInt();
        while (methods.next())
            work.methods.insert(methods.bytes(0).trimmed(), methods.bytes(1).toInt());
        methods.reset();
        rows.bind(1, "001001");
        rows.bind(2, "202401");
        rows.bind(3, "001001");
        while (rows.next()) {
            Reading r;
            r.code = rows.bytes(0);
            r.room = rows.bytes(1).trimmed();
            r.item = rows.bytes(2);
            r.name = rows.bytes(3);
            r.previous = decimal(rows, 4).value_or(Decimal(0));
            r.current = decimal(rows, 5).value_or(Decimal(0));
            r.ratio = decimal(rows, 6).value_or(Decimal(0));
            r.effective = rows.bytes(7).toInt() == 1;
            for (int k = 0; k < 3; ++k)
                r.master[k] = rows.bytes(8 + k).trimmed();
            r.gross = decimal(rows, 11);
            r.inner = decimal(rows, 12);
            r.lossRate = decimal(rows, 13);
            r.price = decimal(rows, 14);
            r.mode = rows.isNull(15) ? 1 : rows.bytes(15).toInt();
            r.standard = rows.bytes(16) == "1" || rows.bytes(16) == "t";
            r.places = rows.isNull(17) ? 2 : rows.bytes(17).toInt();
            r.itemLive = rows.bytes(18).toInt() == 0;
            work.rows.push_back(std::move(r));
        }
        rows.reset();
        listed = int(work.rows.size());
        if (!work.work())
            std::exit(1);
        p.begin();
        if (pg) {
            std::vector<QByteArray> code, shl, gtl, sjyl, ysje, dj, owing, amount;
            for (const Reading &r : work.rows) {
                if (!r.shared)
                    continue;
                code.push_back(r.code);
                shl.push_back(r.shl.toString().toUtf8());
                gtl.push_back(r.gtl.toString().toUtf8());
                sjyl.push_back(r.sjyl.toString().toUtf8());
                ysje.push_back(r.ysje.toString().toUtf8());
                dj.push_back(r.dj.toString().toUtf8());
                if (r.effective) {
                    owing.push_back(r.code);
                    amount.push_back(ysje.back());
                }
            }
            for (const auto &[i, v] : {std::pair{1, &code}, {2, &shl}, {3, &gtl}, {4, &sjyl}, {5, &ysje}, {6, &dj}})
                update.bind(i, list(*v));
            update.run();
            receivable.bind(1, list(owing));
            receivable.bind(2, list(amount));
            receivable.run();
        } else {
            for (const Reading &r : work.rows) {
                if (!r.shared)
                    continue;
                update.bind(1, r.shl.toString().toUtf8());
                update.bind(2, r.gtl.toString().toUtf8());
                update.bind(3, r.sjyl.toString().toUtf8());
                update.bind(4, r.ysje.toString().toUtf8());
                update.bind(5, r.dj.toString().toUtf8());
                update.bind(6, r.code);
                update.run();
            }
            for (const Reading &r : work.rows) {
                if (!r.shared || !r.effective)
                    continue;
                receivable.bind(1, r.ysje.toString().toUtf8());
                receivable.bind(2, r.code);
                receivable.run();
            }
        }
        p.commit();
    };

    // What a side's round left: each reading's five worked-out columns (the price at its four
    // places) and each receivable's amount.
    PlainStatement readBack(p, kReadBack), receivablesBack(p, kReceivablesBack);
    const auto left = [&] {
        std::vector<QByteArray> cells;
        while (readBack.next()) {
            cells.push_back(readBack.bytes(0));
            for (int i = 1; i <= 5; ++i)
                cells.push_back(stored(readBack, i, i == 5 ? 4 : 2));
        }
        readBack.reset();
        while (receivablesBack.next()) {
            cells.push_back(receivablesBack.bytes(0));
            cells.push_back(stored(receivablesBack, 1, 2));
        }
        receivablesBack.reset();
        return cells;
    };

    // Rounds alternate the sides (ours, plain, ours, plain), each from the readings as entered,
    // pending events handled before each timed span; what each round stored is compared.
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Rounds; ++r) {
        fresh();
        f_setwhere(w->dw_1, QStringLiteral("left(fds_fcbm,6) = ? and fds_yf = ?"), {QStringLiteral("001001"), QStringLiteral("202401")});
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, [&] {
            w->cb_9->click();
            w->cb_5->click();
        }));
        const std::vector<QByteArray> afterOurs = left();
        fresh();
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainRun));
        const std::vector<QByteArray> afterPlain = left();
        if (afterOurs.size() != afterPlain.size()) {
            std::fprintf(stderr, "apportion: %d stored values against the plain side's %d\n", int(afterOurs.size()), int(afterPlain.size()));
            return 1;
        }
        for (size_t i = 0; i < afterOurs.size(); ++i)
            if (afterOurs[i] != afterPlain[i]) {
                size_t key = i;
                while (key > 0 && (afterOurs[key].startsWith('C') || afterOurs[key].startsWith('D') || afterOurs[key].startsWith('L')
                                   || afterOurs[key].startsWith('Y')) == false)
                    --key;
                std::fprintf(stderr, "apportion: round %d, %s stores %s as its value %d, the plain side %s\n", r + 1,
                             afterOurs[key].constData(), afterOurs[i].constData(), int(i - key), afterPlain[i].constData());
                return 1;
            }
    }
    if (listed < Rooms) {
        std::fprintf(stderr, "apportion: the plain side read %d readings\n", listed);
        return 1;
    }
    bench::report(base.line("apportion").constData(), "ours", ours, plain);
    }
    w->forceClose();
    t.disconnect();
    return 0;
}
