// The works-plan sheet's fund balance check at size, on SQLite: 10 estates of 20 buildings of 100
// rooms (20,000 rooms), 250,000 receipts of four lines (1,000,000 receipt lines, two of them under
// the maintenance-fund fee items), 2,000 plans and 10,000 expenditures.
// - fund_balance: wf_getye on the opened sheet for a building fund and an estate fund, in turn,
//   against the same four sums of each fund as plain prepared statements.
// The rounds alternate the sides (ours, plain, ours, plain). Each fund's balance from the plain
// side's four sums (opening plus collected, less planned and spent) is compared to the fen with
// the balance the sheet checks against; a difference stops the bench non-zero.
// The reads ours sends are also run bare on the same handle in each round (bare_statements.h).
// Prints "ms fund_balance_<side> <v>", "ratio fund_balance <ours / plain>" and "statement
// fund_balance <ours / bare>"; the best of each side's rounds counts. Goal: <= 2 (the ratio).
#include "bare_statements.h"
#include "bench_support.h"
#include "carelib/funds/w_gz_fcdzx.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "runtime/db/Transaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::prepare;
using bench::step;

namespace {

// The checks look at building 38 and estate 4: the small size keeps the estates and buildings.
constexpr int Estates = 10;
constexpr int BuildingsPerEstate = 20;
const int RoomsPerBuilding = bench::sized(100, 2);
const int Rooms = Estates * BuildingsPerEstate * RoomsPerBuilding;
const int Receipts = bench::sized(250000, 2000);
const int Plans = bench::sized(2000, 400);
constexpr int ExpendituresPerPlan = 5;
const int Checks = bench::sized(20, 2);
const int Runs = bench::sized(3, 1);

QByteArray estate(int e) { return "001" + QByteArray::number(1000 + e + 1).right(3); }
QByteArray building(int b) { return estate(b / BuildingsPerEstate) + QByteArray::number(1000 + b % BuildingsPerEstate + 1).right(3); }
QByteArray room(int r) { return building(r / RoomsPerBuilding) + QByteArray::number(1000 + r % RoomsPerBuilding + 1).right(3); }

void fill(sqlite3 *db)
{
    exec(db, "begin");
    bench::tiesOff(db);
    // The estates the plans are made on.
    sqlite3_stmt *e = prepare(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmmc, fdb_scbs) values (?, ?, 0)");
    for (int i = 0; i < Estates; ++i) {
        bindText(e, 1, estate(i));
        bindText(e, 2, "小区" + estate(i));
        step(db, e);
    }
    sqlite3_finalize(e);
    sqlite3_stmt *q = prepare(db, "insert into tb_zx_qcye (fds_bm, fds_xmbm, fds_dlbm, fdn_qcje) values (?, ?, ?, 100000)");
    int opening = 0;
    auto open = [&](const QByteArray &xm, const QByteArray &dl) {
        bindText(q, 1, "001" + QByteArray::number(100000 + ++opening).right(5));
        bindText(q, 2, xm);
        bindText(q, 3, dl);
        step(db, q);
    };
    for (int e = 0; e < Estates; ++e)
        open(estate(e), "");
    for (int b = 0; b < Estates * BuildingsPerEstate; ++b)
        open(estate(b / BuildingsPerEstate), building(b));
    sqlite3_stmt *h = prepare(db, "insert into tb_cw_skzd (fds_sklsh, fds_fcbm, fds_xmbm, fds_sjzt, fdn_ssje) values (?, ?, ?, '0', 400)");
    sqlite3_stmt *l = prepare(db, "insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values (?, ?, ?, 100.25)");
    const char *fees[] = {"009009009", "009009008", "001001001", "001002001"};
    for (int i = 0; i < Receipts; ++i) {
        const int r = int((long long)i * 7919 % Rooms);
        const QByteArray lsh = ("R" + QByteArray::number(100000000000000LL + i)).right(15);
        bindText(h, 1, lsh);
        bindText(h, 2, room(r));
        bindText(h, 3, estate(r / (BuildingsPerEstate * RoomsPerBuilding)));
        step(db, h);
        for (int f = 0; f < 4; ++f) {
            bindText(l, 1, lsh + QByteArray::number(10 + f));
            bindText(l, 2, lsh);
            bindText(l, 3, fees[f]);
            step(db, l);
        }
    }
    sqlite3_stmt *p = prepare(db, "insert into tb_zx_fcdzx (fds_jhbm, fds_lx, fds_jhmc, fds_xmbm, fds_dlbm, fdn_jhje, fds_ywdbm) "
                                  "values (?, ?, '计划', ?, ?, 10.50, '001')");
    sqlite3_stmt *x = prepare(db, "insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fdn_zcje) values (?, ?, ?, 2.10)");
    int spent = 0;
    for (int i = 0; i < Plans; ++i) {
        const QByteArray code = QByteArray::number(100 + i / 1000) + QByteArray::number(1000 + i % 1000).right(3);
        const bool publicFund = i % 2 == 0;
        const int b = i % (Estates * BuildingsPerEstate);
        bindText(p, 1, code);
        bindText(p, 2, publicFund ? "1" : "0");
        bindText(p, 3, estate(b / BuildingsPerEstate));
        bindText(p, 4, publicFund ? QByteArray() : building(b));
        step(db, p);
        for (int k = 0; k < ExpendituresPerPlan; ++k) {
            bindText(x, 1, "001" + QByteArray::number(100000 + ++spent).right(5));
            bindText(x, 2, code);
            bindText(x, 3, publicFund ? "1" : "0");
            step(db, x);
        }
    }
    for (sqlite3_stmt *s : {q, h, l, p, x})
        sqlite3_finalize(s);
    bench::tiesOn(db);
    exec(db, "commit");
}

// The first column of the one row, as text.
QString value(sqlite3_stmt *s)
{
    QString v;
    if (sqlite3_step(s) == SQLITE_ROW)
        v = bench::text(s, 0);
    sqlite3_reset(s);
    return v;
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("funds.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "analyze");

    const QString aBuilding = QString::fromLatin1(building(37));
    const QString anEstate = QString::fromLatin1(estate(3));
    const std::optional<Decimal> amount = Decimal::parse("1.00");
    auto *w = new w_gz_fcdzx;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    bool fits = true;
    const auto oursChecks = [&] {
        for (int c = 0; c < Checks; ++c) {
            fits = w->wf_getye(QStringLiteral("009009008"), aBuilding, amount) == 0 && fits;
            fits = w->wf_getye(QStringLiteral("009009009"), anEstate, amount) == 0 && fits;
        }
    };
    sqlite3_stmt *bOpening = prepare(db, "select fdn_qcje from tb_zx_qcye where fds_dlbm = ?");
    sqlite3_stmt *bCollected = prepare(db, "select sum(m.fdn_mxje) from tb_cw_skzd z join tb_cw_skmx m on m.fds_sklsh = z.fds_sklsh "
                                           "where z.fds_fcbm >= ? and z.fds_fcbm <= ? and substr(z.fds_fcbm, 1, 9) = ? and m.fds_ejfybm = ?");
    sqlite3_stmt *bPlanned = prepare(db, "select sum(fdn_jhje) from tb_zx_fcdzx where fds_dlbm = ? and fds_lx = '0' and fds_jhbm <> ?");
    sqlite3_stmt *bSpent = prepare(db, "select sum(e.fdn_zcje) from tb_zx_zcjl e join tb_zx_fcdzx p on p.fds_jhbm = e.fds_jhbm "
                                       "where p.fds_dlbm = ? and p.fds_lx = '0'");
    sqlite3_stmt *eOpening = prepare(db, "select fdn_qcje from tb_zx_qcye where fds_xmbm = ? and fds_dlbm = ''");
    sqlite3_stmt *eCollected = prepare(db, "select sum(m.fdn_mxje) from tb_cw_skmx m join tb_cw_skzd z on z.fds_sklsh = m.fds_sklsh "
                                           "where m.fds_ejfybm = ? and z.fds_xmbm = ?");
    sqlite3_stmt *ePlanned = prepare(db, "select sum(fdn_jhje) from tb_zx_fcdzx where fds_xmbm = ? and fds_lx = '1' and fds_jhbm <> ?");
    sqlite3_stmt *eSpent = prepare(db, "select sum(e.fdn_zcje) from tb_zx_zcjl e join tb_zx_fcdzx p on p.fds_jhbm = e.fds_jhbm "
                                       "where p.fds_xmbm = ? and p.fds_lx = '1'");
    const QByteArray b = aBuilding.toLatin1(), e = anEstate.toLatin1();
    // The last check's four sums of each fund, as read.
    QString sums[8];
    const auto plainChecks = [&] {
        for (int c = 0; c < Checks; ++c) {
            bindText(bOpening, 1, b);
            sums[0] = value(bOpening);
            bindText(bCollected, 1, b);
            bindText(bCollected, 2, b + "999");
            bindText(bCollected, 3, b);
            bindText(bCollected, 4, "009009008");
            sums[1] = value(bCollected);
            bindText(bPlanned, 1, b);
            bindText(bPlanned, 2, "");
            sums[2] = value(bPlanned);
            bindText(bSpent, 1, b);
            sums[3] = value(bSpent);
            bindText(eOpening, 1, e);
            sums[4] = value(eOpening);
            bindText(eCollected, 1, "009009009");
            bindText(eCollected, 2, e);
            sums[5] = value(eCollected);
            bindText(ePlanned, 1, e);
            bindText(ePlanned, 2, "");
            sums[6] = value(ePlanned);
            bindText(eSpent, 1, e);
            sums[7] = value(eSpent);
        }
    };
    // The reads ours sends, caught in a round of its own before the timed ones, then run bare in
    // each round after the two sides.
    const std::vector<QByteArray> reads = bench::readsOf(db, oursChecks);
    bench::InTurn ms{1e300, 1e300};
    double bare = 1e300;
    for (int r = 0; r < Runs; ++r) {
        ms.ours = std::min(ms.ours, bench::best(1, [] {}, oursChecks));
        QApplication::processEvents();
        ms.plain = std::min(ms.plain, bench::best(1, [] {}, plainChecks));
        bare = std::min(bare, bench::best(1, [] {}, [&] { bench::runBare(db, reads); }));
        QApplication::processEvents();
    }
    w->close();
    delete w;
    if (!fits) {
        std::fprintf(stderr, "fund_balance: an amount did not fit\n");
        return 1;
    }
    // Each fund's balance by the plain side's sums, against the one the sheet checks.
    const auto number = [](const QString &v) { return v.isEmpty() ? Decimal(0) : Decimal::fromString(v); };
    const std::pair<QString, QString> funds[] = {{QStringLiteral("009009008"), aBuilding}, {QStringLiteral("009009009"), anEstate}};
    for (int f = 0; f < 2; ++f) {
        const QString *q = sums + 4 * f;
        const QString byHand = (number(q[0]) + number(q[1]) - number(q[2]) - number(q[3])).round(2).toString(2);
        const std::optional<Decimal> checked = w_gz_fcdzx::fundBalance(funds[f].first, funds[f].second, QStringLiteral(""));
        if (!checked || checked->round(2).toString(2) != byHand || q[1].isEmpty()) {
            std::fprintf(stderr, "fund_balance %s: ours %s, plain %s\n", qPrintable(funds[f].first),
                         checked ? qPrintable(checked->toString(2)) : "(none)", qPrintable(byHand));
            return 1;
        }
        std::printf("same fund_balance %s %s\n", qPrintable(funds[f].first), qPrintable(byHand));
    }
    bench::report("fund_balance", "sheet", ms.ours, ms.plain);
    bench::reportStatement("fund_balance", ms.ours, bare);
    return 0;
}
