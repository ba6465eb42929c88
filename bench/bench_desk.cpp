// The collection desk's load of one room at size: 200,000 rooms in 250 buildings, each with one
// payer and 5 receivables (1,000,000 in all), half of them paid by receipt lines or income
// records, and a meter reading behind each room's first.
// - desk_open_room: wf_selectfc (the room, its payer list, page 1's receivables through the
//   owing view, the current row's reading into dw_4), against plain prepared selects of the same
//   rows through the same view and conditions. Both sides load rooms no one has loaded before
//   (cold pages), ours and the plain side each their own, halfway between the other's.
// - desk_collect: one collection of 12 receivables at the desk: "收款(&S)..." opens "收款收据"
//   on the amounts typed, and "确定(&O)" (the question answered Yes) saves it in book mode: the
//   checks (number, book, what each receivable owes now, the serial), 12 lines, the header and
//   the book, in one transaction. Timed from the press of "确定(&O)" to the receipt saved, against
//   the same statements prepared once on the SQLite handle in one transaction: the server time, the
//   book row, the number's duplicate count, what the 12 receivables owe through the owing view, the
//   day's highest serial, the accounting month, then the 12 lines, the header and the book's
//   update guarded by the number read.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of loads of different
// rooms (collections on different rooms) counts. Goal: <= 2. desk_open_room_same_pages gives
// each side again on the rooms it loaded just before (warm pages).
#include "bench_support.h"
#include "collection_checks.h"
#include "finlib/desk/w_cw_skgl.h"
#include "finlib/receipts/w_cw_sksj.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

constexpr int Buildings = 250;
constexpr int RoomsPerBuilding = 800;
constexpr int Rooms = Buildings * RoomsPerBuilding;
constexpr int PerRoom = 5;
constexpr int Runs = 5;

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

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

// The fee items; the first is metered.
const char *const kItems[PerRoom] = {"002001001", "002001002", "002001003", "002001004", "002001005"};

// Receivable j of a room falls in month 2026-0(j+1). Paid: j 1 by a receipt line, j 3 by a
// reduction, and j 4 of every other room by a receipt line: half of them.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs, fds_ywdbm) values ('001001', '01', '东区', 0, '001')");
    exec(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000000', '001001')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202605')");
    sqlite3_stmt *e = prepare(db, "insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdn_qz, fdb_scbs) "
                                  "values (?, '002001', ?, '周期类', 2, 0)");
    for (int k = 0; k < PerRoom; ++k) {
        bindText(e, 1, kItems[k]);
        bindText(e, 2, QStringLiteral("费用%1").arg(k + 1).toUtf8());
        step(db, e);
    }
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) "
                                  "values (?, '001001', ?, ?, 0, '001')");
    for (int k = 0; k < Buildings; ++k) {
        bindText(b, 1, building(k));
        bindText(b, 2, QByteArray::number(k + 1));
        bindText(b, 3, QStringLiteral("%1号楼").arg(k + 1).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, "
                                  "fds_wylx, fdb_scbs) values (?, ?, '001001', ?, '1', '1', ?, '000001', 0)");
    sqlite3_stmt *c = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)");
    sqlite3_stmt *d = prepare(db, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                                  "values (?, ?, ?, '0', 1, 1, 0)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                  "fds_cbbm, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, '00000000', '001')");
    sqlite3_stmt *m = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, ?, ?)");
    sqlite3_stmt *s = prepare(db, "insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje) values (?, ?, ?, '减免', ?)");
    sqlite3_stmt *g = prepare(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, "
                                  "fdn_shl, fdn_gtl, fdn_sjyl, fdn_dj, fdn_ysje, fdb_sxbs) values (?, ?, ?, ?, '202601', 100, 140, 1, "
                                  "0, 0, 40, 2.5, 100, 1)");
    long ys = 0, lines = 0, incomes = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i), zh = account(i), kh = "KH" + zh;
        bindText(r, 1, fc);
        bindText(r, 2, QStringLiteral("%1-%2").arg(i / RoomsPerBuilding + 1).arg(1000 + i % RoomsPerBuilding).toUtf8());
        bindText(r, 3, fc.left(9));
        bindText(r, 4, QByteArray::number(i % RoomsPerBuilding + 1));
        step(db, r);
        bindText(c, 1, kh);
        bindText(c, 2, QStringLiteral("客户%1").arg(i + 1).toUtf8());
        step(db, c);
        bindText(z, 1, zh);
        bindText(z, 2, kh);
        step(db, z);
        bindText(d, 1, QStringLiteral("001%1").arg(i + 1, 12, 10, QLatin1Char('0')).toUtf8());
        bindText(d, 2, kh);
        bindText(d, 3, fc);
        step(db, d);
        const QByteArray reading = code16(i + 1);
        bindText(g, 1, reading);
        bindText(g, 2, zh);
        bindText(g, 3, fc);
        bindText(g, 4, kItems[0]);
        step(db, g);
        for (int j = 0; j < PerRoom; ++j) {
            const QByteArray code = code16(++ys);
            const QByteArray amount = QByteArray::number(50 + j * 10 + i % 7);
            bindText(y, 1, code);
            bindText(y, 2, zh);
            bindText(y, 3, fc);
            bindText(y, 4, QStringLiteral("20260%1").arg(j + 1).toUtf8());
            bindText(y, 5, kItems[j]);
            bindText(y, 6, amount);
            bindText(y, 7, QStringLiteral("2026-0%1-25 00:00:00").arg(j + 1).toUtf8());
            if (j == 0)
                bindText(y, 8, reading);
            else
                sqlite3_bind_null(y, 8);
            step(db, y);
            if (j == 1 || (j == 4 && i % 2 == 0)) {
                ++lines;
                bindText(m, 1, QStringLiteral("001%1").arg(lines, 12, 10, QLatin1Char('0')).toUtf8() + "01");
                bindText(m, 2, QStringLiteral("001%1").arg(lines, 12, 10, QLatin1Char('0')).toUtf8());
                bindText(m, 3, kItems[j]);
                bindText(m, 4, amount);
                bindText(m, 5, code);
                step(db, m);
            } else if (j == 3) {
                bindText(s, 1, code16(++incomes));
                bindText(s, 2, code);
                bindText(s, 3, kItems[j]);
                bindText(s, 4, amount);
                step(db, s);
            }
        }
    }
    for (sqlite3_stmt *x : {e, b, r, c, z, d, y, m, s, g})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

constexpr int Collected = 12;
const QString kQuestion = QStringLiteral("你确定要保存收据吗！");

// The collection's rooms: each gets 12 more receivables owing, in 2025, on the four unmetered items.
// Ours collects on the first Runs, the plain side writes the same rows for the next Runs.
int collectionRoom(int k)
{
    return 1000 + k * 3001;
}

QByteArray collectionCode(int k, int m)
{
    return code16(2000000L + k * Collected + m);
}

void fillCollections(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, "
                                  "fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, '00000000', '001')");
    for (int k = 0; k < 2 * Runs; ++k) {
        const int i = collectionRoom(k);
        for (int m = 0; m < Collected; ++m) {
            bindText(y, 1, collectionCode(k, m));
            bindText(y, 2, account(i));
            bindText(y, 3, room(i));
            bindText(y, 4, QStringLiteral("2025%1").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
            bindText(y, 5, kItems[1 + m % 4]);
            bindText(y, 6, QByteArray::number(30 + m) + ".50");
            bindText(y, 7, QStringLiteral("2025-%1-25 00:00:00").arg(m + 1, 2, 10, QLatin1Char('0')).toUtf8());
            step(db, y);
        }
    }
    sqlite3_finalize(y);
    // Book mode "1": the super user's own book; the template "01" for every receipt.
    exec(db, "update tb_gy_czyb set fds_dqph = '0000001', fds_jsph = '9999999' where fds_czybm = '00000000'");
    if (sqlite3_changes(db) == 0)
        exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czyxm, fds_dqph, fds_jsph, fds_ywdbm) values ('00000000', '超级用户', '0000001', "
                 "'9999999', '001')");
    exec(db, "delete from tb_gy_xtcsb");
    exec(db, "insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc, fds_sjdy, fdn_zd2, fds_zd5) values ('1', '001', '总部', '1', 0, '1')");
    exec(db, "commit");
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

QVariantList rowValues(sqlite3 *db, const char *sql, const QByteArray &key)
{
    sqlite3_stmt *s = prepare(db, sql);
    bindText(s, 1, key);
    QVariantList out;
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0, n = sqlite3_column_count(s); i < n; ++i)
            out << bench::text(s, i);
    sqlite3_finalize(s);
    return out;
}

// Every column of the current row of `s`, as the plain side keeps it.
QVariantList rowOf(sqlite3_stmt *s)
{
    QVariantList row;
    for (int i = 0, n = sqlite3_column_count(s); i < n; ++i)
        row << bench::text(s, i);
    return row;
}

} // namespace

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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("desk.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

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
    int load = 0;
    QString deskReading;
    const double ours = bench::best(Runs, [&] { w->is_fds_fcbm = QString::fromUtf8(rooms[size_t(load++)]); }, [&] {
        w->wf_selectfc();
    });
    // The last load, checked: its payer, page and reading.
    const QString account = w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed();
    deskReading = w->dw_4->getItemString(1, QStringLiteral("fds_cbbm")).trimmed();
    if (w->dw_1->rowCount() != expect || account.isEmpty() || deskReading.isEmpty()) {
        std::fprintf(stderr, "desk: %d rows, payer '%s', reading '%s', %s\n", int(w->dw_1->rowCount()), qPrintable(account),
                     qPrintable(deskReading), qPrintable(t.SQLErrText));
        return 1;
    }

    // The same reads, prepared once, through the same view and conditions.
    sqlite3_stmt *qRoom = prepare(db, "select fds_xmbm, fds_fjh from tb_zl_fczlb where fds_fcbm = ?");
    sqlite3_stmt *qPayers = prepare(
        db, "select fds_khmc, fds_zhbm, fds_khbm from v_zl_khzhb where fds_fcbm = ? and ( fdb_lskh = 0 or fds_zhbm in "
            "(select fds_zhbm from v_cw_qkmxb where fdn_sqje > 0 and fds_fcbm = ? group by fds_zhbm)) "
            "group by fds_zhbm, fds_khbm, fds_khmc");
    sqlite3_stmt *qMonth = prepare(db, "select fds_yf from tb_cw_yjb where fds_xmbm = ?");
    sqlite3_stmt *qPage = prepare(
        db, "select v_cw_qkmxb.fds_zhbm, v_cw_qkmxb.fds_fcbm, v_cw_qkmxb.fds_yf, v_cw_qkmxb.fds_ejfybm, v_cw_qkmxb.fdn_ysje, "
            "v_cw_qkmxb.fdd_ysrq, v_cw_qkmxb.fdn_yfje, v_cw_qkmxb.fdn_sqje, v_cw_qkmxb.fdn_zlj, v_cw_qkmxb.fds_cbbm, "
            "v_cw_qkmxb.fds_ysbm, v_cw_qkmxb.fds_zy, tb_zl_ejfyb.fds_fylx, tb_zl_ejfyb.fds_ejfymc, tb_zl_ejfyb.fdn_sjpx "
            "from v_cw_qkmxb, tb_zl_ejfyb where v_cw_qkmxb.fds_ejfybm = tb_zl_ejfyb.fds_ejfybm and v_cw_qkmxb.fds_fcbm = ? "
            "and v_cw_qkmxb.fds_zhbm = ? and (v_cw_qkmxb.fdn_sqje > 0 or v_cw_qkmxb.fds_yf = ?) and v_cw_qkmxb.fdb_thyj = 0");
    sqlite3_stmt *qReading = prepare(
        db, "select fds_cbbm, fds_zhbm, fds_fcbm, fdn_syds, fdn_byds, fdn_shl, fdn_gtl, fdn_sjyl, fdn_ysje, fdb_sxbs, fdd_sxrq, "
            "fds_yf, fdd_srsj, fds_czybm, fds_ywdbm, fds_ejfybm, fdd_cbrq, fdd_ysrq, fds_bz, fdn_dj, fdn_bb from tb_cw_cbjlb "
            "where fds_cbbm = ?");
    QByteArray fc;
    int plainRows = 0;
    QString plainReading;
    auto plainOpen = [&] {
        std::vector<QVariantList> out;
        bindText(qRoom, 1, fc);
        QByteArray project;
        if (sqlite3_step(qRoom) == SQLITE_ROW) {
            out.push_back(rowOf(qRoom));
            project = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(qRoom, 0)));
        }
        sqlite3_reset(qRoom);
        bindText(qPayers, 1, fc);
        bindText(qPayers, 2, fc);
        QByteArray zh;
        while (sqlite3_step(qPayers) == SQLITE_ROW) {
            out.push_back(rowOf(qPayers));
            if (zh.isEmpty())
                zh = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(qPayers, 1)));
        }
        sqlite3_reset(qPayers);
        bindText(qMonth, 1, project);
        QByteArray month;
        if (sqlite3_step(qMonth) == SQLITE_ROW)
            month = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(qMonth, 0)));
        sqlite3_reset(qMonth);
        bindText(qPage, 1, fc);
        bindText(qPage, 2, zh);
        bindText(qPage, 3, month);
        QByteArray reading;
        int rows = 0;
        while (sqlite3_step(qPage) == SQLITE_ROW) {
            out.push_back(rowOf(qPage));
            if (rows++ == 0)
                reading = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(qPage, 9)));
        }
        sqlite3_reset(qPage);
        bindText(qReading, 1, reading);
        while (sqlite3_step(qReading) == SQLITE_ROW)
            out.push_back(rowOf(qReading));
        sqlite3_reset(qReading);
        plainRows = rows;
        plainReading = QString::fromUtf8(reading).trimmed();
    };
    load = 0;
    const double plain = bench::best(Runs, [&] { fc = plainRooms[size_t(load++)]; }, plainOpen);
    if (plainRows != expect || plainReading.isEmpty())
        std::fprintf(stderr, "plain: %d rows, reading '%s'\n", plainRows, qPrintable(plainReading));
    bench::report("desk_open_room", "ours", ours, plain);
    // Each side again on the rooms it just loaded: their pages in the cache.
    load = 0;
    const double again = bench::best(Runs, [&] { w->is_fds_fcbm = QString::fromUtf8(rooms[size_t(load++)]); }, [&] {
        w->wf_selectfc();
    });
    load = 0;
    const double plainAgain = bench::best(Runs, [&] { fc = plainRooms[size_t(load++)]; }, plainOpen);
    for (sqlite3_stmt *x : {qRoom, qPayers, qMonth, qPage, qReading})
        sqlite3_finalize(x);
    bench::report("desk_open_room_same_pages", "ours", again, plainAgain);

    // ---- desk_collect
    fillCollections(db);
    double oursCollect = 1e300;
    int saved = 0;
    for (int k = 0; k < Runs; ++k) {
        const int i = collectionRoom(k);
        w->is_fds_fcbm = QString::fromUtf8(room(i));
        w->wf_selectfc();
        // The 12 amounts typed: each paid in full.
        int typed = 0;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r) {
            const QByteArray ysbm = w->dw_1->getItemString(r, QStringLiteral("fds_ysbm")).trimmed().toUtf8();
            if (ysbm < collectionCode(k, 0) || ysbm > collectionCode(k, Collected - 1))
                continue;
            w->dw_1->setItem(r, QStringLiteral("bcfkje"), w->dw_1->getItemNumber(r, QStringLiteral("fdn_sqje")));
            ++typed;
        }
        if (typed != Collected) {
            std::fprintf(stderr, "collect: %d of %d receivables listed on %s\n", typed, Collected, room(i).constData());
            return 1;
        }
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
    }
    // Each collection stored once: a header and its 12 lines, what they paid settled.
    const QVariantList stored = rowValues(db,
        "select count(distinct z.fds_sklsh), count(*), sum(m.fdn_mxje = y.fdn_ysje) from tb_cw_skzd z join tb_cw_skmx m on "
        "m.fds_sklsh = z.fds_sklsh join tb_cw_ysmxb y on y.fds_ysbm = m.fds_ysbm where z.fds_czybm = ?", "00000000");
    if (stored.value(0).toInt() != saved || stored.value(1).toInt() != saved * Collected
        || stored.value(2).toInt() != saved * Collected) {
        std::fprintf(stderr, "collect: stored %s\n", qPrintable(QVariant(stored).toStringList().join(u' ')));
        return 1;
    }

    // The same rows written plainly, with the save's checks, one transaction each.
    sqlite3_stmt *begin = prepare(db, "begin immediate");
    sqlite3_stmt *commit = prepare(db, "commit");
    bench::CollectionChecks checks(db, "select fds_dqph, fds_jsph from tb_gy_czyb where fds_czybm = '00000000'");
    sqlite3_stmt *header = prepare(
        db, "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_fjh, fdn_fkje, fdn_ssje, fds_bzbm, fdn_ybje, "
            "fds_yf, fds_jsfs, fdd_sfrq, fds_bz, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, fdn_sywj, fdn_bywj) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, '001', ?, ?, '020002', ?, null, '0', ?, '00000000', '001', '001001', 0, 0)");
    sqlite3_stmt *line = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysyf, fdd_ksrq, fdd_jsrq, "
                                     "fds_zy, fds_ysbm, fds_ywdbm, fds_zlmxbm) values (?, ?, ?, ?, ?, null, null, null, ?, '001', null)");
    sqlite3_stmt *book = prepare(db, "update tb_gy_czyb set fds_dqph = ? where fds_czybm = '00000000' and trim(fds_dqph) = ?");
    std::vector<bench::PaidLine> paid;
    int plainRun = 0;
    const double plainCollect = bench::best(Runs, [&] {
        // What the lines pay, read untimed as the desk listed it.
        std::vector<QByteArray> codes;
        for (int m = 0; m < Collected; ++m)
            codes.push_back(collectionCode(Runs + plainRun, m));
        paid = bench::paidLines(db, codes);
    }, [&] {
        const int k = Runs + plainRun++;
        const QByteArray serial = QStringLiteral("999%1").arg(k + 1, 12, 10, QLatin1Char('0')).toUtf8();
        const QByteArray number = QStringLiteral("2026-%1").arg(1000 + k, 7, 10, QLatin1Char('0')).toUtf8();
        step(db, begin);
        const bench::CollectionChecks::Read read = checks.run(number, serial, paid);
        const QByteArray &now = read.now;
        const QByteArray &current = read.book;
        double total = 0;
        for (int m = 0; m < Collected; ++m) {
            const bench::PaidLine &p = paid[size_t(m)];
            bindText(line, 1, serial + QByteArray::number(m + 1).rightJustified(2, '0'));
            bindText(line, 2, serial);
            bindText(line, 3, p.item);
            bindText(line, 4, p.amount);
            bindText(line, 5, p.month);
            bindText(line, 6, p.ysbm);
            step(db, line);
            total += p.amount.toDouble();
        }
        const QByteArray sum = QByteArray::number(total, 'f', 2);
        const QByteArray fc = room(collectionRoom(k));
        bindText(header, 1, serial);
        bindText(header, 2, number);
        bindText(header, 3, ::account(collectionRoom(k)));
        bindText(header, 4, fc);
        bindText(header, 5, QStringLiteral("客户%1").arg(collectionRoom(k) + 1).toUtf8());
        bindText(header, 6, "1-1001");
        bindText(header, 7, sum);
        bindText(header, 8, sum);
        bindText(header, 9, sum);
        bindText(header, 10, "202605");
        bindText(header, 11, now);
        bindText(header, 12, now);
        step(db, header);
        bindText(book, 1, QByteArray::number(2000 + k).rightJustified(7, '0'));
        bindText(book, 2, current);
        step(db, book);
        step(db, commit);
    });
    for (sqlite3_stmt *x : {begin, commit, header, line, book})
        sqlite3_finalize(x);
    bench::report("desk_collect", "ours", oursCollect, plainCollect);

    w->close();
    t.disconnect();
    return 0;
}
