// The upload of a site's finance data to an empty central database, one site's 1,000,000
// receivables, pressed in the transfer window ("财务数据", "全部上传"):
// - upload: the window's upload against plain statements doing what the upload must: the site's
//   file attached to the centre and one transaction there that, for each finance table of the
//   transfer's list, deletes the site's rows and copies the site's over with one INSERT ... SELECT.
// Each round empties the centre untimed and times the window's upload, then empties it again and
// times the plain side's; the best of each side counts. After each side's upload the centre must
// hold every one of the site's rows, its key, account, room, month and amount to the fen the
// site's; else the bench stops non-zero.
// Prints "ms upload_window <v>", "ms upload_plain <v>" and "ratio upload <ours / plain>". Goal: <= 2.
#include "bench_support.h"
#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "synclib/transfer/w_xt_sjsc.h"

#include <QApplication>
#include <QList>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace vq;
using bench::exec;
using bench::step;

namespace {

const int Receivables = bench::sized(1000000, 1000);
const int Runs = bench::sized(2, 1);

// The site's receivables: the shapes money code breaks on, spread over rooms and months.
void fill(sqlite3 *db)
{
    exec(db, "begin");
    sqlite3_stmt *s = bench::prepare(db,
        "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, "
        "fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, '001001001', ?, '2026-03-31 00:00:00.000', null, '', "
        "'物业费', '', '', '2026-03-01 08:00:00.000', '00000001', '001')");
    const double amounts[] = {0.01, -500.0, 9999999999999.99, 12345.67, 88.8};
    for (int i = 0; i < Receivables; ++i) {
        const QByteArray code = QStringLiteral("0012026030%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray account = QStringLiteral("%1").arg(i % 20000 + 1, 8, 10, QLatin1Char('0')).toUtf8();
        const QByteArray room = QStringLiteral("001001%1").arg(i % 20000 + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray month = QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).toUtf8();
        bench::bindText(s, 1, code);
        bench::bindText(s, 2, account);
        bench::bindText(s, 3, room);
        bench::bindText(s, 4, month);
        sqlite3_bind_double(s, 5, amounts[i % 5]);
        step(db, s);
    }
    sqlite3_finalize(s);
    exec(db, "commit");
}

// The message that ends a completed upload is the one box the bench accepts.
class UploadDone : public bench::StopOnMessage {
public:
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("数据上传完成!"))
            return 1;
        return bench::StopOnMessage::messageBox(title, text, icon, buttons, def);
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::programEnvironment();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    UploadDone quiet;
    ui::setDialogs(&quiet);
    QTemporaryDir dir;
    Transaction &site = sqlca();
    Transaction centre;
    if (!bench::schemaDatabase(site, dir.filePath(QStringLiteral("site.db")))
        || !bench::schemaDatabase(centre, dir.filePath(QStringLiteral("centre.db"))))
        return 1;
    sqlite3 *siteDb = bench::sqliteHandle(site);
    sqlite3 *centreDb = bench::sqliteHandle(centre);
    if (!siteDb || !centreDb)
        return 1;
    exec(siteDb, "insert into tb_gy_xtcsb (fds_ywddm, fds_ywdbm, fds_ywdmc) values ('1', '001', 'site')");
    fill(siteDb);

    gs_workpath = dir.path() + QStringLiteral("/");
    ui::app().setWorkPath(gs_workpath);
    gs_ts = QStringLiteral("信息提示");
    sappname = QStringLiteral("bench");
    const QString ini = gs_workpath + QStringLiteral("sjsc.ini");
    setProfileString(ini, QStringLiteral("dest"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    setProfileString(ini, QStringLiteral("dest"), QStringLiteral("Database"), QStringLiteral("centre.db"));

    auto *w = new w_xt_sjsc;
    if (w->open() != 1)
        return 1;
    w->rb_23->click();
    // The centre empty, and a completed upload of all kinds by another site, so that the order
    // check lets a first finance upload through.
    const auto empty = [&] {
        exec(centreDb, "delete from tb_cw_ysmxb");
        exec(centreDb, "delete from tb_gy_synclib");
        exec(centreDb, "insert into tb_gy_synclib (fds_ywdbm, fdn_lx, fdd_cssj) values ('002', 0, '2026-01-01 00:00:00.000')");
    };
    // The centre's rows against the site's, on a connection of its own with the site attached.
    sqlite3 *check = nullptr;
    if (sqlite3_open(dir.filePath(QStringLiteral("centre.db")).toUtf8().constData(), &check) != SQLITE_OK)
        return 1;
    sqlite3_stmt *attach = bench::prepare(check, "attach database ? as site");
    bench::bindText(attach, 1, dir.filePath(QStringLiteral("site.db")).toUtf8());
    step(check, attach);
    sqlite3_finalize(attach);
    sqlite3_stmt *same = bench::prepare(check,
        "select (select count(*) from main.tb_cw_ysmxb), count(*) from main.tb_cw_ysmxb c join site.tb_cw_ysmxb s "
        "on s.fds_ysbm = c.fds_ysbm and s.fds_zhbm = c.fds_zhbm and s.fds_fcbm = c.fds_fcbm and s.fds_yf = c.fds_yf "
        "and round(s.fdn_ysje * 100) = round(c.fdn_ysje * 100) where s.fds_ywdbm = '001'");
    const auto sent = [&](const char *side) {
        sqlite3_step(same);
        const long long stored = sqlite3_column_int64(same, 0), matching = sqlite3_column_int64(same, 1);
        sqlite3_reset(same);
        if (stored != Receivables || matching != Receivables) {
            std::fprintf(stderr, "upload: the %s side stored %lld rows, %lld of them as the site's, of %d\n", side, stored, matching,
                         Receivables);
            std::exit(1);
        }
    };
    // The plain side: the site's file attached to the centre, and for each finance table of the
    // transfer's list (in its order) the site's rows deleted at the centre and copied over with one
    // INSERT ... SELECT of the columns both hold, all in one transaction.
    sqlite3_stmt *attachSite = bench::prepare(centreDb, "attach database ? as site");
    bench::bindText(attachSite, 1, dir.filePath(QStringLiteral("site.db")).toUtf8());
    step(centreDb, attachSite);
    sqlite3_finalize(attachSite);
    const auto columnsOf = [&](const char *schema, const QByteArray &table) {
        QList<QByteArray> out;
        sqlite3_stmt *q = bench::prepare(centreDb, ("pragma " + QByteArray(schema) + ".table_info(" + table + ")").constData());
        while (sqlite3_step(q) == SQLITE_ROW)
            out << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 1))).toLower();
        sqlite3_finalize(q);
        return out;
    };
    std::vector<sqlite3_stmt *> copies;
    {
        sqlite3_stmt *q = bench::prepare(centreDb, "select fds_table from site.tb_gy_systable where fdn_lx = 3 order by fdn_sx");
        while (sqlite3_step(q) == SQLITE_ROW) {
            const QByteArray table = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))).trimmed();
            const QList<QByteArray> here = columnsOf("main", table);
            QList<QByteArray> both;
            for (const QByteArray &c : columnsOf("site", table))
                if (here.contains(c))
                    both << c;
            const QByteArray list = both.join(", ");
            copies.push_back(bench::prepare(centreDb, ("delete from main." + table + " where fds_ywdbm = '001'").constData()));
            copies.push_back(bench::prepare(centreDb, ("insert into main." + table + " (" + list + ") select " + list + " from site." + table
                                                       + " where fds_ywdbm = '001'").constData()));
        }
        sqlite3_finalize(q);
    }
    if (copies.empty())
        return 1;
    const auto plainUpload = [&] {
        exec(centreDb, "begin immediate");
        for (sqlite3_stmt *c : copies)
            step(centreDb, c);
        exec(centreDb, "commit");
    };
    double ours = 1e300, plain = 1e300;
    for (int r = 0; r < Runs; ++r) {
        QApplication::processEvents();
        ours = std::min(ours, bench::best(1, empty, [&] { w->cb_1->click(); }));
        sent("window");
        QApplication::processEvents();
        plain = std::min(plain, bench::best(1, empty, plainUpload));
        sent("plain");
    }
    sqlite3_finalize(same);
    for (sqlite3_stmt *c : copies)
        sqlite3_finalize(c);
    sqlite3_close(check);
    bench::report("upload", "window", ours, plain, 0);
    w->close();
    return 0;
}
