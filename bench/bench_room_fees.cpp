// The charge settings at size, on 100,000 payer accounts with 100,000 registrations and 50,000
// leases over 50,000 rooms:
// - payer_list: one room's payers as the settings sheet narrows ddw_khmc (current payers and the
//   ones its rows name), against the same statement (the layout's SELECT with the condition) read
//   plainly through one prepared statement; "ms payer_list_ties" is a hand-written read of the
//   room's ties with their accounts, for comparison with what the payer view costs;
// - fee_batch: the chooser's OK on 5,000 rooms (five buildings) for one formula item paid by each
//   room's owner (payers found, charges priced, rows written in one transaction), against the same
//   statements written plainly: the rooms' owners read from the payer view 500 rooms at a time, the
//   item's type and rounding rule and the standard's rule text one read each, the rooms' areas in
//   one read, then one prepared upsert per row in one transaction.
// Prints "ms <name>_<side> <v>" and "ratio payer_list|fee_batch <ours / plain>"; the best of a few
// runs counts. Goal: <= 2 each.
#include "bench_support.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/roomfees/fee_rows.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;

namespace {

constexpr int Customers = 100000;
constexpr int Rooms = 50000;
constexpr int Leases = 50000;
constexpr int BatchRooms = 5000;
constexpr int Lookups = 1000;

QByteArray room(int i)
{
    // 999 rooms to a building; the batch takes the first BatchRooms, as a range over buildings would.
    return QStringLiteral("001001%1%2").arg(1 + i / 999, 3, 10, QLatin1Char('0')).arg(1 + i % 999, 3, 10, QLatin1Char('0')).toUtf8();
}

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5' where fds_fybzbm = '00100100401'");
    sqlite3_stmt *r = nullptr, *k = nullptr, *z = nullptr, *d = nullptr, *l = nullptr;
    sqlite3_prepare_v2(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdn_jzmj, fdb_scbs) values (?, ?, '001001', ?, ?, 0)",
                       -1, &r, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)", -1, &k, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values (?, ?, 0, 0)", -1, &z, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                           "values (?, ?, ?, ?, 1, 0, ?)",
                       -1, &d, nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_zhbs, fdb_scbs) values (?, ?, ?, 1500, 1, 0)",
                       -1, &l, nullptr);
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray code = room(i);
        bindText(r, 1, code);
        bindText(r, 2, QByteArray::number(i));
        bindText(r, 3, code.left(9));
        sqlite3_bind_double(r, 4, 60 + i % 90);
        sqlite3_step(r);
        sqlite3_reset(r);
    }
    for (int c = 0; c < Customers; ++c) {
        const QByteArray khbm = QStringLiteral("KH001%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray zhbm = QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0')).toUtf8();
        bindText(k, 1, khbm);
        bindText(k, 2, QStringLiteral("客户%1").arg(c).toUtf8());
        sqlite3_step(k);
        sqlite3_reset(k);
        bindText(z, 1, zhbm);
        bindText(z, 2, khbm);
        sqlite3_step(z);
        sqlite3_reset(z);
        // Two customers per room: the owner and a former or current member.
        bindText(d, 1, QStringLiteral("0012026010%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8());
        bindText(d, 2, khbm);
        bindText(d, 3, room(c % Rooms));
        bindText(d, 4, c < Rooms ? QByteArray("0") : QByteArray("2"));
        sqlite3_bind_int(d, 5, c >= Rooms && c % 3 == 0 ? 1 : 0);
        sqlite3_step(d);
        sqlite3_reset(d);
        if (c >= Rooms && c - Rooms < Leases) {
            bindText(l, 1, QStringLiteral("0012026010%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8());
            bindText(l, 2, room((c * 7) % Rooms));
            bindText(l, 3, khbm);
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    }
    for (sqlite3_stmt *s : {r, k, z, d, l})
        sqlite3_finalize(s);
    exec(db, "commit");
    exec(db, "analyze");
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("fees.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);

    // ---- payer_list
    std::vector<QString> rooms;
    for (int i = 0; i < Lookups; ++i)
        rooms.push_back(QString::fromUtf8(room((i * 37) % Rooms)));
    dw::DataStore payers;
    payers.setDataObject(QStringLiteral("ddw_khmc"));
    payers.setTransObject(&t);
    long oursRows = 0, plainRows = 0;
    const QString payerCondition = QStringLiteral("fds_fcbm = ? and fdb_scbs = 0 and (fdb_lskh = 0 or fds_zhbm in "
                                                  "(select fds_zhbm from tb_zl_fcfyb where fds_fcbm = ?))");
    const double ours = bench::best(3, [&] { oursRows = 0; }, [&] {
        for (const QString &r : rooms) {
            gf_setwhere(&payers, payerCondition, {r, r});
            oursRows += payers.rowCount();
        }
    });
    // Each room's payers read plainly: the room bound to every parameter of the statement.
    const auto readPayers = [&rooms](sqlite3_stmt *s, long &rows) {
        for (const QString &r : rooms) {
            const QByteArray code = r.toUtf8();
            for (int p = 1; p <= sqlite3_bind_parameter_count(s); ++p)
                bindText(s, p, code);
            while (sqlite3_step(s) == SQLITE_ROW) {
                QVariantList row{bench::text(s, 0), bench::text(s, 1), bench::text(s, 2)};
                ++rows;
            }
            sqlite3_reset(s);
        }
    };
    // The same statement, plainly.
    sqlite3_stmt *same = nullptr;
    if (sqlite3_prepare_v2(db, gf_setwhere_sql(payers.getSQLSelect(), payerCondition).toUtf8().constData(), -1, &same, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "payer_list: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    long sameRows = 0;
    const double plainSame = bench::best(3, [&] { sameRows = 0; }, [&] { readPayers(same, sameRows); });
    sqlite3_finalize(same);
    if (oursRows != sameRows)
        std::fprintf(stderr, "payer_list: %ld rows against %ld through the same statement\n", oursRows, sameRows);
    sqlite3_stmt *ties = nullptr;
    sqlite3_prepare_v2(db,
                       "select z.fds_zhbm, k.fds_khmc, z.fds_khbm from tb_zl_rzdjb r join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm "
                       "left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where r.fds_fcbm = ?1 and r.fdb_scbs = 0 and z.fdb_scbs = 0 "
                       "union select z.fds_zhbm, k.fds_khmc, z.fds_khbm from tb_zl_zljlb l join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm "
                       "left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where l.fds_fcbm = ?1 and l.fdb_scbs = 0 and z.fdb_scbs = 0",
                       -1, &ties, nullptr);
    const double plain = bench::best(3, [&] { plainRows = 0; }, [&] { readPayers(ties, plainRows); });
    sqlite3_finalize(ties);
    if (oursRows != plainRows)
        std::fprintf(stderr, "payer_list: %ld rows against %ld\n", oursRows, plainRows);
    std::printf("ms payer_list_ties %.3f\n", plain);
    bench::report("payer_list", "ours", ours, plainSame, 3);

    // ---- fee_batch
    fee_setting setting;
    for (int i = 0; i < BatchRooms; ++i)
        setting.rooms << QString::fromUtf8(room(i));
    setting.items = {{QStringLiteral("001001004"), QStringLiteral("00100100401")}};
    setting.payerKind = QStringLiteral("0");
    const double batch = bench::best(3, [&] { exec(db, "delete from tb_zl_fcfyb"); }, [&] {
        int undetermined = 0;
        bool told = false;
        const std::optional<QVector<fee_row>> rows = price_fee_setting(t, setting, undetermined, told);
        if (!rows || saveRetrying(t, [&] { return write_fee_rows(t, *rows); }) != 0 || undetermined != 0) {
            std::fprintf(stderr, "fee_batch failed (%d rooms without an owner, %s): %s\n", undetermined,
                         rows ? "written" : "priced", qPrintable(t.SQLErrText));
            std::exit(1);
        }
    });
    // The rooms as one bound list, as the chooser binds them.
    QJsonArray list;
    for (const QString &r : std::as_const(setting.rooms))
        list.append(r);
    const QByteArray roomList = QJsonDocument(list).toJson(QJsonDocument::Compact);
    sqlite3_stmt *owners = nullptr, *itemRow = nullptr, *standardRow = nullptr, *area = nullptr, *insert = nullptr;
    // The owners 500 rooms to a statement, as marks (BatchRooms is a multiple of 500).
    QByteArray marks;
    for (int i = 0; i < 500; ++i)
        marks += i ? ", ?" : "?";
    sqlite3_prepare_v2(db, "select distinct fds_fcbm, fds_zhbm from v_zl_khzhb where fds_fcbm in (" + marks + ") "
                           "and fdb_lskh = 0 and fdb_scbs = 0 and fds_rzlx = ?",
                       -1, &owners, nullptr);
    sqlite3_prepare_v2(db, "select fds_fylx, fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?", -1, &itemRow, nullptr);
    sqlite3_prepare_v2(db, "select fdb_sffs, fdn_qfje, fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?", -1, &standardRow, nullptr);
    sqlite3_prepare_v2(db, "select fds_fcbm, fdn_jzmj from tb_zl_fczlb where fds_fcbm in (select value from json_each(?))", -1, &area,
                       nullptr);
    sqlite3_prepare_v2(db, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values (?, ?, ?, ?, ?, ?) "
                           "on conflict (fds_fcbm, fds_ejfybm) do update set fds_fybzbm = excluded.fds_fybzbm, fdn_je = excluded.fdn_je, "
                           "fds_zhbm = case when excluded.fds_zhbm = '' then tb_zl_fcfyb.fds_zhbm else excluded.fds_zhbm end",
                       -1, &insert, nullptr);
    const double batchPlain = bench::best(3, [&] { exec(db, "delete from tb_zl_fcfyb"); }, [&] {
        QHash<QString, QStringList> ownersOf;
        for (int from = 0; from < BatchRooms; from += 500) {
            for (int i = 0; i < 500; ++i)
                bindText(owners, i + 1, setting.rooms[from + i].toUtf8());
            bindText(owners, 501, "0");
            while (sqlite3_step(owners) == SQLITE_ROW)
                ownersOf[bench::text(owners, 0).trimmed()] << bench::text(owners, 1).trimmed();
            sqlite3_reset(owners);
        }
        for (sqlite3_stmt *s : {itemRow, standardRow}) {
            bindText(s, 1, s == itemRow ? QByteArray("001001004") : QByteArray("00100100401"));
            while (sqlite3_step(s) == SQLITE_ROW) {
            }
            sqlite3_reset(s);
        }
        QHash<QString, double> areaOf;
        bindText(area, 1, roomList);
        while (sqlite3_step(area) == SQLITE_ROW)
            areaOf.insert(bench::text(area, 0), sqlite3_column_double(area, 1));
        sqlite3_reset(area);
        exec(db, "begin immediate");
        for (const QString &r : std::as_const(setting.rooms)) {
            const QByteArray code = r.toUtf8();
            const QStringList payers = ownersOf.value(r);
            const Decimal amount = (*Decimal::parse(QString::number(areaOf.value(r))) * *Decimal::parse(QStringLiteral("1.5"))).round(2);
            bindText(insert, 1, code + "001001004");
            bindText(insert, 2, code);
            bindText(insert, 3, "001001004");
            bindText(insert, 4, "00100100401");
            bindText(insert, 5, amount.toString().toUtf8());
            bindText(insert, 6, payers.size() == 1 ? payers.first().toUtf8() : QByteArray());
            bench::step(db, insert);
        }
        exec(db, "commit");
    });
    for (sqlite3_stmt *s : {owners, itemRow, standardRow})
        sqlite3_finalize(s);
    sqlite3_finalize(area);
    sqlite3_finalize(insert);
    bench::report("fee_batch", "ours", batch, batchPlain);
    t.disconnect();
    return 0;
}
