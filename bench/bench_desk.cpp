// The collection desk's load of one room at size: 200,000 rooms in 250 buildings, each with one
// payer and 5 receivables (1,000,000 in all), half of them paid by receipt lines or income
// records, and a meter reading behind each room's first; every fee item takes a late fee of 0.05 %
// a day after ten days' grace, so what is owed from earlier months carries one.
// - desk_open_room: wf_selectfc (the room, its payer list, page 1's receivables through the
//   owing view, the current row's reading into dw_4), against plain prepared selects of the same
//   rows by hand from the base tables: the room, the accounts of the customers tied to it (a live
//   tie, or owing on the room), the room and account's receivables each with what it has been
//   paid (receipt lines of receipts not voided, reductions and transfers, prepaid months, a
//   deposit refunded in full), its late fee worked out in the loop, and the page's rows kept as
//   the desk's conditions have them. Both sides load rooms no one has loaded before (cold pages),
//   ours and the plain side each their own, halfway between the other's.
// - desk_collect: one collection of 12 receivables at the desk: "收款(&S)..." opens "收款收据"
//   on the amounts typed, and "确定(&O)" (the question answered Yes) saves it in book mode: the
//   checks (number, book, what each receivable owes now, the serial), 12 lines, the header and
//   the book, in one transaction. Timed from the press of "确定(&O)" to the receipt saved, against
//   the same statements prepared once on the plain side's connection in one transaction: the server time, the
//   book row, the number's duplicate count, what the 12 receivables owe read by hand, the
//   day's highest serial, the accounting month, then the 12 lines, the header and the book's
//   update guarded by the number read.
// On SQLite desk_collect runs again on a copy of its database in memory-backed storage (/dev/shm),
// the line desk_collect_shm: there the commit's sync, which decides the line on a shared disk,
// costs next to nothing.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of loads of different
// rooms (collections on different rooms) counts. Goal: <= 2. desk_open_room_same_pages gives
// each side again on the rooms it loaded just before (warm pages).
// Every line's rounds alternate the sides (ours, plain, ours, plain), so both meet the disk and the
// server at the same pace, and events still pending (a repaint a load posted) are handled between
// rounds, outside the timed spans; before, each side's runs came back to back.
// The results are compared after the rounds, a difference stopping the bench non-zero: the plain
// reads run again untimed on the room ours loaded last, its page (receivable, owing and late fee
// to the fen) and reading against the desk's; every collection of each side stored once, a header
// and its 12 lines, each line paying its receivable in full, and the two sides' counts alike.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the lines are named pg_<name>: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h). The plain statements
// are the same texts on both backends.
#include "bench_pg.h"
#include "bench_support.h"
#include "collection_checks.h"
#include "owing_by_hand.h"
#include "plain_db.h"
#include "same_rows.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Buildings = bench::sized(250, 2);
const int RoomsPerBuilding = bench::sized(800, 200);
const int Rooms = Buildings * RoomsPerBuilding;
constexpr int PerRoom = 5;
const int Runs = bench::sized(5, 1);

QByteArray building(int b)
{
    return QStringLiteral("001001%1").arg(b + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray room(int i)
{
    return building(i / RoomsPerBuilding) + QStringLiteral("%1").arg(i % RoomsPerBuilding + 1, 3, 10, QLatin1Char('0')).toUtf8();
}

QByteArray account(int i)
{
    return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')).toUtf8();
}

QByteArray code16(long n)
{
    return QStringLiteral("001%1").arg(n, 13, 10, QLatin1Char('0')).toUtf8();
}

// The fee items; the first is metered.
const char *const kItems[PerRoom] = {"002001001", "002001002", "002001003", "002001004", "002001005"};

// Receivable j of a room falls in month 2026-0(j+1). Paid: j 1 by a receipt line, j 3 by a
// reduction, and j 4 of every other room by a receipt line: half of them.
void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
    p.exec("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', '01', '东区', 0, '001')");
    p.exec("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000000', '001001')");
    p.exec("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202605')");
    PlainStatement e(p, "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs, fdn_zljll, fdn_jsrq) "
                                  "values (?, '002001', ?, '周期类', 2, 0, 0.05, 10)");
    for (int k = 0; k < PerRoom; ++k) {
        e.bind(1, kItems[k]);
        e.bind(2, QStringLiteral("费用%1").arg(k + 1).toUtf8());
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
    PlainStatement d(p, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                                  "values (?, ?, ?, '0', 1, 1, 0)");
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                  "fds_cbbm, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, '00000000', '001')");
    PlainStatement m(p, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, ?, ?)");
    PlainStatement s(p, "insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje) values (?, ?, ?, '减免', ?)");
    PlainStatement g(p, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, "
                                  "fdn_shl, fdn_gtl, fdn_sjyl, fdn_dj, fdn_ysje, fdb_sxbs) values (?, ?, ?, ?, '202601', 100, 140, 1, "
                                  "0, 0, 40, 2.5, 100, 1)");
    long ys = 0, lines = 0, incomes = 0;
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
        const QByteArray reading = code16(i + 1);
        g.bind(1, reading);
        g.bind(2, zh);
        g.bind(3, fc);
        g.bind(4, kItems[0]);
        g.run();
        for (int j = 0; j < PerRoom; ++j) {
            const QByteArray code = code16(++ys);
            const QByteArray amount = QByteArray::number(50 + j * 10 + i % 7);
            y.bind(1, code);
            y.bind(2, zh);
            y.bind(3, fc);
            y.bind(4, QStringLiteral("20260%1").arg(j + 1).toUtf8());
            y.bind(5, kItems[j]);
            y.bind(6, amount);
            y.bind(7, QStringLiteral("2026-0%1-25 00:00:00").arg(j + 1).toUtf8());
            if (j == 0)
                y.bind(8, reading);
            else
                y.bindNull(8);
            y.run();
            if (j == 1 || (j == 4 && i % 2 == 0)) {
                ++lines;
                m.bind(1, QStringLiteral("001%1").arg(lines, 12, 10, QLatin1Char('0')).toUtf8() + "01");
                m.bind(2, QStringLiteral("001%1").arg(lines, 12, 10, QLatin1Char('0')).toUtf8());
                m.bind(3, kItems[j]);
                m.bind(4, amount);
                m.bind(5, code);
                m.run();
            } else if (j == 3) {
                s.bind(1, code16(++incomes));
                s.bind(2, code);
                s.bind(3, kItems[j]);
                s.bind(4, amount);
                s.run();
            }
        }
    }
    p.tiesOn();
    p.exec("commit");
    p.exec("analyze");
}

constexpr int Collected = 12;
const QString kQuestion = QStringLiteral("你确定要保存收据吗！");

// The collection's rooms: each gets 12 more receivables owing, in 2025, on the four unmetered items.
// Ours collects on the first Runs, the plain side writes the same rows for the next Runs.
int collectionRoom(int k)
{
    return (1000 + k * 3001) % Rooms;
}

QByteArray collectionCode(int k, int m)
{
    return code16(2000000L + k * Collected + m);
}

void fillCollections(PlainDb &p)
{
    p.exec("begin");
    PlainStatement y(p, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                  "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, '00000000', '001')");
    for (int k = 0; k < 2 * Runs; ++k) {
        const int i = collectionRoom(k);
        for (int m = 0; m < Collected; ++m) {
            y.bind(1, collectionCode(k, m));
            y.bind(2, account(i));
            y.bind(3, room(i));
            y.bind(4, QStringLiteral("2025%1").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
            y.bind(5, kItems[1 + m % 4]);
            y.bind(6, QByteArray::number(30 + m) + ".50");
            y.bind(7, QStringLiteral("2025-%1-25 00:00:00").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
            y.run();
        }
    }
    // Book mode "1": the super user's own book; the template "01" for every receipt.
    p.exec("update tb_gy_czyb set fds_dqph = '0000001', fds_jsph = '9999999' where fds_czybm = '00000000'");
    if (p.changes() == 0)
        p.exec("insert into tb_gy_czyb (fds_czybm, fds_czyxm, fds_dqph, fds_jsph, fds_ywdbm) values ('00000000', '超级用户', '0000001', "
                 "'9999999', '001')");
    p.exec("delete from tb_gy_xtcsb");
    p.exec("insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc, fds_sjdy, fdn_zd2, fds_zd5) values ('1', '001', '总部', '1', 0, '1')");
    p.exec("commit");
}

// Answers the receipt's question Yes and runs the bench's part once the receipt window stands;
// any other message stops the bench.
class Cashier : public bench::StopOnMessage {
public:
    std::function<void(ui::Window *)> onReceipt;
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == kQuestion)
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

// Every column of the current row of `s`, as the plain side keeps it.
QVariantList rowOf(const PlainStatement &s)
{
    QVariantList row;
    for (int i = 0, n = s.columns(); i < n; ++i)
        row << s.text(i);
    return row;
}

double msOf(const std::function<void()> &work)
{
    return bench::best(1, [] {}, work);
}

} // namespace

// ---- desk_collect: rounds of collections on the database `base` has open, at the desk `w`,
// reported as the line `name`.
int collectRounds(bench::BenchDatabase &base, Cashier &quiet, w_cw_skgl *w, const char *name)
{
    PlainDb &p = base.plain();
    // The same rows written plainly, with the save's checks, one transaction each.
    const char *const bookRow = "select fds_dqph, fds_jsph from tb_gy_czyb where fds_czybm = '00000000'";
    bench::CollectionChecks checks(p, bookRow);
    PlainStatement header(
        p, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, fdn_ybje, "
           "fds_yf, fds_jsfs, fdd_sfrq, fds_bz, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, fdn_sywj, fdn_bywj) "
           "values (?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, '020002', ?, null, '0', ?, '00000000', '001', '001001', 0, 0)");
    PlainStatement line(p, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fdd_ksrq, fdd_jsrq, "
                           "fds_zy, fds_ysbm, fds_ywdbm, fds_zlmxbm) values (?, ?, ?, ?, ?, null, null, null, ?, '001', null)");
    PlainStatement book(p, "update tb_gy_czyb set fds_dqph = ? where fds_czybm = '00000000' and trim(fds_dqph) = ?");
    // Untimed: the book as ours left it, read before the plain side moves it and put back after.
    PlainStatement oursBook(p, bookRow);
    PlainStatement restoreBook(p, "update tb_gy_czyb set fds_dqph = ? where fds_czybm = '00000000'");
    auto plainCollect = [&](int k, const std::vector<bench::PaidLine> &paid) {
        const QByteArray serial = QStringLiteral("999%1").arg(k + 1, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray number = QStringLiteral("2026-%1").arg(1000 + k, 7, 10, QLatin1Char('0')).toUtf8();
        p.begin();
        const bench::CollectionChecks::Read read = checks.run(number, serial, paid);
        const QByteArray &now = read.now;
        const QByteArray &current = read.book;
        const double total = bench::writePaidLines(line, serial, paid);
        const QByteArray sum = QByteArray::number(total, 'f', 2);
        const QByteArray fcOf = room(collectionRoom(k));
        header.bind(1, serial);
        header.bind(2, number);
        header.bind(3, ::account(collectionRoom(k)));
        header.bind(4, fcOf);
        header.bind(5, QStringLiteral("客户%1").arg(collectionRoom(k) + 1).toUtf8());
        header.bind(6, "1-1001");
        header.bind(7, sum);
        header.bind(8, sum);
        header.bind(9, sum);
        header.bind(10, "202605");
        header.bind(11, now);
        header.bind(12, now);
        header.run();
        book.bind(1, QByteArray::number(2000 + k).rightJustified(7, '0'));
        book.bind(2, current);
        book.run();
        p.commit();
    };
    // Rounds alternate: a collection of ours on its room, then the plain side's on another.
    double oursCollect = 1e300, plainCollectMs = 1e300;
    int saved = 0;
    for (int k = 0; k < Runs; ++k) {
        const int i = collectionRoom(k);
        // The 12 amounts typed: each paid in full.
        if (!bench::chooseAndType(w, room(i), collectionCode(k, 0), collectionCode(k, Collected - 1), Collected, "collect"))
            return 1;
        bool done = false;
        quiet.onReceipt = [&](ui::Window *win) {
            auto *r = dynamic_cast<w_cw_sksj *>(win);
            if (!r) {
                std::fprintf(stderr, "collect: %s opened\n", qPrintable(win->className()));
                std::exit(1);
            }
            QApplication::processEvents();
            const auto a = std::chrono::steady_clock::now();
            r->cb_1->click();
            const auto b = std::chrono::steady_clock::now();
            done = !r->cb_1->isEnabled();
            oursCollect = std::min(oursCollect, std::chrono::duration<double, std::milli>(b - a).count());
            r->cb_2->click();
        };
        w->cb_3->click();
        quiet.onReceipt = nullptr;
        if (!done) {
            std::fprintf(stderr, "collect: the receipt on %s was not saved\n", room(i).constData());
            return 1;
        }
        ++saved;

        // What the lines pay, read untimed as the desk listed it.
        std::vector<QByteArray> codes;
        for (int m = 0; m < Collected; ++m)
            codes.push_back(collectionCode(Runs + k, m));
        const std::vector<bench::PaidLine> paid = bench::paidLines(p, codes);
        const QByteArray ours = oursBook.first();
        QApplication::processEvents();
        plainCollectMs = std::min(plainCollectMs, msOf([&] { plainCollect(Runs + k, paid); }));
        restoreBook.bind(1, ours);
        restoreBook.run();
    }
    // Each collection of ours stored once: a header and its 12 lines, what they paid settled.
    const QVariantList stored = rowValues(p,
        "select count(distinct z.fds_sklsh), count(*), sum(case when m.fdn_mxje = y.fdn_ysje then 1 else 0 end) from tb_cw_skzd z "
        "join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh join tb_cw_ysmxb y on y.fds_ysbm = m.fds_ysbm where z.fds_czybm = ? "
        "and z.fds_sklsh not like '999%'", "00000000");
    // And the plain side's so, its serials being 999....
    const QVariantList plainStored = rowValues(p,
        "select count(distinct z.fds_sklsh), count(*), sum(case when m.fdn_mxje = y.fdn_ysje then 1 else 0 end) from tb_cw_skzd z "
        "join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh join tb_cw_ysmxb y on y.fds_ysbm = m.fds_ysbm where z.fds_czybm = ? "
        "and z.fds_sklsh like '999%'", "00000000");
    if (stored.value(0).toInt() != saved || stored.value(1).toInt() != saved * Collected
        || stored.value(2).toInt() != saved * Collected || plainStored != stored) {
        std::fprintf(stderr, "collect: stored %s, plain %s\n", qPrintable(QVariant(stored).toStringList().join(u' ')),
                     qPrintable(QVariant(plainStored).toStringList().join(u' ')));
        return 1;
    }
    bench::report(base.line(name).constData(), "ours", oursCollect, plainCollectMs);
    return 0;

}

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Cashier quiet;
    ui::setDialogs(&quiet);
    QTemporaryDir dir;
    // The work folder holds the shipped template library, as preparing one copies it.
    gs_workpath = dir.path() + QLatin1Char('/');
    if (!QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), gs_workpath + QStringLiteral("vqwy_td.pbl"))) {
        std::fprintf(stderr, "no template library\n");
        return 1;
    }
    Transaction &t = sqlca();
    bench::BenchDatabase base(app.arguments(), "desk", 5444);
    if (!base.open(t, dir.path(), QStringLiteral("desk")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    PlainDb &p = base.plain();
    fill(p);
    QTemporaryDir shm(QStringLiteral("/dev/shm/vq-bench-XXXXXX"));
    const QString shmFile = shm.isValid() ? shm.filePath(QStringLiteral("desk.db")) : QString();

    // The statements go before the connection they were prepared on.
    {
        auto *w = new w_cw_skgl;
        if (w->open() != 1)
            return 1;
        QApplication::processEvents();

        // Rooms spread over the project, a different one for every load.
        std::vector<QByteArray> rooms, plainRooms;
        for (int r = 0; r < Runs; ++r) {
            rooms.push_back(room(int((long(r) * 2 + 1) * Rooms / (2 * Runs)) + 7));
            plainRooms.push_back(room(int(long(r) * 2 * Rooms / (2 * Runs)) + 7));
        }
        // Owing on a room: receivables 0 and 2 always, 4 (the month's) always shown.
        const int expect = 3;

        // The same rows read by hand from the base tables (where the desk reads its payer and owing
        // views), prepared once: the room, the accounts of the customers tied to it, whether each
        // tie is live, and the receivables of the room and account with what each has been paid.
        PlainStatement qRoom(p, "select fds_xmbm, fds_fjh from tb_zl_fczlb where fds_fcbm = ?");
        PlainStatement qPayers(
            p, "select k.fds_khmc, z.fds_zhbm, z.fds_khbm,"
               " case when exists (select 1 from tb_zl_rzdjb a where a.fds_khbm = z.fds_khbm and a.fds_fcbm = ? and a.fdb_scbs = 0)"
               "        or exists (select 1 from tb_zl_zljlb b where b.fds_khbm = z.fds_khbm and b.fds_fcbm = ? and b.fdb_scbs = 0)"
               " then 1 else 0 end"
               " from tb_zl_khzhb z left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm"
               " where z.fds_khbm in (select a.fds_khbm from tb_zl_rzdjb a where a.fds_fcbm = ?"
               "                      union select b.fds_khbm from tb_zl_zljlb b where b.fds_fcbm = ?)"
               " order by z.fds_zhbm, z.fds_khbm");
        PlainStatement qMonth(p, "select fds_yf from tb_cw_yjb where fds_xmbm = ?");
        // Columns: account, room, month, item, receivable, due, paid unless a deposit refunded in
        // full, whether it is one (then it was paid its whole amount), reading, code, remark, item
        // kind, item name, order, late-fee rate, days of grace, the last day a late fee was taken
        // on a receipt not undone, lease line.
        PlainStatement qReceivables(
            p, QByteArray("select y.fds_zhbm, y.fds_fcbm, y.fds_yf, y.fds_ejfybm, y.fdn_ysje, y.fdd_ysrq, ") + bench::kBookedByHand +
                   ", case when " + bench::kReturnedByHand + " then 1 else 0 end,"
                   " coalesce(y.fds_cbbm, ''), y.fds_ysbm, y.fds_zy, e.fds_fylx, e.fds_ejfymc, e.fdn_sjpx, e.fdn_zljll, e.fdn_jsrq,"
                   " (select max(l.fdd_zlrq) from tb_cw_zljmx l join tb_cw_skzd z on z.fds_sklsh = l.fds_sklsh"
                   "  where l.fds_ysbm = y.fds_ysbm and z.fds_sjzt = '0'"
                   "    and not exists (select 1 from tb_cw_skzd r where r.fds_sjh = z.fds_sjh and r.fds_sjzt <> '0'"
                   "                    and coalesce(r.fds_ywdbm, z.fds_ywdbm, '') = coalesce(z.fds_ywdbm, r.fds_ywdbm, ''))),"
                   " coalesce(y.fds_zlmxbm, '')"
                   " from tb_cw_ysmxb y join tb_zl_ejfyb e on e.fds_ejfybm = y.fds_ejfybm"
                   " where y.fds_fcbm = ? and y.fds_zhbm = ?");
        // A receivable's row as the desk lists it (account, room, month, item, receivable, due, paid,
        // owed, late fee, reading, code, remark, item kind, item name, order), and whether it is
        // listed: not a refunded deposit, and owed or of the accounting month. The late fee is the
        // owed amount times the rate in percent for each day after the due day and its grace, or
        // after the last day a late fee was taken, to the fen.
        const QDate today = QDate::currentDate();
        const auto receivableRow = [&](QVariantList &row) {
            const long long paid = qReceivables.bytes(7) == "1" ? qReceivables.fen(4) : qReceivables.fen(6);
            const long long owed = qReceivables.fen(4) - paid;
            const auto dayOf = [](const QString &t) { return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")); };
            long long start = dayOf(qReceivables.text(5)).toJulianDay() + qReceivables.fen(15) / 100;
            if (const QDate last = dayOf(qReceivables.text(16)); last.isValid())
                start = std::max(start, last.toJulianDay());
            const long long days = today.toJulianDay() - start, rate = qReceivables.fen(14);
            const long long fee = owed > 0 && rate > 0 && days > 0 ? (owed * rate * days + 5000) / 10000 : 0;
            row.clear();
            for (int c : {0, 1, 2, 3, 4, 5})
                row << qReceivables.text(c);
            row << QString::fromLatin1(bench::yuan(paid)) << QString::fromLatin1(bench::yuan(owed))
                << QString::fromLatin1(bench::yuan(fee));
            for (int c : {8, 9, 10, 11, 12, 13, 17})
                row << qReceivables.text(c);
            return owed;
        };
        PlainStatement qReading(
            p, "select fds_cbbm, fds_zhbm, fds_fcbm, fdn_syds, fdn_byds, fdn_shl, fdn_gtl, fdn_sjyl, fdn_ysje, fdb_sxbs, fdd_sxrq, "
               "fds_yf, fdd_srsj, fds_czybm, fds_ywdbm, fds_ejfybm, fdd_cbrq, fdd_ysrq, fds_bz, fdn_dj, fdn_bb from tb_cw_cbjlb "
               "where fds_cbbm = ?");
        QByteArray fc;
        int plainRows = 0;
        QString plainReading;
        std::vector<QVariantList> plainPage;
        auto plainOpen = [&] {
            plainPage.clear();
            std::vector<QVariantList> out;
            qRoom.bind(1, fc);
            QByteArray project;
            if (qRoom.next()) {
                out.push_back(rowOf(qRoom));
                project = qRoom.bytes(0);
            }
            qRoom.reset();
            // A payer is an account of a customer tied to the room, the tie live or a receivable of
            // the account on the room owed.
            for (int i = 1; i <= 4; ++i)
                qPayers.bind(i, fc);
            std::vector<std::pair<QVariantList, QByteArray>> ties;
            while (qPayers.next())
                ties.push_back({rowOf(qPayers), qPayers.bytes(3)});
            qPayers.reset();
            QByteArray zh;
            QVariantList row;
            for (auto &[tie, live] : ties) {
                bool payer = live == "1";
                if (!payer) {
                    qReceivables.bind(1, fc);
                    qReceivables.bind(2, tie.value(1).toByteArray());
                    while (!payer && qReceivables.next())
                        payer = receivableRow(row) > 0;
                    qReceivables.reset();
                }
                if (!payer)
                    continue;
                tie.removeLast();
                out.push_back(tie);
                if (zh.isEmpty())
                    zh = tie.value(1).toByteArray();
            }
            qMonth.bind(1, project);
            QByteArray month;
            if (qMonth.next())
                month = qMonth.bytes(0);
            qMonth.reset();
            qReceivables.bind(1, fc);
            qReceivables.bind(2, zh);
            QByteArray reading;
            int rows = 0;
            while (qReceivables.next()) {
                const long long owed = receivableRow(row);
                // A deposit refund, or a deposit refunded in full.
                const bool refunded = qReceivables.bytes(7) == "1" || qReceivables.text(10) == QStringLiteral("退还押金");
                if (refunded || (owed <= 0 && qReceivables.bytes(2) != month))
                    continue;
                plainPage.push_back(row);
                if (rows++ == 0)
                    reading = row.value(9).toString().toUtf8();
            }
            qReceivables.reset();
            qReading.bind(1, reading);
            while (qReading.next())
                out.push_back(rowOf(qReading));
            qReading.reset();
            plainRows = rows;
            plainReading = QString::fromUtf8(reading).trimmed();
        };
        // Rounds alternate the sides (ours, plain, ours, plain), pending events flushed before each timed
        // span; the best of each counts. The second pass gives each side again the rooms it loaded in the
        // first (warm pages).
        for (const char *line : {"desk_open_room", "desk_open_room_same_pages"}) {
            double ours = 1e300, plain = 1e300;
            for (int r = 0; r < Runs; ++r) {
                w->is_fds_fcbm = QString::fromUtf8(rooms[size_t(r)]);
                QApplication::processEvents();
                ours = std::min(ours, msOf([&] { w->wf_selectfc(); }));
                fc = plainRooms[size_t(r)];
                QApplication::processEvents();
                plain = std::min(plain, msOf(plainOpen));
            }
            // The last load, checked: its payer, page and reading.
            const QString account = w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
            const QString deskReading = w->dw_4->getItemString(1, QStringLiteral("fds_cbbm")).trimmed();
            if (w->dw_1->rowCount() != expect || account.isEmpty() || deskReading.isEmpty()) {
                std::fprintf(stderr, "desk: %d rows, payer '%s', reading '%s', %s\n", int(w->dw_1->rowCount()), qPrintable(account),
                             qPrintable(deskReading), qPrintable(t.SQLErrText));
                return 1;
            }
            if (plainRows != expect || plainReading.isEmpty()) {
                std::fprintf(stderr, "plain: %d rows, reading '%s'\n", plainRows, qPrintable(plainReading));
                return 1;
            }
            // The plain reads again, untimed, on the room ours loaded last: the same page and reading.
            fc = rooms.back();
            plainOpen();
            bench::RowLines oursPage, plainLines;
            for (int r = 1; r <= w->dw_1->rowCount(); ++r)
                oursPage.push_back(w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).trimmed() + u'|'
                                   + w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")).round(2).toString(2) + u'|'
                                   + w->dw_1->getItemNumber(r, QStringLiteral("fdn_zlj")).round(2).toString(2));
            for (const QVariantList &row : plainPage)
                plainLines.push_back(row.value(10).toString().trimmed() + u'|' + bench::atScale(row.value(7).toString().toUtf8(), 2) + u'|'
                                     + bench::atScale(row.value(8).toString().toUtf8(), 2));
            oursPage.push_back(deskReading);
            plainLines.push_back(plainReading);
            bench::sameRows(line, oursPage, plainLines, false);
            bench::report(base.line(line).constData(), "ours", ours, plain);
        }

        // ---- desk_collect
        fillCollections(p);
        // On SQLite the same rounds again on a copy of the database in memory-backed storage,
        // where the commit's sync does not decide the line as it does on a shared disk.
        if (!base.isPg() && !shmFile.isEmpty())
            base.copyTo(shmFile);
        if (const int rc = collectRounds(base, quiet, w, "desk_collect"))
            return rc;
        w->close();
    }
    if (!base.isPg() && shmFile.isEmpty()) {
        std::fprintf(stderr, "desk_collect: no folder in /dev/shm, its line there left out\n");
    } else if (!base.isPg()) {
        if (!base.reopen(t, shmFile))
            return 1;
        auto *w = new w_cw_skgl;
        if (w->open() != 1)
            return 1;
        QApplication::processEvents();
        if (const int rc = collectRounds(base, quiet, w, "desk_collect_shm"))
            return rc;
        w->close();
        base.close();
    }
    t.disconnect();
    return 0;
}
