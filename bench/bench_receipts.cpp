// Receipts at size. month_close: a project of 10,000 rooms holding 200,000 receivables over 20
// months and 50,000 receipts (one line each paying a receivable, some a prepayment, a one-off item or a
// deposit instead), income records, prepaid months linked and prepaid months a refund retired, and
// its month closed from "月结" in w_cw_yjcl: from the confirmation to the new month's summary shown
// (the row read again and written in one transaction, the row and the summary retrieved again).
// Plain: the month row's write in one transaction, then the nine figures written by hand over the
// base tables (receivables, receipt lines, income records, prepaid months; class MonthEnd), six
// grouped sums prepared once on the same connection, read as text into fen and combined. The
// bench stops non-zero when any of the nine differs from ours to the fen, or is nothing.
// Bare: the same write, then the one statement behind the summary's procedure, on the plain side's
// connection ("statement month_close <ours / bare>"), so that a doubling in our layer shows.
// receipt_save: 10,000 rooms holding 100,000 receipts of 10 lines (1,000,000 lines, each paying
// a receivable of its own), and one "收据3" receipt of 12 lines saved in "收款收据" (w_cw_sksj1)
// in book mode "2" (the department's book) from the desk's "收款(&S)...": from the press of
// "确定(&O)" (the question answered Yes) to the commit (the checks, the serial, 12 lines, the
// header, the registration's balance read again and written, the book), against the same
// statements prepared once on the plain side's connection in one transaction, on another room right after
// each of ours (the disk's pace changes from minute to minute): the server time, the book row, the
// number's duplicate count, what the 12 receivables owe read by hand, the day's highest
// serial, the accounting month, the 12 lines, the header, the registration's balance read and
// written, and the book's update guarded by the number read.
// On SQLite receipt_save runs again on a copy of its database in memory-backed storage (/dev/shm),
// the line receipt_save_shm: there the commit's sync, which decides the line on a shared disk,
// costs next to nothing.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of a few runs counts
// (closings of the same month; receipts on different rooms). Goal: <= 2.
// Every line's rounds alternate the sides (ours, plain, ours, plain), so both meet the disk and the
// server at the same pace (month_close's ran each side's five back to back before), and events
// still pending are handled between rounds, outside the timed spans.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the lines are named pg_<name>: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h). The plain statements
// are the same texts on both backends.
#include "bare_statements.h"
#include "bench_pg.h"
#include "bench_support.h"
#include "collection_checks.h"
#include "plain_db.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj1.h"
#include "finlib/monthend/usp_tb_cw_yjcx.h"
#include "finlib/monthend/w_cw_yjcl.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/uo_xmxz.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Rooms = bench::sized(10000, 500);
constexpr int Months = 20;          // 202411 to 202606
const int Receipts = bench::sized(50000, 500);
const int Runs = bench::sized(5, 1);

// Twelve characters, as the room code's column holds (the last room of a building was 1000 once,
// thirteen, which only SQLite stores).
QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(i / 1000 + 1, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray month(int k)
{
    return QDate(2024, 11, 1).addMonths(k).toString(QStringLiteral("yyyyMM")).toUtf8();
}

QByteArray receivable(int i, int k)
{
    return QStringLiteral("001%1").arg(long(i) * Months + k + 1, 13, 10, QLatin1Char('0')).toUtf8();
}

QByteArray account(int i)
{
    return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8();
}

// What the month-end counts besides receipts: income records (reductions and carry-overs from the
// payers' balances, and a kind it does not count), prepaid months settling receivables through
// their links, and prepaid months a refund retired (one before the closed month's end, taken back
// in its month; one after, still paying).
void carried(PlainDb &p)
{
    PlainStatement income(p, "insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje, fds_yf, fds_zhbm, fds_fcbm) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?)");
    long n = 0;
    for (int i = 1; i < Rooms; i += 10)
        for (int k = 0; k < Months; ++k) {
            const int kind = (i + k) % 4;
            income.bind(1, QStringLiteral("S%1").arg(++n, 15, 10, QLatin1Char('0')).toUtf8());
            income.bind(2, receivable(i, k));
            income.bind(3, k % 4 == 0 ? "001002001" : "001001004");
            income.bind(4, kind == 0 ? "减免" : kind == 1 ? "帐户结转" : "其他");
            income.bind(5, kind == 0 ? "5.00" : kind == 1 ? "7.50" : "3.00");
            income.bind(6, month(std::min(Months - 1, k + kind)));
            income.bind(7, account(i));
            income.bind(8, room(i));
            income.run();
        }
    PlainStatement prepaid(p, "insert into tb_cw_ysjlb (fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs, fds_tfyf, "
                              "fds_skmxbm) values (?, ?, ?, '001001004', ?, ?, ?, ?, ?)");
    PlainStatement link(p, "update tb_cw_ysmxb set fds_mxbm = ? where fds_ysbm = ?");
    PlainStatement before(p, "update tb_cw_ysmxb set fds_yjmxbm = ? where fds_ysbm = ?");
    // Each room's months of one group are those of one prepayment line.
    auto month_ = [&](int i, int k, const char *amount, bool retired, const char *refund) {
        const QByteArray line = QStringLiteral("L%1").arg(i, 16, 10, QLatin1Char('0')).toUtf8();
        const QByteArray code = QStringLiteral("P%1").arg(++n, 15, 10, QLatin1Char('0')).toUtf8();
        prepaid.bind(1, code);
        prepaid.bind(2, room(i));
        prepaid.bind(3, account(i));
        prepaid.bind(4, month(k));
        prepaid.bind(5, amount);
        prepaid.bind(6, retired ? "1" : "0");
        if (refund)
            prepaid.bind(7, refund);
        else
            prepaid.bindNull(7);
        prepaid.bind(8, line);
        prepaid.run();
        return code;
    };
    // Months 17 to 19 bill the item 001001004 (k % 4 != 0).
    for (int i = 3; i < Rooms; i += 25) {
        month_(i, 16, "30.00", false, nullptr);
        month_(i, 17, "30.00", false, nullptr);
        const QByteArray l = month_(i, 18, "30.55", false, nullptr);
        link.bind(1, l);
        link.bind(2, receivable(i, 17));
        link.run();
        const QByteArray own = month_(i, 19, "31.20", false, nullptr);
        link.bind(1, own);
        link.bind(2, receivable(i, 19));
        link.run();
    }
    for (int i = 8; i < Rooms; i += 25) {
        month_(i, 17, "40.00", true, "202606");
        const QByteArray l = month_(i, 18, "41.10", true, "202607");
        before.bind(1, l);
        before.bind(2, receivable(i, 17));
        before.run();
        const QByteArray own = month_(i, 19, "42.30", true, "202607");
        before.bind(1, own);
        before.bind(2, receivable(i, 19));
        before.run();
    }
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', '01', '东区', 0, '001')");
    p.exec("insert into tb_gy_czyb (fds_czybm, fds_czyxm) values ('00000009', '会计甲')");
    p.exec("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')");
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', ?, 0)");
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i);
        r.bind(1, fc);
        r.bind(2, QByteArray::number(i + 1));
        r.bind(3, fc.left(9));
        r.run();
        for (int k = 0; k < Months; ++k) {
            y.bind(1, QStringLiteral("001%1").arg(long(i) * Months + k + 1, 13, 10, QLatin1Char('0')).toUtf8());
            y.bind(2, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8());
            y.bind(3, fc);
            y.bind(4, month(k));
            y.bind(5, k % 4 == 0 ? "001002001" : "001001004");
            y.bind(6, QByteArray::number(50 + (i + k) % 97) + ".35");
            y.run();
        }
    }
    PlainStatement z(p, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_yf, fds_sjzt, fds_xmbm, fdn_ssje) "
                                  "values (?, ?, ?, ?, ?, '001001', ?)");
    PlainStatement m(p, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, ?, ?)");
    for (int j = 0; j < Receipts; ++j) {
        const int i = (j * 7) % Rooms, k = j % Months;
        const QByteArray lsh = QStringLiteral("001%1").arg(j + 1, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray amount = QByteArray::number(20 + j % 30) + ".10";
        z.bind(1, lsh);
        z.bind(2, QByteArray::number(j + 1));
        z.bind(3, room(i));
        z.bind(4, month(std::min(Months - 1, k + 1)));   // paid in the month after the one it pays
        z.bind(5, j % 50 == 0 ? "2" : "0");
        z.bind(6, amount);
        z.run();
        m.bind(1, lsh + "01");
        m.bind(2, lsh);
        // The others, some of them in the closed month: deposits, one-off items, prepayments of a
        // periodic item.
        const bool other = j % 10 == 8 && j % 40 != 18;
        const char *const others[3] = {"001003001", "001004001", "001001004"};
        m.bind(3, other ? others[(j / 40) % 3] : (k % 4 == 0 ? "001002001" : "001001004"));
        m.bind(4, amount);
        if (other)
            m.bindNull(5);
        else
            m.bind(5, QStringLiteral("001%1").arg(long(i) * Months + k + 1, 13, 10, QLatin1Char('0')).toUtf8());
        m.run();
    }
    carried(p);
    p.tiesOn();
    p.exec("commit");
    p.exec("analyze");
}

// The closing's own two boxes are answered; any other stops the bench with its text.
class AnswerTheClosing : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("你是否将决定进行月结处理？") || text == QStringLiteral("月结处理成功！"))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

const QByteArray kClosed = "202605";
const QByteArray kNext = "202606";

// ---- receipt_save

namespace save {

const int Buildings = bench::sized(10, 2);
const int RoomsPerBuilding = bench::sized(1000, 200);
const int Rooms = Buildings * RoomsPerBuilding;
constexpr int ReceiptsPerRoom = 10;
constexpr int LinesPerReceipt = 10;
constexpr int Collected = 12;
const int Runs = bench::sized(5, 1);
const char *const kItems[4] = {"002001001", "002001002", "002001003", "002001004"};

QByteArray building(int b)
{
    return QStringLiteral("001001%1").arg(b + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

// Twelve characters, as the room code's column holds.
QByteArray room(int i)
{
    return building(i / RoomsPerBuilding) + QStringLiteral("%1").arg(i % RoomsPerBuilding, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray account(int i)
{
    return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8();
}

QByteArray code16(long n)
{
    return QStringLiteral("001%1").arg(n, 13, 10, QLatin1Char('0')).toUtf8();
}

// The receipts' rooms: ours collects on the first Runs, the plain side writes for the next Runs;
// all of them rooms of the project (the plain side's were past the last room once, so its read and
// write of the registration's balance met no row).
int collectionRoom(int k)
{
    return (500 + k * 977) % Rooms;
}

QByteArray collectionCode(int k, int m)
{
    return code16(5000000L + k * Collected + m);
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', '01', '东区', 0, '001')");
    p.exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000000', '001001')");
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202605')");
    PlainStatement e(p, "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs, fdn_sjpx) "
                                  "values (?, '002001', ?, '周期类', 2, 0, ?)");
    for (int k = 0; k < 4; ++k) {
        e.bind(1, kItems[k]);
        e.bind(2, QStringLiteral("费用%1").arg(k + 1).toUtf8());
        e.bind(3, QByteArray::number(k + 1));
        e.run();
    }
    PlainStatement b(p, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) "
                                  "values (?, '001001', ?, ?, 0, '001')");
    for (int k = 0; k < Buildings; ++k) {
        b.bind(1, building(k));
        b.bind(2, QByteArray::number(k + 1));
        b.bind(3, QStringLiteral("%1号楼").arg(k + 1).toUtf8());
        b.run();
    }
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, "
                                  "fds_wylx, fdb_scbs) values (?, ?, '001001', ?, '1', '1', ?, '000001', 0)");
    PlainStatement c(p, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)");
    PlainStatement z(p, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)");
    PlainStatement d(p, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fdn_jyje) "
                                  "values (?, ?, ?, '0', 1, 1, 0, 0.40)");
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                  "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, '00000000', '001')");
    PlainStatement h(p, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, "
                                  "fds_bzbm, fdn_ybje, fds_yf, fds_jsfs, fdd_sfrq, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, "
                                  "fdn_sywj, fdn_bywj) values (?, ?, ?, ?, ?, '1-1', ?, ?, '001', ?, ?, '020002', ?, '0', ?, '00000000', "
                                  "'001', '001001', 0.40, 0.40)");
    PlainStatement m(p, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fds_ysbm, fds_ywdbm) "
                                  "values (?, ?, ?, ?, ?, ?, '001')");
    long ys = 0, receipts = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i), zh = account(i), kh = "KH" + zh;
        r.bind(1, fc);
        r.bind(2, QStringLiteral("%1-%2").arg(i / RoomsPerBuilding + 1).arg(1000 + i % RoomsPerBuilding).toUtf8());
        r.bind(3, fc.left(9));
        r.bind(4, QByteArray::number(i % RoomsPerBuilding + 1));
        r.run();
        c.bind(1, kh);
        c.bind(2, QStringLiteral("客户%1").arg(i + 1).toUtf8());
        c.run();
        z.bind(1, zh);
        z.bind(2, kh);
        z.run();
        d.bind(1, QStringLiteral("001%1").arg(i + 1, 12, 10, QLatin1Char('0')).toUtf8());
        d.bind(2, kh);
        d.bind(3, fc);
        d.run();
        // Ten receipts of ten lines, each line paying its receivable in full.
        for (int j = 0; j < ReceiptsPerRoom; ++j) {
            const QByteArray serial = QStringLiteral("001%1").arg(++receipts, 12, 10, QLatin1Char('0')).toUtf8();
            const QByteArray day = QStringLiteral("2025-%1-15 10:00:00").arg(j + 1, 2, 10, QLatin1Char('0')).toUtf8();
            double total = 0;
            for (int l = 0; l < LinesPerReceipt; ++l) {
                const QByteArray code = code16(++ys);
                const QByteArray month = QStringLiteral("20%1%2").arg(15 + j).arg(l + 1, 2, 10, QLatin1Char('0')).toUtf8();
                const QByteArray amount = QByteArray::number(40 + l * 3 + i % 11) + ".25";
                total += amount.toDouble();
                y.bind(1, code);
                y.bind(2, zh);
                y.bind(3, fc);
                y.bind(4, month);
                y.bind(5, kItems[l % 4]);
                y.bind(6, amount);
                y.bind(7, month.left(4) + '-' + month.right(2) + "-25 00:00:00");
                y.run();
                m.bind(1, serial + QByteArray::number(l + 1).rightJustified(2, '0'));
                m.bind(2, serial);
                m.bind(3, kItems[l % 4]);
                m.bind(4, amount);
                m.bind(5, month);
                m.bind(6, code);
                m.run();
            }
            const QByteArray sum = QByteArray::number(total, 'f', 2);
            h.bind(1, serial);
            h.bind(2, "2025-" + QByteArray::number(receipts).rightJustified(7, '0'));
            h.bind(3, zh);
            h.bind(4, fc);
            h.bind(5, QStringLiteral("客户%1").arg(i + 1).toUtf8());
            h.bind(6, sum);
            h.bind(7, sum);
            h.bind(8, sum);
            h.bind(9, "202512");
            h.bind(10, day);
            h.bind(11, day);
            h.run();
        }
    }
    // The receipts' rooms owe 12 more, in 2026, on the four items.
    for (int k = 0; k < 2 * Runs; ++k) {
        const int i = collectionRoom(k);
        for (int l = 0; l < Collected; ++l) {
            y.bind(1, collectionCode(k, l));
            y.bind(2, account(i));
            y.bind(3, room(i));
            y.bind(4, QStringLiteral("2026%1").arg(l % 5 + 1, 2, 10, QLatin1Char('0')).toUtf8());
            y.bind(5, kItems[l % 4]);
            y.bind(6, QByteArray::number(30 + l) + ".50");
            y.bind(7, QStringLiteral("2026-%1-25 00:00:00").arg(l % 5 + 1, 2, 10, QLatin1Char('0')).toUtf8());
            y.run();
        }
    }
    // Book mode "2": the super user's department's book; the sample "收据3" of the template "01".
    p.exec("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_dqph, fds_jsph, fds_ywdbm) values ('001A0001', '收费处', '0000001', "
             "'9999999', '001')");
    p.exec("update tb_gy_czyb set fds_bmbm = '001A0001' where fds_czybm = '00000000'");
    if (p.changes() == 0)
        p.exec("insert into tb_gy_czyb (fds_czybm, fds_czyxm, fds_bmbm, fds_ywdbm) values ('00000000', '超级用户', '001A0001', '001')");
    p.exec("delete from tb_gy_xtcsb");
    p.exec("insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc, fds_sjdy, fdn_zd1, fdn_zd2, fds_zd5, fdn_skjs) "
             "values ('1', '001', '总部', '2', 8, 0, '1', 2)");
    p.exec("update tb_gy_tdmc set fds_yzmc = '收据3', fdb_dylx = 0 where fds_tdbm = '01'");
    p.tiesOn();
    p.exec("commit");
    p.exec("analyze");
}

// Answers the receipt's question Yes and times the save once the receipt window stands; any other
// message stops the bench.
class Cashier : public bench::StopOnMessage {
public:
    std::function<void(ui::Window *)> onReceipt;
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("你确定要保存收据吗！"))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
    void responseWindowOpened(ui::Window *w) override
    {
        if (onReceipt)
            onReceipt(w);
    }
};

QVariantList rowValues(PlainDb &p, const char *sql, const QByteArray &key)
{
    PlainStatement s(p, sql);
    s.bind(1, key);
    QVariantList out;
    while (s.next())
        for (int i = 0, n = s.columns(); i < n; ++i)
            out << s.text(i);
    return out;
}

int rounds(bench::BenchDatabase &base, Cashier &cashier, const char *name);

int run(bench::BenchDatabase &base, const QString &dir)
{
    Cashier cashier;
    ui::setDialogs(&cashier);
    gs_workpath = dir + QLatin1Char('/');
    if (!QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), gs_workpath + QStringLiteral("vqwy_td.pbl"))) {
        std::fprintf(stderr, "no template library\n");
        return 1;
    }
    Transaction &t = sqlca();
    if (!base.open(t, dir, QStringLiteral("receipt_save")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    fill(base.plain());
    // On SQLite the same rounds again on a copy of the database in memory-backed storage, where
    // the commit's sync does not decide the line as it does on a shared disk.
    QTemporaryDir shm(QStringLiteral("/dev/shm/vq-bench-XXXXXX"));
    const QString shmFile = shm.isValid() ? shm.filePath(QStringLiteral("receipt_save.db")) : QString();
    if (!base.isPg() && !shmFile.isEmpty())
        base.copyTo(shmFile);
    if (const int rc = rounds(base, cashier, "receipt_save"))
        return rc;
    if (base.isPg())
        return 0;
    if (shmFile.isEmpty()) {
        std::fprintf(stderr, "receipt_save: no folder in /dev/shm, its line there left out\n");
        return 0;
    }
    if (!base.reopen(t, shmFile))
        return 1;
    const int rc = rounds(base, cashier, "receipt_save_shm");
    base.close();
    t.disconnect();
    return rc;
}

// Rounds of receipts on the database `base` has open, reported as the line `name`.
int rounds(bench::BenchDatabase &base, Cashier &cashier, const char *name)
{
    PlainDb &p = base.plain();
    auto *w = new w_cw_skgl;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    // The same rows written plainly, with the save's checks, on another room after each of ours.
    bench::CollectionChecks checks(p, "select fds_dqph, fds_jsph from tb_gy_bmb where fds_bmbm = '001A0001'");
    PlainStatement broughtIn(p, "select fdn_jyje from tb_zl_rzdjb where fds_khbm = ? and fds_fcbm = ? and fdb_scbs = 0 "
                                          "order by fds_djbh");
    PlainStatement header(
        p, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, fdn_ybje, "
            "fds_yf, fds_jsfs, fdd_sfrq, fds_bz, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, fdn_sywj, fdn_bywj) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, '020002', ?, null, '0', ?, '00000000', '001', '001001', 0.40, 0)");
    PlainStatement line(p, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fdd_ksrq, fdd_jsrq, "
                                     "fds_zy, fds_ysbm, fds_ywdbm, fds_zlmxbm) values (?, ?, ?, ?, ?, null, null, null, ?, '001', null)");
    PlainStatement balance(p, "update tb_zl_rzdjb set fdn_jyje = ? where fds_khbm = ? and fds_fcbm = ? and fdb_scbs = 0");
    PlainStatement book(p, "update tb_gy_bmb set fds_dqph = ? where fds_bmbm = '001A0001' and trim(fds_dqph) = ?");
    std::vector<bench::PaidLine> paid;
    double plain = 1e300;
    auto plainSave = [&](int run) {
        const int k = Runs + run;
        const int i = collectionRoom(k);
        // What the lines pay, read untimed as the desk listed it.
        std::vector<QByteArray> codes;
        for (int l = 0; l < Collected; ++l)
            codes.push_back(collectionCode(k, l));
        paid = bench::paidLines(p, codes);
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, [&] {
            const QByteArray serial = QStringLiteral("999%1").arg(k + 1, 12, 10, QLatin1Char('0')).toUtf8();
            const QByteArray number = QStringLiteral("2026-%1").arg(1000 + k, 7, 10, QLatin1Char('0')).toUtf8();
            p.begin();
            const bench::CollectionChecks::Read read = checks.run(number, serial, paid);
            const QByteArray &now = read.now;
            const QByteArray &current = read.book;
            const double total = bench::writePaidLines(line, serial, paid);
            const QByteArray sum = QByteArray::number(total, 'f', 2);
            header.bind(1, serial);
            header.bind(2, number);
            header.bind(3, account(i));
            header.bind(4, room(i));
            header.bind(5, QStringLiteral("客户%1").arg(i + 1).toUtf8());
            header.bind(6, "1-1");
            header.bind(7, sum);
            header.bind(8, QByteArray::number(total + 0.40, 'f', 2));
            header.bind(9, sum);
            header.bind(10, "202605");
            header.bind(11, now);
            header.bind(12, now);
            header.run();
            broughtIn.bind(1, "KH" + account(i));
            broughtIn.bind(2, room(i));
            broughtIn.first();
            balance.bind(1, "0");
            balance.bind(2, "KH" + account(i));
            balance.bind(3, room(i));
            balance.run();
            book.bind(1, QByteArray::number(2000 + k).rightJustified(7, '0'));
            book.bind(2, current);
            book.run();
            if (p.changes() != 1) {
                std::fprintf(stderr, "receipt_save: the plain side's book held %s\n", current.constData());
                std::exit(1);
            }
            p.commit();
        }));
    };
    PlainStatement restoreBook(p, "update tb_gy_bmb set fds_dqph = ? where fds_bmbm = '001A0001'");
    // Rounds alternate: a receipt of ours, then the plain side's on another room.
    double ours = 1e300;
    for (int k = 0; k < Runs; ++k) {
        const int i = collectionRoom(k);
        // The 12 amounts typed: each paid in full.
        if (!bench::chooseAndType(w, room(i), collectionCode(k, 0), collectionCode(k, Collected - 1), Collected, "receipt_save"))
            return 1;
        bool done = false;
        cashier.onReceipt = [&](ui::Window *win) {
            auto *r = dynamic_cast<w_cw_sksj1 *>(win);
            if (!r) {
                std::fprintf(stderr, "receipt_save: %s opened\n", qPrintable(win->className()));
                std::exit(1);
            }
            QApplication::processEvents();
            if (r->dw_5->rowCount() != Collected) {
                std::fprintf(stderr, "receipt_save: %d lines\n", int(r->dw_5->rowCount()));
                std::exit(1);
            }
            const auto a = std::chrono::steady_clock::now();
            r->cb_1->click();
            const auto b = std::chrono::steady_clock::now();
            done = !r->cb_1->isEnabled();
            ours = std::min(ours, std::chrono::duration<double, std::milli>(b - a).count());
            r->cb_2->click();
        };
        w->cb_3->click();
        cashier.onReceipt = nullptr;
        // The balance carried on (0.40 brought in, all received) and the book moved on.
        const QVariantList after = rowValues(p, "select r.fdn_jyje, (select fds_dqph from tb_gy_bmb where fds_bmbm = '001A0001') from tb_zl_rzdjb r where r.fds_fcbm = ?", room(i));
        if (!done || after.value(0).toDouble() != 0 || after.value(1).toString().trimmed() != QStringLiteral("%1").arg(k + 2, 7, 10, QLatin1Char('0'))) {
            std::fprintf(stderr, "receipt_save: the receipt on %s was not saved (%s)\n", room(i).constData(),
                         qPrintable(QVariant(after).toStringList().join(u' ')));
            return 1;
        }
        plainSave(k);
        // The plain side moved the book: it is ours again for the next receipt.
        restoreBook.bind(1, QByteArray::number(k + 2).rightJustified(7, '0'));
        restoreBook.run();
    }
    // Each of ours stored once with its 12 lines, each paying its receivable in full.
    const QVariantList stored = rowValues(p,
        "select count(distinct z.fds_sklsh), count(*), sum(case when m.fdn_mxje = y.fdn_ysje then 1 else 0 end), max(z.fdn_sywj) from tb_cw_skzd z join tb_cw_skmx m on "
        "m.fds_sklsh = z.fds_sklsh join tb_cw_ysmxb y on y.fds_ysbm = m.fds_ysbm where z.fdd_srsj > ? and z.fds_sklsh not like '999%'",
        "2026-01-01");
    if (stored.value(0).toInt() != Runs || stored.value(1).toInt() != Runs * Collected || stored.value(2).toInt() != Runs * Collected
        || stored.value(3).toDouble() != 0.4) {
        std::fprintf(stderr, "receipt_save: stored %s\n", qPrintable(QVariant(stored).toStringList().join(u' ')));
        return 1;
    }
    bench::report(base.line(name).constData(), "ours", ours, plain);
    w->close();
    return 0;
}

} // namespace save

// The month-end summary's nine figures, in its order: fdn_syqk 往月应收, fdn_byys 本月应收,
// fdn_bysk 收本月, fdn_wysk 收往月, fdn_byqk 本月欠款, fdn_wyqk 往月欠款, fdn_wyjz 往月结转,
// fdn_byyj 预交金额, fdn_yjje 收押金.
const char *const kFigures[9] = {"fdn_syqk", "fdn_byys", "fdn_bysk", "fdn_wysk", "fdn_byqk", "fdn_wyqk", "fdn_wyjz", "fdn_byyj", "fdn_yjje"};
using Figures = std::array<long long, 9>;

// The month-end written by hand over the base tables, in fen. The receivables counted are the
// project's, deposits (category 001003) left out, of the month or earlier. Each thing that pays one
// is summed by whether its receivable is of an earlier month or of the month, and by the month it
// pays in: receipt lines of receipts not void, income records of the two kinds counted, and what
// it takes up from prepayment (the prepaid months of its room, account and item from its month to
// the month its first link names that stood at a month's end, received by then and live or retired
// later, and that no receivable raised before it names, never more than what its receipt lines and
// income records booked by then leave of its amount), as of the month's end and of the month before's. The month's
// receipts of the project give the prepayments and the deposits.
class MonthEnd {
public:
    explicit MonthEnd(PlainDb &p)
        : m_owed(p, "select sum(case when y.fds_yf < ? then y.fdn_ysje end), sum(case when y.fds_yf = ? then y.fdn_ysje end) " + kOwed),
          m_receipts(p, "select y.fds_yf < ?, z.fds_yf < ?, sum(m.fdn_mxje) from tb_cw_skmx m "
                        "join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh join tb_cw_ysmxb y on y.fds_ysbm = m.fds_ysbm " + kRooms +
                        " and coalesce(z.fds_sjzt, '0') <> '2' and z.fds_yf <= ? group by 1, 2"),
          m_income(p, "select y.fds_yf < ?, s.fds_yf < ?, sum(s.fdn_srje) from tb_cw_srjlb s join tb_cw_ysmxb y on y.fds_ysbm = s.fds_ysbm " +
                      kRooms + " and s.fds_srlx in ('减免', '帐户结转') and s.fds_yf <= ? group by 1, 2"),
          m_prepaid(p, "select early, sum(case when left_now <= 0 then 0 when now_ < left_now then now_ else left_now end), "
                       "sum(case when left_before <= 0 then 0 when before_ < left_before then before_ else left_before end) from ("
                       "select y.fds_yf < ? as early, " + left() + " as left_now, " + left() + " as left_before, " + held() + " as now_, " +
                       held() + " as before_ "
                       "from tb_cw_ysmxb y join tb_cw_ysjlb l on l.fds_mxbm = coalesce(nullif(trim(y.fds_yjmxbm), ''), y.fds_mxbm) "
                       "and l.fds_fcbm = y.fds_fcbm and l.fds_zhbm = y.fds_zhbm and l.fds_ejfybm = y.fds_ejfybm " +
                       kRooms + ") t group by early"),
          m_taken(p, "select sum(case when coalesce(m.fds_ysbm, '') = '' and coalesce(e.fds_yjfybm, '') <> '001003' "
                     "and coalesce(m.fds_ejfybm, '') <> '001005001' and coalesce(trim(e.fds_fylx), '') <> '一次性' then m.fdn_mxje end), "
                     "sum(case when e.fds_yjfybm = '001003' then m.fdn_mxje end) "
                     "from tb_cw_skzd z join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh left join tb_zl_ejfyb e on e.fds_ejfybm = m.fds_ejfybm "
                     "where z.fds_xmbm = ? and z.fds_yf = ? and coalesce(z.fds_sjzt, '0') <> '2'")
    {
    }

    Figures figures(const QByteArray &project, const QByteArray &month)
    {
        // Paid, by [receivable of an earlier month][pays in: an earlier month, the month], receipts apart.
        long long receipts[2][2] = {}, other[2][2] = {};
        m_owed.bind(1, month);
        m_owed.bind(2, month);
        bindRooms(m_owed, 3, project, month);
        m_owed.next();
        const long long before = m_owed.fen(0), ofMonth = m_owed.fen(1);
        m_owed.reset();
        for (PlainStatement *s : {&m_receipts, &m_income}) {
            s->bind(1, month);
            s->bind(2, month);
            bindRooms(*s, 3, project, month);
            s->bind(5, month);
            while (s->next())
                (s == &m_receipts ? receipts : other)[early(*s, 0)][early(*s, 1) ? 0 : 1] += s->fen(2);
            s->reset();
        }
        // What the receivables take up from prepayment as of the month's end and the month before's:
        // an earlier month's pays in earlier months what it took up by then, and in the month the change.
        const QByteArray previous = monthBefore(month);
        int at = 0;
        for (const QByteArray *asOf : {&month, &month, &month, &previous, &previous, &month, &month, &previous, &previous})
            m_prepaid.bind(++at, *asOf);
        bindRooms(m_prepaid, at + 1, project, month);
        while (m_prepaid.next()) {
            const bool e = early(m_prepaid, 0);
            const long long now = m_prepaid.fen(1), then = m_prepaid.fen(2);
            if (e) {
                other[1][0] += then;
                other[1][1] += now - then;
            } else {
                other[0][1] += now;
            }
        }
        m_prepaid.reset();
        m_taken.bind(1, project);
        m_taken.bind(2, month);
        m_taken.next();
        const long long prepaid = m_taken.fen(0), deposits = m_taken.fen(1);
        m_taken.reset();
        const long long paidEarly = receipts[1][0] + other[1][0];
        const long long paidBefore = paidEarly + receipts[1][1] + other[1][1];
        const long long paidMonth = receipts[0][0] + receipts[0][1] + other[0][0] + other[0][1];
        return {before - paidEarly, ofMonth, receipts[0][1], receipts[1][1], ofMonth - paidMonth, before - paidBefore,
                other[0][1] + other[1][1], prepaid, deposits};
    }

private:
    // What `y` has left to pay as of the end of the month bound twice: its amount less its receipt
    // lines of receipts not void and its reductions and carry-overs booked by then.
    static QByteArray left()
    {
        return "(coalesce(y.fdn_ysje, 0) - coalesce((select sum(m.fdn_mxje) from tb_cw_skmx m left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
               "where m.fds_ysbm = y.fds_ysbm and coalesce(z.fds_sjzt, '0') <> '2' and coalesce(z.fds_yf, '') <= ?), 0) "
               "- coalesce((select sum(s.fdn_srje) from tb_cw_srjlb s where s.fds_ysbm = y.fds_ysbm and s.fds_srlx in ('减免', '帐户结转') "
               "and coalesce(s.fds_yf, '') <= ?), 0))";
    }
    // The prepaid months `y` holds that stood at the end of the month bound twice: of its room,
    // account and item, from its month to its first link's, received by then and live or retired
    // later, that no receivable raised before it (entry time, then code) names too.
    static QByteArray held()
    {
        return "(select coalesce(sum(o.fdn_ysje), 0) from tb_cw_ysjlb o left join tb_cw_skmx m on m.fds_skmxbm = o.fds_skmxbm "
               "left join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
               "where o.fds_fcbm = y.fds_fcbm and o.fds_zhbm = y.fds_zhbm and o.fds_ejfybm = y.fds_ejfybm "
               "and o.fds_yjyf >= trim(y.fds_yf) and o.fds_yjyf <= l.fds_yjyf "
               "and (o.fdb_scbs = 0 or o.fds_tfyf > ?) and coalesce(z.fds_yf, '') <= ? "
               "and not exists (select 1 from tb_cw_ysmxb w join tb_cw_ysjlb k on k.fds_mxbm = coalesce(nullif(trim(w.fds_yjmxbm), ''), w.fds_mxbm) "
               "and k.fds_fcbm = w.fds_fcbm and k.fds_zhbm = w.fds_zhbm and k.fds_ejfybm = w.fds_ejfybm "
               "where w.fds_fcbm = y.fds_fcbm and w.fds_zhbm = y.fds_zhbm and w.fds_ejfybm = y.fds_ejfybm "
               "and trim(w.fds_yf) <= o.fds_yjyf and k.fds_yjyf >= o.fds_yjyf "
               "and (w.fdd_srsj < y.fdd_srsj or (w.fdd_srsj is null and y.fdd_srsj is not null) "
               "or (((w.fdd_srsj is null and y.fdd_srsj is null) or w.fdd_srsj = y.fdd_srsj) and w.fds_ysbm < y.fds_ysbm))))";
    }
    // The receivables counted: from after their table's name on.
    inline static const QByteArray kRooms = "join tb_zl_fczlb f on f.fds_fcbm = y.fds_fcbm left join tb_zl_ejfyb ye on ye.fds_ejfybm = y.fds_ejfybm "
                                            "where f.fds_xmbm = ? and y.fds_yf <= ? and coalesce(ye.fds_yjfybm, '') <> '001003'";
    inline static const QByteArray kOwed = "from tb_cw_ysmxb y " + kRooms;

    static void bindRooms(PlainStatement &s, int from, const QByteArray &project, const QByteArray &month)
    {
        s.bind(from, project);
        s.bind(from + 1, month);
    }
    // The month before "yyyymm".
    static QByteArray monthBefore(const QByteArray &month)
    {
        const int y = month.left(4).toInt(), m = month.mid(4, 2).toInt();
        return m == 1 ? QByteArray::number(y - 1) + "12" : QByteArray::number(y) + QByteArray::number(m - 1).rightJustified(2, '0');
    }
    // A comparison's column: true (1) or, on PostgreSQL, "t".
    static bool early(const PlainStatement &s, int i)
    {
        const char c = s.chars(i)[0];
        return c == '1' || c == 't';
    }

    PlainStatement m_owed, m_receipts, m_income, m_prepaid, m_taken;
};

// month_close, on the first database.
int closing(bench::BenchDatabase &base)
{
    PlainDb &p = base.plain();
    fill(p);
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf, fds_ywdbm) values ('001001', '202605', '001')");

    auto *w = new w_cw_yjcl;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    auto reopen = [&] {
        p.exec("update tb_cw_yjb set fds_yf = '202605', fdd_yjrq = null where fds_xmbm = '001001'");
        w->uo_1->trigger(QStringLiteral("ue_editchanged"), {QStringLiteral("001001")});
    };
    // The plain side: the month row's write in one transaction, then the nine figures by hand.
    PlainStatement write(p, "update tb_cw_yjb set fds_yf = ?, fdd_yjrq = getdate(), fds_czybm = ? where fds_xmbm = ?");
    MonthEnd plainMonthEnd(p);
    Figures plainFigures{};
    auto writeMonth = [&] {
        p.begin();
        write.bind(1, kNext);
        write.bind(2, "00000009");
        write.bind(3, "001001");
        write.run();
        p.commit();
    };
    auto plainClose = [&] {
        writeMonth();
        plainFigures = plainMonthEnd.figures("001001", kNext);
    };
    // Ours against its statement's own time: the same write, then the one read behind the summary's
    // procedure run bare on the plain side's connection, every column read as text.
    PlainStatement summary(p, yjcxStatement().toUtf8());
    const QVariantList summaryValues = yjcxParams(QString::fromLatin1(kNext), QStringLiteral("001001"));
    auto bareClose = [&] {
        writeMonth();
        for (int i = 0; i < summaryValues.size(); ++i)
            summary.bind(i + 1, summaryValues[i].toString().toUtf8());
        while (summary.next())
            for (int c = 0; c < summary.columns(); ++c)
                (void)summary.bytes(c);
        summary.reset();
    };
    // Rounds alternate the sides (ours, plain, bare), pending events flushed before each timed
    // span; the best of each counts.
    double ours = 1e300, plain = 1e300, bare = 1e300;
    for (int r = 0; r < Runs; ++r) {
        reopen();
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, [&] { w->cb_1->trigger(QStringLiteral("clicked")); }));
        p.exec("update tb_cw_yjb set fds_yf = '202605', fdd_yjrq = null where fds_xmbm = '001001'");
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainClose));
        p.exec("update tb_cw_yjb set fds_yf = '202605', fdd_yjrq = null where fds_xmbm = '001001'");
        bare = std::min(bare, bench::best(1, [] {}, bareClose));
    }
    const QString shown = w->dw_2->getItemString(1, QStringLiteral("fds_yf"));
    if (shown != QString::fromLatin1(kNext) || w->dw_1->getItemString(1, QStringLiteral("fds_yf")) != QString::fromLatin1(kNext)) {
        std::fprintf(stderr, "closing: summary of '%s', row '%s'\n", qPrintable(shown),
                     qPrintable(w->dw_1->getItemString(1, QStringLiteral("fds_yf"))));
        return 1;
    }
    // The nine figures to the fen, ours as the summary shows them; none of them may be nothing, or
    // the comparison would not show a rule missed.
    bool differ = false, empty = false;
    for (int f = 0; f < 9; ++f) {
        const Decimal d = w->dw_2->getItemNumber(1, QString::fromLatin1(kFigures[f]));
        const long long ours = (long long)d.round(2).rescaled(2).coefficient();
        differ = differ || ours != plainFigures[f];
        empty = empty || plainFigures[f] == 0;
        std::printf("figure %s ours %s plain %s\n", kFigures[f], bench::yuan(ours).constData(), bench::yuan(plainFigures[f]).constData());
    }
    if (differ || empty) {
        std::fprintf(stderr, "closing: %s\n", differ ? "ours and the plain figures differ" : "a figure is nothing");
        return 1;
    }
    bench::report(base.line("month_close").constData(), "ours", ours, plain);
    bench::reportStatement(base.line("month_close").constData(), ours, bare);

    w->close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    AnswerTheClosing answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    bench::BenchDatabase base(app.arguments(), "receipts", 5445);
    if (!base.open(t, dir.path(), QStringLiteral("receipts")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    gs_ts = QStringLiteral("提示信息");
    const int rc = closing(base);
    if (rc != 0)
        return rc;
    const int saved = save::run(base, dir.path());
    t.disconnect();
    return saved;
}

