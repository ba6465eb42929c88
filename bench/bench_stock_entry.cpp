// The stock documents at size, on SQLite: 5,000 purchase receipts of 200 lines each (1,000,000
// stored lines) in one warehouse.
// - document_save: a new 200-line purchase receipt saved from the sheet (the checks, the key, the
//   number's duplicate and approval tests read again in the transaction, the line codes, the
//   writes, the commit), against prepared reads of the same codes and counts and the inserts of
//   the header and its lines in one transaction. Each round types a new document in untimed and
//   saves it, then the plain side saves the next; the last document of each side is compared
//   (its header's warehouse and supplier, each line's part, quantity, price and amount to their
//   scale), a difference stopping the bench non-zero.
// - part_search: the part search in stock mode over 50,000 parts stocked in 10 warehouses (500,000
//   stock rows), a part-number search in one warehouse. The stock list reads the stock and parts
//   views of our schema, so the plain side reads the base tables by hand: one prepared grouped
//   statement of the matching parts' stock there, stepped through. Both lists are compared (order,
//   part, shelf, stock, locked, cost, value and price to their scale); a difference stops the
//   bench non-zero.
// Prints "ms <name>_<side> <v>" and "ratio <name> <ours / plain>"; the best of five rounds of each
// side counts, every line's rounds alternating the sides (ours, plain, ours, plain). Goal: <= 2 each.
#include "bench_support.h"
#include "same_rows.h"
#include "fun/globals.h"
#include "fun/transactions/f_getsysdate.h"
#include "main/kit/superuser.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "stocklib/common/w_rck_wlmlcz.h"
#include "stocklib/documents/w_rck_cgrk.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

const int Documents = bench::sized(5000, 20);
constexpr int LinesEach = 200;
const int Runs = bench::sized(5, 1);
const int Parts = bench::sized(50000, 300);
const int Warehouses = bench::sized(10, 5);   // the search looks in the fifth

QByteArray code(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')).toUtf8();
}

// Earlier days' documents, so that today's numbering starts from its first number.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    // The server's clock is read over the operators, who always include the super user.
    exec(db, "insert into tb_gy_czyb (fds_czybm, fds_czybh, fds_czyxm, fdb_scbs, fdb_gzz) values ('00000000', 'GUEST', '超级用户', 0, 0)");
    exec(db, "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values ('00101', 'K01', '总库', 0, '001')");
    exec(db, "insert into tb_zl_gysb (fds_gysbm, fds_gysdm, fds_gysmc, fdb_scbs) values ('00001', 'S1', '华联', 0)");
    sqlite3_stmt *h = nullptr, *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, fds_ckbm, "
                           "fds_czybm, fds_ywdbm, fds_gysbm, fds_fplx, fds_cgybm) values (?, ?, '2020-01-01 00:00:00', 0, '02', 1, '00101', "
                           "'00000000', '001', '00001', '048001', 'B1')", -1, &h, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je, fdn_sysl, fds_ywdbm) "
                           "values (?, ?, ?, 2, 1.5, 3, 2, '001')", -1, &l, nullptr);
    for (int d = 1; d <= Documents; ++d) {
        // Five documents a day, from 2020 on.
        const QByteArray day = QDate(2020, 1, 1).addDays((d - 1) / 5).toString(QStringLiteral("yyyyMMdd")).toUtf8();
        const QByteArray key = "001" + day + code((d - 1) % 5 + 1, 4);
        bindText(h, 1, key);
        bindText(h, 2, "R" + day + code((d - 1) % 5 + 1, 4));
        bench::step(db, h);
        for (int i = 1; i <= LinesEach; ++i) {
            bindText(l, 1, key + code(i, 4));
            bindText(l, 2, key);
            bindText(l, 3, code(i, 8));
            bench::step(db, l);
        }
    }
    sqlite3_finalize(h);
    sqlite3_finalize(l);
    bench::tiesOn(db);
    exec(db, "commit");
    exec(db, "analyze");
}

// The parts catalogue, every part stocked in every warehouse.
void fillStock(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    exec(db, "insert into tb_zl_pzflb (fds_flbm, fds_fjbm, fds_flmc, fdb_scbs) values ('01', '001', '五金', 0)");
    sqlite3_stmt *c = nullptr, *p = nullptr, *k = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values (?, ?, ?, 0, '001')", -1, &c, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdn_lsdj, fdb_scbs, fdb_tybs, fds_ywdbm) "
                           "values (?, ?, ?, '01', '个', 3, 0, 0, '001')", -1, &p, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_kcgl_kcb (fds_kcbm, fds_ckbm, fds_wlbm, fdn_kcsl, fdn_cbdj, fdn_kcje, fds_hw, fdn_kcsx, fdn_kcxx) "
                           "values (?, ?, ?, ?, 1.5, ?, 'A-01', 100, 5)", -1, &k, nullptr);
    for (int w = 2; w <= Warehouses; ++w) {
        bindText(c, 1, "001" + code(w, 2));
        bindText(c, 2, "K" + code(w, 2));
        bindText(c, 3, "分库" + code(w, 2));
        bench::step(db, c);
    }
    for (int i = 1; i <= Parts; ++i) {
        bindText(p, 1, code(i, 8));
        bindText(p, 2, "P" + code(i, 6));
        bindText(p, 3, "配件" + code(i, 6));
        bench::step(db, p);
        for (int w = 1; w <= Warehouses; ++w) {
            const QByteArray ck = "001" + code(w, 2);
            bindText(k, 1, ck + code(i, 8));
            bindText(k, 2, ck);
            bindText(k, 3, code(i, 8));
            bindText(k, 4, QByteArray::number((i + w) % 7));
            bindText(k, 5, QByteArray::number(((i + w) % 7) * 1.5));
            bench::step(db, k);
        }
    }
    for (sqlite3_stmt *s : {c, p, k})
        sqlite3_finalize(s);
    bench::tiesOn(db);
    exec(db, "commit");
    exec(db, "analyze");
}

// The stock search by hand over the base tables: the parts whose number is like ?1 with stock in
// warehouse ?2 (the locked issues read from their headers on, which the cross join keeps SQLite
// to, not from every line of the parts), a line each: the part, its number, its first shelf in any warehouse; its stock,
// the quantity locked issues not yet approved hold back there, the average cost, the value, the
// retail price; then its name, size, unit, origin, maker, note, last issue, limits.
const char kPartSearchByHand[] =
    "with locked as materialized ("
    " select m.fds_wlbm, sum(m.fdn_rcsl) as sdsl from tb_kcgl_rckzd d cross join tb_kcgl_rckmx m on m.fds_rckdbm = d.fds_rckdbm"
    " where d.fdb_szbz = 1 and d.fdb_rcbz = 1 and coalesce(d.fdb_fhbz, 0) = 0 and d.fds_ckbm = ?2"
    " group by m.fds_wlbm)"
    " select k.fds_wlbm, w.fds_wlbh, (select min(h.fds_hw) from tb_kcgl_kcb h where h.fds_wlbm = k.fds_wlbm),"
    " sum(k.fdn_kcsl), sum(coalesce(l.sdsl, 0)),"
    " case when sum(k.fdn_kcsl) = 0 then 0 else round(sum(k.fdn_kcje) * 1.0 / sum(k.fdn_kcsl), 2) end,"
    " sum(k.fdn_kcje), w.fdn_lsdj, w.fds_wlmc, w.fds_wlgg, w.fds_ckdw, cd.fds_sjmc, cj.fds_sjmc, w.fds_bz, max(k.fdd_mcck),"
    " max(k.fdn_kcsx), max(k.fdn_kcxx)"
    " from tb_kcgl_kcb k join tb_zl_wlml w on w.fds_wlbm = k.fds_wlbm"
    " left join tb_gy_xtzdwh cd on cd.fds_zdbm = w.fds_cdbm"
    " left join tb_gy_xtzdwh cj on cj.fds_zdbm = w.fds_cjbm"
    " left join locked l on l.fds_wlbm = k.fds_wlbm"
    " where w.fds_wlbh like ?1 and k.fds_ckbm = ?2 and k.fdn_kcsl > 0"
    " group by k.fds_wlbm"
    " order by w.fds_wlbh";

// The save's one message is its success.
class Answers : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("数据保存成功！"))
            return 1;
        return bench::StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    Answers answers;
    ui::setDialogs(&answers);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("stock.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_czyxm = QStringLiteral("超级用户");
    gs_ts = QStringLiteral("信息提示");
    gs_sqck = QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    // The parts catalogue before the first save: a line names a part of it.
    fillStock(db);
    const QByteArray today = f_getsysdate().toString(QStringLiteral("yyyyMMdd")).toUtf8();

    auto *w = new w_rck_cgrk;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();

    // ---- document_save: each run a new document of 200 lines, typed in untimed.
    const Decimal qty = Decimal::fromString(QStringLiteral("3.333"));
    const Decimal price = Decimal::fromString(QStringLiteral("1.1"));
    // The plain side: the codes and counts the save reads, then the header and its lines.
    sqlite3_stmt *maxKey = nullptr, *maxNumber = nullptr, *same = nullptr, *stored = nullptr, *header = nullptr, *line = nullptr;
    sqlite3_prepare_v2(db, "select max(fds_rckdbm) from tb_kcgl_rckzd where fds_rckdbm like ?", -1, &maxKey, nullptr);
    sqlite3_prepare_v2(db, "select max(fds_rckdbh) from tb_kcgl_rckzd where fds_rckdbh like ?", -1, &maxNumber, nullptr);
    sqlite3_prepare_v2(db, "select count(*) from tb_kcgl_rckzd where rtrim(fds_rckdbh) = ? and fds_rckdbm <> ?", -1, &same, nullptr);
    sqlite3_prepare_v2(db, "select count(*) from tb_kcgl_rckzd where fds_rckdbm = ?", -1, &stored, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, fdb_szbz, fdd_szrq, "
                           "fds_ckbm, fds_czybm, fds_ywdbm, fdd_srsj, fds_gysbm, fds_fplx, fds_cgybm) values (?, ?, ?, 0, '02', 0, 0, ?, "
                           "'00101', '00000000', '001', ?, '00001', '048001', 'B1')", -1, &header, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_kcgl_rckmx (fds_mxbm, fds_rckdbm, fds_wlbm, fds_rkdw, fds_ckdw, fdn_dwsl, fds_hw, fdn_rcsl, fdn_wljj, "
                           "fdn_ckdj, fdn_pfdj, fdn_lsdj, fdn_lldj, fdn_sgdj, fdn_je, fdn_sfje, fdn_kl, fdn_sysl, fdn_wddj, fds_ywdbm) "
                           "values (?, ?, ?, '', '', 1, '', ?, ?, 0, 0, 0, 0, 0, ?, 0, 100, 0, 0, '001')", -1, &line, nullptr);
    auto one = [&](sqlite3_stmt *s) {
        QString v;
        if (sqlite3_step(s) == SQLITE_ROW)
            v = bench::text(s, 0);
        sqlite3_reset(s);
        return v;
    };
    int saved = 0;
    QString oursKey;
    const auto typeDocument = [&] {
        w->ib_need_save = false;
        w->trigger(QStringLiteral("ue_action_new"));
        ui::DwControl *h = w->dw_1;
        h->setItem(1, QStringLiteral("fds_ckbm"), QStringLiteral("00101"));
        h->setItem(1, QStringLiteral("fds_gysbm"), QStringLiteral("00001"));
        h->setItem(1, QStringLiteral("fds_fplx"), QStringLiteral("048001"));
        h->setItem(1, QStringLiteral("fds_cgybm"), QStringLiteral("B1"));
        dw::DataStore *l = w->dw_2->dataStore();
        for (int i = 1; i <= LinesEach; ++i) {
            const int r = i == 1 ? 1 : l->insertRow(0);
            l->setItem(r, QStringLiteral("fds_wlbm"), QString::fromLatin1(code(i, 8)));
            l->setItem(r, QStringLiteral("fdn_rcsl"), QVariant::fromValue(qty));
            l->setItem(r, QStringLiteral("fdn_wljj"), QVariant::fromValue(price));
            l->setItem(r, QStringLiteral("fdn_je"), QVariant::fromValue(qty * price));
        }
        w->ib_need_save = true;
    };
    const auto saveDocument = [&] {
        w->trigger(QStringLiteral("ue_action_save"));
        if (w->ib_need_save) {
            std::fprintf(stderr, "save: %s\n", qPrintable(t.SQLErrText));
            std::exit(1);
        }
        ++saved;
    };
    int plainSaved = 0;
    QByteArray plainKey;
    const QByteArray amount = (qty * price).toString().toUtf8();
    const auto plainSave = [&] {
        exec(db, "begin immediate");
        bindText(maxNumber, 1, "R" + today + "%");
        const QString lastNumber = one(maxNumber);
        const QByteArray number = "R" + today + code(lastNumber.right(4).toInt() + 1, 4);
        bindText(stored, 1, "");
        one(stored);
        bindText(same, 1, number);
        bindText(same, 2, "");
        one(same);
        bindText(maxKey, 1, "001" + today + "%");
        const QString lastKey = one(maxKey);
        const QByteArray k = "001" + today + code(lastKey.right(4).toInt() + 1, 4);
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        for (int i = 1; i <= LinesEach; ++i) {
            bindText(line, 1, k + code(i, 4));
            bindText(line, 2, k);
            bindText(line, 3, code(i, 8));
            bindText(line, 4, "3.333");
            bindText(line, 5, "1.1");
            bindText(line, 6, amount);
            bench::step(db, line);
        }
        bindText(header, 1, k);
        bindText(header, 2, number);
        bindText(header, 3, now);
        bindText(header, 4, now);
        bindText(header, 5, now);
        bench::step(db, header);
        exec(db, "commit");
        ++plainSaved;
        plainKey = k;
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, typeDocument, saveDocument));
        oursKey = w->dw_1->getItemString(1, QStringLiteral("fds_rckdbm")).trimmed();
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, plainSave));
    }
    for (sqlite3_stmt *s : {maxKey, maxNumber, same, stored, header, line})
        sqlite3_finalize(s);
    // The last document of each side: its header, then its lines by part.
    const auto document = [&](const QByteArray &k) {
        bench::PlainRows head(db, "select fds_ckbm, fds_gysbm, fds_fplx, fds_cgybm, fds_rcklx from tb_kcgl_rckzd where fds_rckdbm = ?", {k});
        head.read();
        bench::PlainRows lines(db, "select fds_wlbm, fdn_rcsl, fdn_wljj, fdn_je from tb_kcgl_rckmx where fds_rckdbm = ? order by fds_wlbm", {k});
        lines.read();
        bench::RowLines out = bench::plainLines(head.rows, {0, 1, 2, 3, 4}, {});
        const bench::RowLines l = bench::plainLines(lines.rows, {0}, {{1, 3}, {2, 2}, {3, 2}});
        out.insert(out.end(), l.begin(), l.end());
        return out;
    };
    const bench::RowLines oursDocument = document(oursKey.toUtf8()), plainDocument = document(plainKey);
    if (saved != Runs || plainSaved != Runs || oursDocument.size() != size_t(1 + LinesEach)) {
        std::fprintf(stderr, "document_save: %d saved, %d plain, the last document of %d rows\n", saved, plainSaved, int(oursDocument.size()));
        return 1;
    }
    bench::sameRows("document_save", oursDocument, plainDocument, true);
    bench::report("document_save", "sheet", ours, plain);

    // ---- part_search: the part numbers containing "12" in warehouse 00105.
    auto *search = new w_rck_wlmlcz;
    search->dw_1->setDataObject(QStringLiteral("d_kcgl_kcb"));
    search->dw_1->setTransObject(&t);
    search->is_fds_ckbm = QStringLiteral("00105");
    search->is_fds_rcklx = QStringLiteral("06");
    int listed = 0, plainListed = 0;
    sqlite3_stmt *grouped = bench::prepare(db, kPartSearchByHand);
    std::vector<bench::RawRow> kept;
    const auto [oursSearch, plainSearch] = bench::inTurn(
        Runs, [] {},
        [&] {
            search->wf_setwhere(QStringLiteral("12"));
            listed = search->dw_1->rowCount();
        },
        [&] { kept.clear(); },
        [&] {
            bindText(grouped, 1, "%12%");
            bindText(grouped, 2, "00105");
            plainListed = 0;
            while (sqlite3_step(grouped) == SQLITE_ROW) {
                kept.push_back(bench::rawRow(grouped));
                ++plainListed;
            }
            sqlite3_reset(grouped);
        });
    const bench::RowLines oursRows = bench::oursLines(
        *search->dw_1->dataStore(), {QStringLiteral("tb_kcgl_kcb_fds_wlbm"), QStringLiteral("tb_zl_wlml_fds_wlbh"), QStringLiteral("tb_kcgl_kcb_fds_hw")},
        {{QStringLiteral("tb_kcgl_kcb_fdn_kcsl"), 2}, {QStringLiteral("fdn_sdsl"), 2}, {QStringLiteral("tb_kcgl_kcb_fdn_cbdj"), 2},
         {QStringLiteral("tb_kcgl_kcb_fdn_kcje"), 2}, {QStringLiteral("fdn_lsdj"), 2}});
    sqlite3_finalize(grouped);
    if (listed != plainListed || listed == 0) {
        std::fprintf(stderr, "the search listed %d parts, the plain query %d\n", listed, plainListed);
        return 1;
    }
    bench::sameRows("part_search", oursRows, bench::plainLines(kept, {0, 1, 2}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}), true);
    bench::report("part_search", "search", oursSearch, plainSearch);
    return 0;
}
