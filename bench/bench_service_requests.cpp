// The paid-service sheet at size, on SQLite: 200,000 requests, 1,000,000 work items and 1,000,000
// dispatch rows of 10,000 names.
// - request_save: a new request with five work items saved from the sheet (checks, request code,
//   item codes, both tables in one transaction), against plain prepared statements doing the same:
//   the day's highest request code read among the requests and the settlement lines, the request
//   and its five items (numbered by their place) written in one transaction, and the saved
//   request's rows read back as the sheet shows them once it is the chosen one;
// - request_open: choosing a request in the list (the form, its work items, the first item's
//   dispatch rows and the full room and applicant lists read again), against plain prepared reads
//   of the same rows.
// Prints "ms <name>_<side> <v>" and "ratio request_save|request_open <ours / plain>"; the best of
// rounds that alternate the sides counts. Goal: <= 2 each.
// - A side run straight after the other side's commit meets a warmer disk (a sync then costs a
//   third of one made after other work), so the save rounds alternate which side goes first: each
//   side meets the disk both ways alike.
// - What a round leaves pending (the repaints its row change posts) is processed between the
//   rounds, outside the timed spans, so it is not charged to the next round's side.
// - Each side of request_open reads requests of its own: reading the one the sheet has just read
//   found its index and table pages in the connection's page cache, which the sheet, always first
//   to a request, never did.
#include "bench_support.h"
#include "carelib/services/w_gz_ycfw.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

const int Requests = bench::sized(200000, 500);
constexpr int ItemsEach = 5;
const int Names = bench::sized(10000, 100);
// A choice takes a tenth of a millisecond: many rounds, so that the best of each side is not one slow moment.
const int Runs = bench::sized(21, 1);
const int SaveRounds = bench::sized(9, 1);

QByteArray request(int i)
{
    // 99 requests a day of one business point, days counted back from 2000-01-01.
    const QDate day = QDate(2000, 1, 1).addDays(i / 99);
    return (QStringLiteral("001") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(1 + i % 99, 2, 10, QLatin1Char('0')))
        .toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    // The server's date is read through the operators' table.
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs) values ('00000000', 'GUEST', '超级用户', 0)");
    // The room and applicant every request names; the room stands alone, as a stored world holds it.
    bench::tiesOff(db);
    exec(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fdb_scbs) values ('001001001001', '1-101', 0)");
    bench::tiesOn(db);
    exec(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fdb_scbs) values ('KH00100001', '王五', 0)");
    sqlite3_stmt *r = nullptr, *x = nullptr, *p = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, "
                           "fds_czybm, fds_ywdbm, fdn_mk) values (?, ?, '2000-01-01 00:00:00', '张三', '001001', '001001001', "
                           "'001001001001', 'KH00100001', '00000000', '001', 0)", -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_sl, fdn_je, fdb_tgwl, fds_pgr, fds_ywdbm) "
                           "values (?, ?, 'S1', '换灯泡', 1, 20, 0, '李主管', '001')", -1, &x, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_fw_fwpgb (fds_pgbm, fds_xmbm, fds_ygbh, fds_ygmc, fds_bz, fdd_pgsj, fds_ywdbm) "
                           "values (?, ?, ?, ?, '班', '2000-01-01 00:00:00', '001')", -1, &p, nullptr);
    long dispatch = 0;
    for (int i = 0; i < Requests; ++i) {
        const QByteArray code = request(i);
        bindText(r, 1, code);
        bindText(r, 2, QByteArray::number(i));
        bench::step(db, r);
        for (int k = 1; k <= ItemsEach; ++k) {
            const QByteArray item = code + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')).toUtf8();
            bindText(x, 1, item);
            bindText(x, 2, code);
            bench::step(db, x);
            ++dispatch;
            bindText(p, 1, code.left(11) + QStringLiteral("%1").arg(dispatch % 99999 + 1, 5, 10, QLatin1Char('0')).toUtf8()
                               + QByteArray::number(dispatch / 99999));
            bindText(p, 2, item);
            bindText(p, 3, "G" + QByteArray::number(dispatch % Names));
            bindText(p, 4, "工" + QByteArray::number(dispatch % Names));
            bench::step(db, p);
        }
    }
    sqlite3_finalize(r);
    sqlite3_finalize(x);
    sqlite3_finalize(p);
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("services.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_czyxm = QStringLiteral("超级用户");
    gs_mk_id = QStringLiteral("06_08");
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    message().DoubleParm = 0;
    auto *w = new w_gz_ycfw;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    if (w->dw_1->rowCount() != Requests) {
        std::fprintf(stderr, "the list holds %d requests\n", w->dw_1->rowCount());
        return 1;
    }

    // Both lines' statements, with VQ_BENCH_PLAN (see bench::traceStatements).
    bench::traceStatements(db);

    // ---- request_open
    // Rows a step apart, within the list at either size.
    const int first = bench::sized(1000, 10), step = bench::sized(997, 7);
    int next = first;
    QString chosenCode;   // the list's code of the row about to be chosen, read before the timed span
    int chosen = 0;
    auto openOurs = [&] {
        chosen = w->dw_1->setRow(next);
        if (w->dw_2->rowCount() != ItemsEach || w->dw_pg->rowCount() != 1) {
            std::fprintf(stderr, "request %d: %d items, %d dispatch rows\n", next, w->dw_2->rowCount(), w->dw_pg->rowCount());
            std::exit(1);
        }
    };
    sqlite3_stmt *form = nullptr, *items = nullptr, *rows = nullptr, *roomsAll = nullptr, *applicants = nullptr;
    sqlite3_prepare_v2(db, "select fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_lxdh, fds_jddfl, "
                           "fds_zyfl, fdd_yysj, fds_wcqx, fds_hfr, fdd_hfsj, fds_hfxs, fds_hfjl, fds_zryj, fds_bz, fds_czybm, fds_ywdbm, "
                           "fds_hfbz, fdn_mk from tb_fw_fwsqb where fds_sqbm = ?", -1, &form, nullptr);
    sqlite3_prepare_v2(db, "select fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fds_xmlb, fds_jjbz, fdn_sl, fdn_je, fdb_tgwl, fds_pgr, fdd_wcrq, "
                           "fds_ysyj, fds_bz, fds_czybm, fds_ywdbm from tb_fw_fwxmb where fds_sqbm = ?", -1, &items, nullptr);
    sqlite3_prepare_v2(db, "select fds_pgbm, fds_xmbm, fds_ygbh, fds_ygmc, fds_bz, fdd_pgsj, fds_czybm, fds_ywdbm from tb_fw_fwpgb "
                           "where fds_xmbm = ?", -1, &rows, nullptr);
    sqlite3_prepare_v2(db, "select fds_fcbm, fds_fjh, fds_dyhm, fds_fchm, fds_fclc, fds_xmbm, fds_dlbm from tb_zl_fczlb", -1, &roomsAll, nullptr);
    // Every payer account with its customer's name, by hand (the sheet reads our payer view, which
    // lists every account at least once).
    sqlite3_prepare_v2(db, "select z.fds_zhbm, z.fds_khbm, k.fds_khmc from tb_zl_khzhb z left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm",
                       -1, &applicants, nullptr);
    // Half the table away from the sheet's: no page the sheet has just read is one of these.
    int plainNext = first + Requests / 2;
    std::vector<QString> seen;
    // The rows the sheet shows for a request, read as the sheet reads them after a choice.
    auto readRequest = [&](const QByteArray &code) {
        auto all = [&](sqlite3_stmt *s) {
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    seen.push_back(bench::text(s, c));
            sqlite3_reset(s);
        };
        bindText(form, 1, code);
        all(form);
        bindText(items, 1, code);
        all(items);
        bindText(rows, 1, code + "01");
        all(rows);
        all(roomsAll);
        all(applicants);
    };
    double oursOpen = 1e300, plainOpen = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        oursOpen = std::min(oursOpen, bench::best(1, [&] {
            next += step;
            chosenCode = w->dw_1->getItemString(next, QStringLiteral("fds_sqbm"));
        }, openOurs));
        if (chosen != 1 || w->dw_sq->getItemString(1, QStringLiteral("fds_sqbm")) != chosenCode) {
            std::fprintf(stderr, "request %d was not chosen\n", next);
            return 1;
        }
        QApplication::processEvents();
        plainOpen = std::min(plainOpen, bench::best(1, [&] { plainNext += step; seen.clear(); }, [&] {
            readRequest(request(plainNext - 1));
        }));
        // The form, its items and the first item's dispatch row were read, as the sheet shows them.
        if (seen.size() < size_t(23 + ItemsEach * 15 + 8) || seen.front() != QString::fromUtf8(request(plainNext - 1))) {
            std::fprintf(stderr, "request %d: the plain side read %zu values\n", plainNext, seen.size());
            return 1;
        }
    }
    bench::report("request_open", "sheet", oursOpen, plainOpen);

    // ---- request_save
    auto typeNew = [&] {
        w->tab_1->selectTab(1);
        w->trigger(QStringLiteral("ue_action_new"));
        dw::DataStore *f = w->dw_sq->dataStore();
        f->setItem(1, QStringLiteral("fds_jddh"), QStringLiteral("B-1"));
        // The room and applicant the database holds: a new request is written only under them.
        for (const auto &[c, v] : {std::pair{"fds_xmbm", "001001"}, std::pair{"fds_dlbm", "001001001"}, std::pair{"fds_fcbm", "001001001001"},
                                   std::pair{"fds_khbm", "KH00100001"}})
            f->setItem(1, QString::fromLatin1(c), QString::fromLatin1(v));
        for (int k = 0; k < ItemsEach; ++k) {
            const int r = w->dw_2->insertRow(0);
            w->dw_2->dataStore()->setItem(r, QStringLiteral("fds_xmbh"), QStringLiteral("S1"));
            w->dw_2->dataStore()->setItem(r, QStringLiteral("fds_xmmc"), QStringLiteral("换灯泡"));
            w->dw_2->dataStore()->setItem(r, QStringLiteral("fdn_je"), 20);
        }
    };
    auto saveOurs = [&] {
        message().DoubleParm = -1;
        w->dw_sq->trigger(QStringLiteral("ue_action_save"));
        if (int(message().DoubleParm) != 0) {
            std::fprintf(stderr, "save: %s\n", qPrintable(t.SQLErrText));
            std::exit(1);
        }
    };
    sqlite3_stmt *maxRequest = nullptr, *maxSettled = nullptr, *insertRequest = nullptr, *insertItem = nullptr;
    sqlite3_prepare_v2(db, "select max(fds_sqbm) from tb_fw_fwsqb where fds_sqbm >= ? and fds_sqbm <= ?", -1, &maxRequest, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_sqbm) from tb_fw_fyjsb where fds_sqbm >= ? and fds_sqbm <= ?", -1, &maxSettled, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_fw_fwsqb (fds_sqbm, fds_jddh, fdd_jdrq, fds_jdr, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, "
                           "fds_hfr, fds_wcqx, fdd_yysj, fds_czybm, fds_ywdbm, fdn_mk) values (?, 'P-1', ?, '超级用户', '001001', '001001001', "
                           "'001001001001', 'KH00100001', '', '', ?, '00000000', '001', 0)", -1, &insertRequest, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_fw_fwxmb (fds_xmbm, fds_sqbm, fds_xmbh, fds_xmmc, fdn_je, fds_czybm, fds_ywdbm) "
                           "values (?, ?, 'S1', '换灯泡', 20, '00000000', '001')", -1, &insertItem, nullptr);
    const QByteArray prefix = (QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"))).toUtf8();
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    auto savePlain = [&] {
        exec(db, "begin immediate");
        // A code settlement lines still carry counts as taken.
        int n = 0;
        for (sqlite3_stmt *s : {maxRequest, maxSettled}) {
            bindText(s, 1, prefix + "00");
            bindText(s, 2, prefix + "99");
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
                n = std::max(n, bench::text(s, 0).right(2).toInt());
            sqlite3_reset(s);
        }
        const QByteArray code = prefix + QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')).toUtf8();
        bindText(insertRequest, 1, code);
        bindText(insertRequest, 2, prefix.mid(3, 4) + "-" + prefix.mid(7, 2) + "-" + prefix.mid(9, 2) + " 00:00:00");
        bindText(insertRequest, 3, now);
        bench::step(db, insertRequest);
        for (int i = 1; i <= ItemsEach; ++i) {
            bindText(insertItem, 1, code + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
            bindText(insertItem, 2, code);
            bench::step(db, insertItem);
        }
        exec(db, "commit");
        // The saved request becomes the chosen one: its rows are shown again.
        seen.clear();
        readRequest(code);
    };
    // The sides take turns, one save of each a round: the leaf pages the first saves after the
    // bulk load split, and the slow moments of a shared disk's writes and syncs, fall on both alike.
    // The side that goes first changes every round, so neither always follows the other's sync.
    double oursSave = 1e300, plainSave = 1e300;
    for (int r = 0; r < SaveRounds; ++r) {
        typeNew();
        for (int side = 0; side < 2; ++side) {
            QApplication::processEvents();
            if ((side == 0) == (r % 2 == 0))
                oursSave = std::min(oursSave, bench::best(1, [] {}, saveOurs));
            else
                plainSave = std::min(plainSave, bench::best(1, [] {}, savePlain));
        }
    }
    bench::report("request_save", "sheet", oursSave, plainSave);
    for (sqlite3_stmt *s : {form, items, rows, roomsAll, applicants, maxRequest, maxSettled, insertRequest, insertItem})
        sqlite3_finalize(s);
    return 0;
}
