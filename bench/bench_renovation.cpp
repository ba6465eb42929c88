// The renovation sheet at size, on SQLite: 50,000 rooms, each with an owner and a payer account,
// one renovation application per room and two renovation charges per application.
// - renovation_browse: the sheet opened and its list refreshed (the owners' drop-down over the
//   accounts of every room), then 200 moves down the list with the charges page current, against
//   plain prepared statements reading the same rows: the list, each drop-down the sheet's controls
//   hold read once (the list, the grid and the form show the same rows; the charges and the refunds
//   pages each their own fee items), and for each application
//   its form and its charge lines. The list, form and charge statements are the layouts' own text
//   over base tables, run prepared and raw; the owners are read by hand over the accounts and
//   customers, where the sheet reads our payer view. The plain side keeps what it read, every
//   value as text, until the round ends, as the sheet keeps its rows until it closes.
// Prints "ms renovation_browse_<side> <v>" and "ratio renovation_browse <ours / plain>"; the sides
// take turns (ours, plain, ours, plain) and the best of each counts. Nothing is written, so every
// round starts from the same rows. Goal: <= 2. The bench stops non-zero when the sides differ: the
// list's rows, the owners' drop-down, the form and the charge lines of the last application, each
// value compared.
#include "bench_support.h"
#include "carelib/renovation/w_gz_eczx.h"
#include "fun/globals.h"
#include "main/kit/superuser.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/DbValues.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::prepare;
using bench::step;

namespace {

const int Rooms = bench::sized(50000, 1000);
const int Moves = bench::sized(200, 20);
const int Runs = bench::sized(3, 1);

QByteArray room(int i)
{
    return QStringLiteral("001001%1%2").arg(1 + i / 1000, 3, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')).toUtf8();
}
QByteArray customer(int i) { return "KH" + QByteArray::number(100000000 + i).right(8); }
QByteArray application(int i) { return "001" + QByteArray::number(1000000 + i + 1).right(6); }

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_zzhm, fds_ywdbm) values ('001001', '好家装饰', 'LIC-1', '001')");
    exec(db, "insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
             "('F01', '押金', '03', 0, 1000), ('F02', '垃圾费', '03', 0, 200)");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs) values (?, '001001', ?, ?, 0)");
    for (int i = 0; i < Rooms / 1000; ++i) {
        const QByteArray dl = room(i * 1000).left(9);
        bindText(b, 1, dl);
        bindText(b, 2, QByteArray::number(i + 1));
        bindText(b, 3, QByteArray::number(i + 1) + "座");
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values (?, ?, '001001', ?, 0)");
    sqlite3_stmt *k = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values (?, ?, '0', 0)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values (?, ?, 0)");
    sqlite3_stmt *d = prepare(db, "insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) "
                                  "values (?, ?, ?, '0', 1, 1, 0)");
    sqlite3_stmt *a = prepare(db, "insert into tb_zx_zxsqb (fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_dwbm, fds_zzhm, "
                                  "fds_zxfwnr, fdd_sqrq, fds_czybm, fds_ywdbm) values (?, '001001', ?, ?, ?, '001001', 'LIC-1', '刷墙', "
                                  "'2024-03-01 00:00:00', '00000009', '001')");
    sqlite3_stmt *c = prepare(db, "insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_jbr, "
                                  "fds_czybm, fds_ywdbm) values (?, ?, '03', ?, ?, '2024-03-02 00:00:00', '李四', '00000009', '001')");
    long line = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = room(i), kh = customer(i), sq = application(i);
        bindText(r, 1, fc);
        bindText(r, 2, QByteArray::number(i));
        bindText(r, 3, fc.left(9));
        step(db, r);
        bindText(k, 1, kh);
        bindText(k, 2, "客户" + QByteArray::number(i));
        step(db, k);
        bindText(z, 1, QByteArray::number(10000000 + i));
        bindText(z, 2, kh);
        step(db, z);
        bindText(d, 1, "R" + QByteArray::number(100000000000000LL + i).right(14));
        bindText(d, 2, kh);
        bindText(d, 3, fc);
        step(db, d);
        bindText(a, 1, sq);
        bindText(a, 2, fc.left(9));
        bindText(a, 3, fc);
        bindText(a, 4, kh);
        step(db, a);
        for (const char *fee : {"F01", "F02"}) {
            bindText(c, 1, "001" + QByteArray::number(1000000 + ++line).right(6));
            bindText(c, 2, sq);
            bindText(c, 3, fee);
            sqlite3_bind_int(c, 4, fee[2] == '1' ? 1000 : 200);
            step(db, c);
        }
    }
    for (sqlite3_stmt *x : {b, r, k, z, d, a, c})
        sqlite3_finalize(x);
    exec(db, "commit");
}

// Reads every row of `s` into `held`, each value as the program reads it: text as QString. The
// rows are kept, as a sheet keeps what it shows, and go with `held`.
int drain(sqlite3_stmt *s, std::vector<QString> &held)
{
    int rows = 0;
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            held.push_back(bench::text(s, i));
        ++rows;
    }
    sqlite3_reset(s);
    return rows;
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("renovation.db"))))
        return 1;
    gs_ywdbm = QStringLiteral("001");
    gs_czybm = SuperUserCode;
    gs_ts = QStringLiteral("信息提示");
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    exec(db, "analyze");

    // VQ_BENCH_PLAN: the statements both sides run, with their times.
    bench::traceStatements(db);

    const char *list = "select fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_khbm, fds_dwmc, fds_dwdz, fds_lxdh, fds_dwbm, fds_zzhm, fds_fzr, "
                       "fds_lxfs, fdn_zxrs, fds_zxfwnr, fdd_zxqsrq, fdd_zxjsrq, fdn_gczj, fds_csr, fdd_csrq, fds_csyj, fds_zrsp, fdd_sprq, "
                       "fds_xfbmyj, fdd_yjrq, fds_sgzrr, fds_fgy, fdd_cysj, fds_cyqk, fds_cybz, fds_zsyssj, fds_zsysqk, fdn_kcje, "
                       "fds_zxgssp, fds_bz, fds_czybm, fds_ywdbm, fdd_sqrq from tb_zx_zxsqb";
    sqlite3_stmt *qList = prepare(db, list);
    sqlite3_stmt *qForm = prepare(db, (QByteArray(list) + " where fds_sqbm = ?").constData());
    // Every payer account with its customer's name, by hand (the sheet reads our payer view, which
    // lists every account at least once).
    sqlite3_stmt *qOwners = prepare(db, "select k.fds_khmc, z.fds_zhbm, z.fds_khbm from tb_zl_khzhb z left join tb_zl_khdab k on k.fds_khbm = z.fds_khbm");
    sqlite3_stmt *qRooms = prepare(db, "select fds_fcbm, fds_fjh, fds_dyhm, fds_fchm, fds_fclc, fds_xmbm, fds_dlbm from tb_zl_fczlb");
    sqlite3_stmt *qBuildings = prepare(db, "select fds_dlbm, fds_dldm, fds_dlmc, fds_xmbm from tb_zl_dlb");
    sqlite3_stmt *qProjects = prepare(db, "select fds_xmbm, fds_xmdm, fds_xmmc from tb_zl_xmb where fdb_scbs = 0");
    sqlite3_stmt *qContractors = prepare(db, "select fds_dwbm, fds_dwmc from tb_zx_zxdwb");
    sqlite3_stmt *qFees = prepare(db, "select fds_ejfymc, fds_ejfybm, fdn_ysje, fds_fylx from tb_zl_qtsfxmb");
    sqlite3_stmt *qCharges = prepare(db, "select fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_sjh, fds_jbr, fds_czybm, "
                                         "fds_ywdbm, fds_tkr, fdn_kcje, fdn_thje, fds_jtkjbr from tb_zx_zxsfb where fds_lx = '03' "
                                         "and fds_wjbm = ?");
    // What each side ends its round with: the list's rows, the owners' drop-down (account and
    // name), the form and the charge lines of the application last moved to, each value as its
    // side holds it; compared after the rounds, cell by cell.
    struct Held {
        std::vector<QVariant> list, form, charges;
        std::vector<std::pair<QString, QString>> owners;
    };
    Held oursHeld;
    const auto keep = [](const dw::DataStore *ds, int row, std::vector<QVariant> &into) {
        for (int c = 1; c <= ds->columnCount(); ++c)
            into.push_back(ds->getItem(row, c));
    };
    bool browsed = true;
    // The sheet's round, timed in two spans: its opening and moves, then its closing; what it shows
    // is kept between them, outside the spans.
    w_gz_eczx *sheet = nullptr;
    const auto ours = [&] {
        sheet = new w_gz_eczx;
        w_gz_eczx *w = sheet;
        if (w->open() != 1)
            std::exit(1);
        QApplication::processEvents();
        w->tab_1->selectTab(3);
        QApplication::processEvents();
        for (int m = 0; m < Moves; ++m)
            w->trigger(QStringLiteral("ue_move_next"));
    };
    const auto oursKept = [&] {
        w_gz_eczx *w = sheet;
        const bool ok = w->dw_1->rowCount() == Rooms && w->dw_1->getRow() == Moves + 1 && w->dw_sf->rowCount() == 2
                        && w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_sqbm")) == QString::fromLatin1(application(Moves));
        if (!ok)
            std::fprintf(stderr, "sheet: %d applications, row %d, %d charges\n", w->dw_1->rowCount(), w->dw_1->getRow(), w->dw_sf->rowCount());
        browsed = browsed && ok;
        oursHeld = Held();
        const dw::DataStore *listed = w->dw_1->dataStore();
        for (int r = 1; r <= listed->rowCount(); ++r)
            keep(listed, r, oursHeld.list);
        keep(w->dw_2->dataStore(), 1, oursHeld.form);
        for (int r = 1; r <= w->dw_sf->rowCount(); ++r)
            keep(w->dw_sf->dataStore(), r, oursHeld.charges);
        dw::DataStore *owners = nullptr;
        if (w->dw_1->dataStore()->getChild(QStringLiteral("fds_khbm"), owners) == 1 && owners) {
            const int account = owners->columnNumber(QStringLiteral("fds_zhbm")), name = owners->columnNumber(QStringLiteral("fds_khmc"));
            if (account <= 0 || name <= 0) {
                std::fprintf(stderr, "sheet: the owners' drop-down has no account or name\n");
                std::exit(1);
            }
            for (int r = 1; r <= owners->rowCount(); ++r)
                oursHeld.owners.emplace_back(owners->getItemString(r, account).trimmed(), owners->getItemString(r, name).trimmed());
        }
    };
    const auto oursClose = [&] {
        sheet->close();
        delete sheet;
        sheet = nullptr;
    };

    bool plainDone = true;
    std::vector<QString> plainList, plainForm, plainCharges, plainOwners;
    const auto plain = [&] {
        // The list and the drop-downs of the list, the grid and the form, each held while the
        // sheet is open (the sheet's rows go when it closes, these at the end of the round).
        std::vector<QString> list, owners, rooms, buildings, projects, contractors, fees, refunds;
        const int rows = drain(qList, list);
        drain(qOwners, owners);
        drain(qRooms, rooms);
        drain(qBuildings, buildings);
        drain(qProjects, projects);
        drain(qContractors, contractors);
        // The charges and the refunds pages each hold their fee items.
        drain(qFees, fees);
        drain(qFees, refunds);
        std::vector<QString> form, lines;
        for (int m = 0; m <= Moves; ++m) {
            // The form and the charge lines of the application moved to, in place of the last one's.
            form.clear();
            lines.clear();
            const QByteArray sq = application(m);
            bindText(qForm, 1, sq);
            drain(qForm, form);
            bindText(qCharges, 1, sq);
            drain(qCharges, lines);
        }
        plainDone = plainDone && rows == Rooms;
        // Kept for the comparison; what these held before goes at the end of the round.
        list.swap(plainList);
        form.swap(plainForm);
        lines.swap(plainCharges);
        owners.swap(plainOwners);
    };
    double oursMs = 1e300, plainMs = 1e300;
    for (int r = 0; r < Runs; ++r) {
        const double opened = bench::best(1, [] {}, ours);
        oursKept();
        oursMs = std::min(oursMs, opened + bench::best(1, [] {}, oursClose));
        QApplication::processEvents();
        plainMs = std::min(plainMs, bench::best(1, [] {}, plain));
        QApplication::processEvents();
    }
    bench::stopTracing(db);
    if (!browsed)
        return 1;
    if (!plainDone)
        return 1;
    // A value as the sheet holds it against the plain side's text: date-times as stored, numbers as
    // decimals, texts without trailing blanks.
    const auto same = [](const QVariant &v, const QString &text) {
        if (v.metaType().id() == QMetaType::QDateTime)
            return toSqlText(v.toDateTime()) == text;
        if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>() == Decimal::fromString(text);
        return v.toString().trimmed() == text.trimmed();
    };
    const auto compare = [&](const char *what, const std::vector<QVariant> &oursCells, const std::vector<QString> &plainCells) {
        if (oursCells.size() != plainCells.size()) {
            std::fprintf(stderr, "renovation %s: %d values against the plain side's %d\n", what, int(oursCells.size()), int(plainCells.size()));
            std::exit(1);
        }
        for (size_t i = 0; i < oursCells.size(); ++i)
            if (!same(oursCells[i], plainCells[i])) {
                std::fprintf(stderr, "renovation %s: value %d is %s, the plain side's %s\n", what, int(i), qPrintable(oursCells[i].toString()),
                             qPrintable(plainCells[i]));
                std::exit(1);
            }
    };
    compare("list", oursHeld.list, plainList);
    compare("form", oursHeld.form, plainForm);
    compare("charges", oursHeld.charges, plainCharges);
    // The drop-down's rows as a set: the sheet's view orders them its own way.
    std::vector<std::pair<QString, QString>> byHand;
    for (size_t i = 0; i + 2 < plainOwners.size(); i += 3)
        byHand.emplace_back(plainOwners[i + 1].trimmed(), plainOwners[i].trimmed());
    std::sort(byHand.begin(), byHand.end());
    std::sort(oursHeld.owners.begin(), oursHeld.owners.end());
    if (byHand != oursHeld.owners) {
        std::fprintf(stderr, "renovation: the owners' drop-down holds %d accounts, the plain side %d, or their names differ\n",
                     int(oursHeld.owners.size()), int(byHand.size()));
        return 1;
    }
    bench::report("renovation_browse", "sheet", oursMs, plainMs);
    return 0;
}
