#pragma once
// The materials' receipt batches at size, on SQLite: 1,000 materials, 1,000,000 receipt lines of
// 40,000 confirmed order receipts, 200,000 of them open batches (the rest issued in full), and a
// few returns to supplier against open batches of the first materials.
#include "bench_support.h"

#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"

#include <QDate>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vq::bench {

const int Materials = bench::sized(1000, 100);
const int Receipts = bench::sized(40000, 1000);   // ten open batches of each material
const int LinesEach = bench::sized(25, 5);

inline QByteArray material(int i)
{
    return QByteArray("001") + QByteArray::number(i + 1).rightJustified(5, '0');
}

inline void fillMaterialBatches(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *m = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fds_dw, fdn_bzjj, fdn_bzllj, fdb_scbs, fds_ywdbm) "
                           "values (?, ?, ?, '吨', 1.25, 1.5, 0, '001')", -1, &m, nullptr);
    for (int i = 0; i < Materials; ++i) {
        bindText(m, 1, material(i));
        bindText(m, 2, QByteArray("M") + QByteArray::number(i + 1).rightJustified(5, '0'));
        bindText(m, 3, (QStringLiteral("材料") + QString::number(i + 1)).toUtf8());
        bench::step(db, m);
    }
    sqlite3_finalize(m);
    sqlite3_stmt *h = nullptr, *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_jhlb, fdb_sx, fds_ywdbm) "
                           "values (?, 'R', ?, ?, '订单入库', 1, '001')", -1, &h, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_dj, fdn_je, fdn_xcsl, fds_bz, fdb_sx) "
                           "values (?, ?, 'R', ?, 10, 1.25, 12.5, ?, ?, 1)", -1, &l, nullptr);
    const QDate first(2020, 1, 1);
    long n = 0;
    for (int d = 0; d < Receipts; ++d) {
        const QByteArray key = QByteArray("R") + QByteArray::number(d + 1).rightJustified(8, '0');
        bindText(h, 1, key);
        bindText(h, 2, key);
        bindText(h, 3, first.addDays(d / 20).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8());
        bench::step(db, h);
        for (int i = 0; i < LinesEach; ++i, ++n) {
            const bool open = n % 5 == 0;
            bindText(l, 1, key + QByteArray::number(i + 1).rightJustified(3, '0'));
            bindText(l, 2, key);
            bindText(l, 3, material(int((n / 5 * 7 + n % 5 * 131) % Materials)));
            sqlite3_bind_int(l, 4, open ? 0 : 10);
            bindText(l, 5, open ? "open" : "used");
            bench::step(db, l);
        }
    }
    sqlite3_finalize(h);
    sqlite3_finalize(l);
    // A few returns to supplier against open batches of the requisition's materials.
    exec(db, "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdb_sx, fds_ywdbm) values ('C00100001', 'C', 'CK-1', 1, '001')");
    exec(db, "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fdn_sl, fdn_je, fds_rkbm, fdb_sx) "
             "select 'C' || substr('00000000000' || rowid, -11), 'C00100001', 'C', fds_clbh, 2, 0, fds_kcbm, 1 from tb_wl_rckmxb "
             "where fds_bz = 'open' and fds_clbh <= '00100020' and fds_kcbm < 'R00000400'");
    // The server's clock is read through an operator's row: a save stamps its date with it.
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs, fdb_gzz) values ('00000000', 'GUEST', '超级用户', 0, 0)");
    exec(db, "commit");
    exec(db, "analyze");
}

// What the open batches have issued: each batch drawn from with its issued quantity at two places,
// in key order.
inline QString issuedTotal(Transaction &t)
{
    return t.selectValue(QStringLiteral("select group_concat(k, ' ') from (select fds_mxbm || '=' || printf('%.2f', fdn_xcsl) as k "
                                        "from tb_wl_rckmxb where fds_bz = 'open' and fdn_xcsl <> 0 order by fds_mxbm)"))
        .toString();
}

// The rows `sql` reads, one a line, their columns apart: what a save wrote, to compare both sides'.
inline QString rowsOf(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = prepare(db, sql);
    QString out;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            out += (c ? QStringLiteral(" ") : QString()) + text(s, c);
        out += QLatin1Char('\n');
    }
    sqlite3_finalize(s);
    return out;
}

// The end of a line's rounds: false, with the reason, when ours did not store or the two sides
// left different rows (`same` false when an earlier round's did).
inline bool leftTheSame(const char *line, bool stored, bool same, const QString &ours, const QString &plain)
{
    if (!stored) {
        std::fprintf(stderr, "%s: not stored\n", line);
        return false;
    }
    if (!same || ours != plain) {
        std::fprintf(stderr, "%s: ours left\n%s\nthe plain side\n%s\n", line, qPrintable(ours), qPrintable(plain));
        return false;
    }
    return true;
}

// The plain side's draw-down: the open batches of the materials that `materialsIn` names, oldest
// receipt first with what went back to the supplier (the returns of a receipt's material counted
// against its lines in key order, as the program does), drawn in a loop and written where changed.
class PlainBatches {
public:
    PlainBatches(sqlite3 *db, const QByteArray &materialsIn) : m_db(db)
    {
        sqlite3_prepare_v2(db, "select m.fds_clbh, m.fdn_sl, m.fdn_xcsl, m.fds_mxbm, "
                               "coalesce((select sum(a.fdn_sl) from tb_wl_rckmxb a where a.fds_rkbm = m.fds_kcbm and a.fds_clbh = m.fds_clbh "
                               "and a.fds_rclx = 'C' and a.fdb_sx = 1), 0) - "
                               "coalesce((select sum(b.fdn_sl - b.fdn_xcsl) from tb_wl_rckmxb b where b.fds_kcbm = m.fds_kcbm "
                               "and b.fds_clbh = m.fds_clbh and b.fds_rclx = 'R' and b.fds_mxbm < m.fds_mxbm), 0) "
                               "from tb_wl_rckmxb m, tb_wl_rckzb z "
                               "where z.fds_kcbm = m.fds_kcbm and m.fds_rclx = 'R' and m.fdn_xcsl < m.fdn_sl and m.fdb_sx = 1 "
                               "and m.fds_clbh in (" + materialsIn + ") order by z.fdd_rcrq, m.fds_mxbm",
                           -1, &m_pool, nullptr);
        sqlite3_prepare_v2(db, "update tb_wl_rckmxb set fdn_xcsl = ? where fds_mxbm = ? and fdn_xcsl = ?", -1, &m_write, nullptr);
    }
    ~PlainBatches()
    {
        sqlite3_finalize(m_pool);
        sqlite3_finalize(m_write);
    }
    bool prepared() const { return m_pool && m_write; }
    // The pool read with `values` bound in order.
    void read(const std::vector<QByteArray> &values)
    {
        m_batches.clear();
        for (size_t i = 0; i < values.size(); ++i)
            bindText(m_pool, int(i) + 1, values[i]);
        while (sqlite3_step(m_pool) == SQLITE_ROW) {
            const double sl = sqlite3_column_double(m_pool, 1), xcsl = sqlite3_column_double(m_pool, 2);
            // What went back to the supplier less what the receipt's earlier lines of the material
            // still hold, at most what this one holds.
            const double back = sqlite3_column_double(m_pool, 4), holds = sl - xcsl;
            const double tcsl = back <= 0 ? 0 : back < holds ? back : holds;
            m_batches.push_back({QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_pool, 0))),
                                 QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_pool, 3))), sl - xcsl - tcsl, xcsl, xcsl});
        }
        sqlite3_reset(m_pool);
    }
    void draw(const QByteArray &material, double rest)
    {
        for (Batch &b : m_batches) {
            if (rest <= 0)
                break;
            if (b.material != material || b.left <= 0)
                continue;
            const double taken = std::min(b.left, rest);
            b.left -= taken;
            b.issued += taken;
            rest -= taken;
        }
    }
    void write()
    {
        for (const Batch &b : m_batches) {
            if (b.issued == b.read)
                continue;
            sqlite3_bind_double(m_write, 1, b.issued);
            bindText(m_write, 2, b.key);
            sqlite3_bind_double(m_write, 3, b.read);
            step(m_db, m_write);
        }
    }

private:
    struct Batch { QByteArray material, key; double left, issued, read; };
    sqlite3 *m_db;
    sqlite3_stmt *m_pool = nullptr, *m_write = nullptr;
    std::vector<Batch> m_batches;
};

} // namespace vq::bench
