// The month's meter readings at size: 20,000 rooms of one project with water, power and gas each,
// half the rooms with unused initial readings, half with two effective earlier months.
// - readings_generate: the fee-entry sheet's "生成" over all rooms of the project, every row into
//   the grid with its ratio, price, payer's name, previous reading and dates, against a plain
//   prepared read of the same rows with their previous readings.
// Prints "ms readings_generate_<side> <v>" and "ratio readings_generate <ours / plain>"; the best of
// three rounds of each side, alternated (ours, plain, ours, plain), counts. Goal: <= 2. The bench
// stops non-zero when the sides' rows differ: their number, or any row's room, account, fee item,
// payer's name, readings, price or ratio.
#include "bench_support.h"
#include "finlib/charges/w_cs_fylr.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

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

const int Rooms = bench::sized(20000, 1000);
const char *const Items[] = {"001002001", "001002002", "001002003"};

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(1 + i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc) values ('001001', '01', '东区')");
    exec(db, "insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202401')");
    exec(db, "insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000009', '001001')");
    exec(db, "update tb_zl_fybzb set fdn_ysyf = 1, fdn_ysrq = 10, fdn_qfje = 2.5 where fds_ejfybm like '001002%'");
    sqlite3_stmt *b = nullptr, *r = nullptr, *k = nullptr, *z = nullptr, *f = nullptr, *c = nullptr, *m = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fds_dldh) values (?, '001001', ?, ?, ?)", -1, &b,
                       nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fdb_scbs) "
                           "values (?, ?, '001001', ?, '1', ?, ?, 0)",
                       -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)", -1, &k, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values (?, ?, 0, 0)", -1, &z, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fds_zhbm) values (?, ?, ?, ?, ?)", -1, &f,
                       nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_cbdsb (fds_cbbm, fds_ejfybm, fds_fcbm, fdn_csds, fdb_scbs, fdb_cbbs) values (?, ?, ?, ?, 0, 0)",
                       -1, &c, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdb_sxbs) "
                           "values (?, ?, ?, ?, ?, ?, ?, 1)",
                       -1, &m, nullptr);
    for (int d = 1; d <= Rooms / 1000; ++d) {
        const QByteArray code = QStringLiteral("001001%1").arg(d, 3, 10, QLatin1Char('0')).toUtf8();
        bindText(b, 1, code);
        bindText(b, 2, QByteArray::number(d));
        bindText(b, 3, QByteArray::number(d) + "号楼");
        bindText(b, 4, QByteArray::number(d));
        step(db, b);
    }
    int codes = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i), n = QByteArray::number(i);
        const QByteArray khbm = "KH" + QByteArray::number(100000000 + i).right(8), zhbm = QByteArray::number(10000000 + i);
        bindText(r, 1, fc);
        bindText(r, 2, n);
        bindText(r, 3, fc.left(9));
        bindText(r, 4, QByteArray::number(1 + (i % 1000) / 100));
        bindText(r, 5, QByteArray::number(i % 100));
        step(db, r);
        bindText(k, 1, khbm);
        bindText(k, 2, "客户" + n);
        step(db, k);
        bindText(z, 1, zhbm);
        bindText(z, 2, khbm);
        step(db, z);
        for (const char *item : Items) {
            bindText(f, 1, fc + item);
            bindText(f, 2, fc);
            bindText(f, 3, item);
            bindText(f, 4, QByteArray(item) + "01");
            bindText(f, 5, zhbm);
            step(db, f);
            if (i % 2 == 0) {
                bindText(c, 1, "C" + QByteArray::number(100000000000000LL + ++codes));
                bindText(c, 2, item);
                bindText(c, 3, fc);
                sqlite3_bind_int(c, 4, 100 + i % 50);
                step(db, c);
            } else {
                for (const char *month : {"202311", "202312"}) {
                    bindText(m, 1, "M" + QByteArray::number(100000000000000LL + ++codes));
                    bindText(m, 2, zhbm);
                    bindText(m, 3, fc);
                    bindText(m, 4, item);
                    bindText(m, 5, month);
                    sqlite3_bind_int(m, 6, 200);
                    sqlite3_bind_int(m, 7, 200 + codes % 70);
                    step(db, m);
                }
            }
        }
    }
    for (sqlite3_stmt *s : {b, r, k, z, f, c, m})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

// The same rows in the same order (the month's rows not yet saved for their account) with their
// previous readings (the newest unused initial reading, else the latest effective month's), read
// plainly into values.
const char *const kPlain =
    "select a.fds_fcbm, a.fds_fybzbm, a.fds_zhbm, a.fds_ejfybm, s.fdn_dbbl, s.fdn_qfje, k.fds_khmc, "
    "coalesce((select c.fdn_csds from tb_zl_cbdsb c where c.fds_fcbm = a.fds_fcbm and c.fds_ejfybm = a.fds_ejfybm "
    "and c.fdb_scbs = 0 and c.fdb_cbbs = 0 order by c.fdd_srsj desc limit 1), "
    "(select r.fdn_byds from tb_cw_cbjlb r where r.fds_fcbm = a.fds_fcbm and r.fds_ejfybm = a.fds_ejfybm and r.fdb_sxbs = 1 "
    "order by r.fds_yf desc limit 1), 0) "
    "from tb_zl_fcfyb a join tb_zl_fczlb f on f.fds_fcbm = a.fds_fcbm join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm "
    "join tb_zl_ejfyb e on e.fds_ejfybm = a.fds_ejfybm and e.fds_fylx = '走表类' "
    "left join tb_zl_fybzb s on s.fds_fybzbm = a.fds_fybzbm "
    "left join tb_zl_khzhb z on z.fds_zhbm = a.fds_zhbm left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm "
    "where f.fds_xmbm = '001001' and f.fdb_scbs = 0 and a.fds_zhbm <> '' "
    "and not exists (select 1 from tb_cw_cbjlb x where x.fds_fcbm = a.fds_fcbm and x.fds_ejfybm = a.fds_ejfybm "
    "and x.fds_yf = '202401' and x.fds_zhbm = a.fds_zhbm) "
    "order by \"right\"('000000' || d.fds_dldh, 6), \"right\"('000000' || f.fds_dyhm, 6), \"right\"('000000' || f.fds_fclc, 6), "
    "\"right\"('000000' || f.fds_fchm, 6), a.fds_ejfybm";

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("readings.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = QStringLiteral("00000009");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    // The operator holds the readings' generation, which its button reads when it acts.
    if (t.execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, '02_04_09', '02_04')"), {gs_czybm}) != 0) {
        std::fprintf(stderr, "grant: %s\n", qPrintable(t.SQLErrText));
        return 1;
    }

    auto *w = new w_cs_fylr;
    w->open();
    w->rb_3->setChecked(true);

    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, kPlain, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "plain: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    int plainRows = 0;
    std::vector<QVariantList> rows;
    const bench::InTurn ms = bench::inTurn(3, [&] {
        w->dw_1->reset();
        QApplication::processEvents();
    }, [&] { w->cb_1->click(); }, [&] {
        rows.clear();
        QApplication::processEvents();
    }, [&] {
        while (sqlite3_step(s) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row << bench::text(s, i);
            rows.push_back(row);
        }
        sqlite3_reset(s);
        plainRows = int(rows.size());
    });
    sqlite3_finalize(s);
    const int oursRows = w->dw_1->rowCount();
    if (oursRows != plainRows || oursRows != Rooms * 3) {
        std::fprintf(stderr, "readings_generate: %d rows against the plain side's %d\n", oursRows, plainRows);
        return 1;
    }
    // Each row as the plain side read it: the room, the account and the fee item, the payer's name,
    // the previous reading (the current one starting from it), the price and the ratio (1 where the
    // standard sets none).
    const dw::DataStore *grid = w->dw_1->dataStore();
    const auto amount = [](const QVariant &v, int scale) { return Decimal::fromString(v.toString()).rescaled(scale); };
    for (int r = 1; r <= oursRows; ++r) {
        const QVariantList &row = rows[size_t(r - 1)];
        const Decimal ratio = amount(row[4], 1) > Decimal() ? amount(row[4], 1) : Decimal(1);
        const struct {
            const char *column;
            QString ours, plain;
        } cells[] = {
            {"fds_fcbm", grid->getItemString(r, QStringLiteral("fds_fcbm")).trimmed(), row[0].toString().trimmed()},
            {"fds_zhbm", grid->getItemString(r, QStringLiteral("fds_zhbm")).trimmed(), row[2].toString().trimmed()},
            {"fds_ejfybm", grid->getItemString(r, QStringLiteral("fds_ejfybm")).trimmed(), row[3].toString().trimmed()},
            {"fds_khmc", grid->getItemString(r, QStringLiteral("fds_khmc")).trimmed(), row[6].toString().trimmed()},
            {"fdn_syds", grid->getItemNumber(r, QStringLiteral("fdn_syds")).rescaled(2).toString(), amount(row[7], 2).toString()},
            {"fdn_byds", grid->getItemNumber(r, QStringLiteral("fdn_byds")).rescaled(2).toString(), amount(row[7], 2).toString()},
            {"fdn_dj", grid->getItemNumber(r, QStringLiteral("fdn_dj")).rescaled(4).toString(), amount(row[5], 4).toString()},
            {"fdn_bb", grid->getItemNumber(r, QStringLiteral("fdn_bb")).rescaled(1).toString(), ratio.toString()},
        };
        for (const auto &c : cells)
            if (c.ours != c.plain) {
                std::fprintf(stderr, "readings_generate: row %d %s is %s, the plain side's %s\n", r, c.column, qPrintable(c.ours),
                             qPrintable(c.plain));
                return 1;
            }
    }
    bench::report("readings_generate", "ours", ms.ours, ms.plain);
    w->forceClose();
    return 0;
}
