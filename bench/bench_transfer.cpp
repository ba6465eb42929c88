// The upload of a site's finance data to an empty central database, one site's 1,000,000
// receivables, pressed in the transfer window ("财务数据", "全部上传"):
// - upload: the window's upload against plain statements doing what the upload must: one
//   transaction at the centre that deletes the site's rows and inserts the site's rows, read with
//   one select, through one prepared insert.
// Prints "ms upload_window <v>", "ms upload_plain <v>" and "ratio upload <ours / plain>"; the
// best of a few runs counts. Goal: <= 2.
#include "bench_support.h"
#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "synclib/transfer/w_xt_sjsc.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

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
    const auto count = [&] {
        sqlite3_stmt *s = bench::prepare(centreDb, "select count(*), sum(fdn_ysje) from tb_cw_ysmxb");
        sqlite3_step(s);
        const long long n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    const double ours = bench::best(Runs, empty, [&] { w->cb_1->click(); });
    if (count() != Receivables) {
        std::fprintf(stderr, "the window sent %lld rows\n", count());
        return 1;
    }
    const double plain = bench::best(Runs, empty, [&] {
        exec(centreDb, "begin immediate");
        sqlite3_stmt *del = bench::prepare(centreDb, "delete from tb_cw_ysmxb where fds_ywdbm = '001'");
        step(centreDb, del);
        sqlite3_finalize(del);
        sqlite3_stmt *read = bench::prepare(siteDb,
            "select fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, fds_zlbm, "
            "fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm from tb_cw_ysmxb where fds_ywdbm = '001'");
        sqlite3_stmt *ins = bench::prepare(centreDb,
            "insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fdd_clrq, fds_cbbm, fds_zy, "
            "fds_zlbm, fds_mxbm, fdd_srsj, fds_czybm, fds_ywdbm) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int i = 0; i < 15; ++i)
                sqlite3_bind_value(ins, i + 1, sqlite3_column_value(read, i));
            step(centreDb, ins);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(ins);
        exec(centreDb, "commit");
    });
    if (count() != Receivables)
        return 1;
    bench::report("upload", "window", ours, plain, 0);
    w->close();
    return 0;
}
