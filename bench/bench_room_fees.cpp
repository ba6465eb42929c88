// The charge settings at size, on 100,000 payer accounts with 100,000 registrations and 50,000
// leases over 50,000 rooms:
// - payer_list: one room's payers as the settings sheet narrows ddw_khmc (current payers and the
//   ones its rows name), against a hand-written read of the room's ties (its registrations and
//   leases) with their accounts and names. The layout's own statement read plainly ("ms
//   payer_list_same") is printed beside it: a ratio against it would measure our cursor alone, not
//   the payer view the sheet has to read.
//   Every room's payers (room and account) are compared after the timed rounds, ours against the
//   ties' read; a difference stops the bench non-zero;
// - fee_batch: the chooser's OK on 5,000 rooms (five buildings) for one formula item paid by each
//   room's owner (payers found, charges priced, rows written in one transaction), against the same
//   work written plainly over the base tables: the rooms' owners (a live owner's registration on
//   the room with its customer's live accounts) read 500 rooms at a time, the item's type and
//   rounding rule and the standard's rule text one read each, the rooms' areas in one read, then
//   one prepared upsert per row in one transaction. Each round starts from no charge rows; the rows
//   each side wrote (room, item, standard, amount to the fen, payer) are compared, and a
//   difference stops the bench non-zero.
// Prints "ms <name>_<side> <v>" and "ratio payer_list|fee_batch <ours / plain>"; the best of five
// alternated rounds of each side counts. Goal: <= 2 each.
// Every line's rounds alternate the sides (ours, plain, ours, plain), so both meet the disk at the
// same pace (each side's runs came back to back before), and events still pending are handled
// between rounds, outside the timed spans.
// With --pg the same runs on PostgreSQL, on a private cluster of the bench's own (bench_pg.h), and
// the lines are named pg_<name>: our side connects to it as the program does, the plain side runs
// the same statements through libpq on a connection of its own (plain_db.h); the rooms' list for
// the areas is bound as the program binds it on that backend (a JSON list on SQLite, an array on
// PostgreSQL). The ties' read names its room twice, as two values, so that it reads the same on both.
#include "bench_pg.h"
#include "bench_support.h"
#include "plain_db.h"
#include "same_rows.h"
#include "fun/conditions/conditions.h"
#include "fun/conditions/f_setwhere.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "reclib/roomfees/fee_rows.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::PlainDb;
using bench::PlainStatement;

namespace {

const int Customers = bench::sized(100000, 1000);
const int Rooms = bench::sized(50000, 500);
const int Leases = bench::sized(50000, 500);
const int BatchRooms = bench::sized(5000, 500);
const int Lookups = bench::sized(1000, 50);
const int Rounds = bench::sized(5, 1);   // of each side, alternated

QByteArray room(int i)
{
    // 999 rooms to a building; the batch takes the first BatchRooms, as a range over buildings would.
    return QStringLiteral("001001%1%2").arg(1 + i / 999, 3, 10, QLatin1Char('0')).arg(1 + i % 999, 3, 10, QLatin1Char('0')).toUtf8();
}

void fill(PlainDb &p)
{
    p.exec("begin");
    p.tiesOff();
    p.exec("update tb_zl_fybzb set fdb_sffs = 1, fds_qfgs = '如果 建筑面积 > 0 金额 = 建筑面积 * 1.5' where fds_fybzbm = '00100100401'");
    PlainStatement r(p, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdn_jzmj, fdb_scbs) values (?, ?, '001001', ?, ?, 0)");
    PlainStatement k(p, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)");
    PlainStatement z(p, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values (?, ?, 0, 0)");
    PlainStatement d(p, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                           "values (?, ?, ?, ?, 1, 0, ?)");
    PlainStatement l(p, "insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_zhbs, fdb_scbs) values (?, ?, ?, 1500, 1, 0)");
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray code = room(i);
        r.bind(1, code);
        r.bind(2, QByteArray::number(i));
        r.bind(3, code.left(9));
        r.bind(4, QByteArray::number(60 + i % 90));
        r.run();
    }
    for (int c = 0; c < Customers; ++c) {
        const QByteArray khbm = QStringLiteral("KH001%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray zhbm = QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0')).toUtf8();
        k.bind(1, khbm);
        k.bind(2, QStringLiteral("客户%1").arg(c).toUtf8());
        k.run();
        z.bind(1, zhbm);
        z.bind(2, khbm);
        z.run();
        // Two customers per room: the owner and a former or current member.
        d.bind(1, QStringLiteral("0012026010%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8());
        d.bind(2, khbm);
        d.bind(3, room(c % Rooms));
        d.bind(4, c < Rooms ? QByteArray("0") : QByteArray("2"));
        d.bind(5, QByteArray::number(c >= Rooms && c % 3 == 0 ? 1 : 0));
        d.run();
        if (c >= Rooms && c - Rooms < Leases) {
            l.bind(1, QStringLiteral("0012026010%1").arg(c, 5, 10, QLatin1Char('0')).toUtf8());
            l.bind(2, room((c * 7) % Rooms));
            l.bind(3, khbm);
            l.run();
        }
    }
    p.tiesOn();
    p.exec("commit");
    p.exec("analyze");
}

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Transaction &t = sqlca();
    bench::BenchDatabase base(app.arguments(), "room_fees", 5447);
    if (!base.open(t, dir.path(), QStringLiteral("fees")))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    PlainDb &p = base.plain();
    fill(p);
    {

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
    auto oursList = [&] {
        for (const QString &r : rooms) {
            gf_setwhere(&payers, payerCondition, {r, r});
            oursRows += payers.rowCount();
        }
    };
    // Each room's payers read plainly: the room bound to every parameter of the statement.
    const auto readPayers = [&rooms](PlainStatement &s, long &rows) {
        for (const QString &r : rooms) {
            const QByteArray code = r.toUtf8();
            for (int i = 1; i <= s.parameters(); ++i)
                s.bind(i, code);
            while (s.next()) {
                QVariantList row{s.text(0), s.text(1), s.text(2)};
                ++rows;
            }
            s.reset();
        }
    };
    // The same statement, plainly.
    PlainStatement same(p, gf_setwhere_sql(payers.getSQLSelect(), payerCondition).toUtf8());
    // The room's ties read by hand: its registrations and leases with their accounts and names.
    PlainStatement ties(p, "select z.fds_zhbm, k.fds_khmc, z.fds_khbm from tb_zl_rzdjb r join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm "
                           "left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where r.fds_fcbm = ? and r.fdb_scbs = 0 and z.fdb_scbs = 0 "
                           "union select z.fds_zhbm, k.fds_khmc, z.fds_khbm from tb_zl_zljlb l join tb_zl_khzhb z on z.fds_khbm = l.fds_khbm "
                           "left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm where l.fds_fcbm = ? and l.fdb_scbs = 0 and z.fdb_scbs = 0");
    long sameRows = 0;
    // Rounds alternate the sides (ours, ties, same, ours, ...), pending events flushed before each
    // timed span.
    double ours = 1e300, plain = 1e300, plainSame = 1e300;
    for (int r = 0; r < Rounds; ++r) {
        oursRows = 0;
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, [] {}, oursList));
        plainRows = 0;
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, [] {}, [&] { readPayers(ties, plainRows); }));
        sameRows = 0;
        QApplication::processEvents();
        plainSame = std::min(plainSame, bench::best(1, [] {}, [&] { readPayers(same, sameRows); }));
    }
    if (oursRows != sameRows || oursRows != plainRows) {
        std::fprintf(stderr, "payer_list: %ld rows, %ld through the same statement, %ld by hand\n", oursRows, sameRows, plainRows);
        return 1;
    }
    // Untimed: each room's payers on both sides, room and account.
    {
        bench::RowLines oursPayers, plainPayers;
        for (const QString &r : rooms) {
            gf_setwhere(&payers, payerCondition, {r, r});
            for (int i = 1; i <= payers.rowCount(); ++i)
                oursPayers.push_back(r + u'|' + payers.getItemString(i, QStringLiteral("fds_zhbm")).trimmed());
            const QByteArray code = r.toUtf8();
            ties.bind(1, code);
            ties.bind(2, code);
            while (ties.next())
                plainPayers.push_back(r + u'|' + ties.text(0).trimmed());
            ties.reset();
        }
        bench::sameRows("payer_list", oursPayers, plainPayers, false);
    }
    std::printf("ms %s %.3f\n", base.line("payer_list_same").constData(), plainSame);
    bench::report(base.line("payer_list").constData(), "ours", ours, plain, 3);

    // ---- fee_batch
    fee_setting setting;
    for (int i = 0; i < BatchRooms; ++i)
        setting.rooms << QString::fromUtf8(room(i));
    setting.items = {{QStringLiteral("001001004"), QStringLiteral("00100100401")}};
    setting.payerKind = QStringLiteral("0");
    auto oursBatch = [&] {
        int undetermined = 0;
        bool told = false;
        const std::optional<QVector<fee_row>> rows = price_fee_setting(t, setting, undetermined, told);
        QString gone;
        if (!rows || saveRetrying(t, [&] { return write_fee_rows(t, *rows, gone); }) != 0 || undetermined != 0
            || !gone.isEmpty()) {
            std::fprintf(stderr, "fee_batch failed (%d rooms without an owner, %s): %s\n", undetermined,
                         rows ? "written" : "priced", qPrintable(t.SQLErrText));
            std::exit(1);
        }
    };
    // The rooms as one bound list, as the chooser binds them on each backend.
    const BoundCondition inRooms = oneOf(base.isPg() ? Dbms::PostgreSQL : Dbms::SQLite, QStringLiteral("fds_fcbm"), setting.rooms);
    const QByteArray roomList = inRooms.values.value(0).toString().toUtf8();
    // The owners 500 rooms to a statement, as marks (BatchRooms is a multiple of 500).
    QByteArray marks;
    for (int i = 0; i < 500; ++i)
        marks += i ? ", ?" : "?";
    // A room's owners: the live accounts of the customers with a live registration of that kind on it.
    PlainStatement owners(p, "select distinct r.fds_fcbm, z.fds_zhbm from tb_zl_rzdjb r join tb_zl_khzhb z on z.fds_khbm = r.fds_khbm "
                             "where r.fds_fcbm in (" + marks + ") and r.fdb_scbs = 0 and z.fdb_scbs = 0 and r.fds_rzlx = ?");
    PlainStatement itemRow(p, "select fds_fylx, fdn_qz from tb_zl_ejfyb where fds_ejfybm = ?");
    PlainStatement standardRow(p, "select fdb_sffs, fdn_qfje, fds_qfgs from tb_zl_fybzb where fds_fybzbm = ?");
    PlainStatement area(p, "select fds_fcbm, fdn_jzmj from tb_zl_fczlb where " + inRooms.sql.toUtf8());
    PlainStatement insert(p, "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values (?, ?, ?, ?, ?, ?) "
                             "on conflict (fds_fcbm, fds_ejfybm) do update set fds_fybzbm = excluded.fds_fybzbm, fdn_je = excluded.fdn_je, "
                             "fds_zhbm = case when excluded.fds_zhbm = '' then tb_zl_fcfyb.fds_zhbm else excluded.fds_zhbm end");
    auto plainBatch = [&] {
        QHash<QString, QStringList> ownersOf;
        for (int from = 0; from < BatchRooms; from += 500) {
            for (int i = 0; i < 500; ++i)
                owners.bind(i + 1, setting.rooms[from + i].toUtf8());
            owners.bind(501, "0");
            while (owners.next())
                ownersOf[owners.text(0).trimmed()] << owners.text(1).trimmed();
            owners.reset();
        }
        for (PlainStatement *s : {&itemRow, &standardRow}) {
            s->bind(1, s == &itemRow ? QByteArray("001001004") : QByteArray("00100100401"));
            while (s->next()) {
            }
            s->reset();
        }
        QHash<QString, Decimal> areaOf;
        area.bind(1, roomList);
        while (area.next())
            areaOf.insert(area.text(0), Decimal::parse(area.text(1)).value_or(Decimal()));
        area.reset();
        const Decimal rate = *Decimal::parse(QStringLiteral("1.5"));
        p.begin();
        for (const QString &r : std::as_const(setting.rooms)) {
            const QByteArray code = r.toUtf8();
            const QStringList payers = ownersOf.value(r);
            const Decimal amount = (areaOf.value(r) * rate).round(2);
            insert.bind(1, code + "001001004");
            insert.bind(2, code);
            insert.bind(3, "001001004");
            insert.bind(4, "00100100401");
            insert.bind(5, amount.toString().toUtf8());
            insert.bind(6, payers.size() == 1 ? payers.first().toUtf8() : QByteArray());
            insert.run();
        }
        p.commit();
    };
    PlainStatement clear(p, "delete from tb_zl_fcfyb");
    // The rows a side wrote, read untimed after its round.
    PlainStatement written(p, "select fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm from tb_zl_fcfyb");
    const auto writtenRows = [&] {
        bench::RowLines lines;
        while (written.next())
            lines.push_back(QStringList{written.text(0).trimmed(), written.text(1).trimmed(), written.text(2).trimmed(),
                                        QString::fromLatin1(bench::yuan(written.fen(3))), written.text(4).trimmed()}
                                .join(u'|'));
        written.reset();
        return lines;
    };
    double batch = 1e300, batchPlain = 1e300;
    bench::RowLines oursWritten, plainWritten;
    for (int r = 0; r < Rounds; ++r) {
        clear.run();
        QApplication::processEvents();
        batch = std::min(batch, bench::best(1, [] {}, oursBatch));
        oursWritten = writtenRows();
        clear.run();
        QApplication::processEvents();
        batchPlain = std::min(batchPlain, bench::best(1, [] {}, plainBatch));
        plainWritten = writtenRows();
    }
    if (oursWritten.size() != size_t(BatchRooms)) {
        std::fprintf(stderr, "fee_batch: %d rows written, %d rooms\n", int(oursWritten.size()), BatchRooms);
        return 1;
    }
    bench::sameRows("fee_batch", oursWritten, plainWritten, false);
    bench::report(base.line("fee_batch").constData(), "ours", batch, batchPlain);
    }
    t.disconnect();
    return 0;
}
