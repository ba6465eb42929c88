// Payment notices at size. notices_print: one month's notices of 2,000 rooms (v_cw_jkqd over 8 fee
// items, 2 of them metered, among 12 months of receivables) from the query dialog's answer in
// w_jktzd_dy through the print into a PDF file (the dialog's condition, the count for the
// progress, the retrieval, the shared rows and the print), against one plain prepared read of the
// same view rows in the same order and the plain painter rendering them in the same layout into a
// PDF. Prints "ms notices_print_<side> <v>" and "ratio notices_print <ours / plain>"; the best of a
// few runs counts. Goal: <= 2.
#include "bench_support.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "finlib/fees/wf_createjkd.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/EventHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

using namespace vq;
using bench::bindText;
using bench::exec;
using bench::step;

namespace {

const int Rooms = bench::sized(2000, 200);
constexpr int Months = 12;   // 202601 to 202612
const int Runs = bench::sized(3, 1);
const char *const kItems[] = {"801001001", "801001002", "801001003", "801001004", "801001005", "801001006", "801002001", "801002002"};
constexpr int Metered = 6;   // the last two

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return s;
}

QByteArray month(int k) { return QStringLiteral("2026%1").arg(k + 1, 2, 10, QLatin1Char('0')).toUtf8(); }

void fill(sqlite3 *db)
{
    exec(db, "begin");
    exec(db, "update tb_zl_ejfyb set fdb_scbs = 1");
    for (int i = 0; i < 8; ++i) {
        const QByteArray sql = QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs) values ('%1', '费用%2', '%3', 0)")
                                   .arg(QLatin1String(kItems[i])).arg(i + 1).arg(i >= Metered ? QStringLiteral("走表类") : QStringLiteral("周期类"))
                                   .toUtf8();
        exec(db, sql.constData());
    }
    exec(db, "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fdb_scbs) values ('001001', '01', '东区', 0)");
    exec(db, "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('L1', '住宅', 0)");
    sqlite3_stmt *b = prepare(db, "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dlmc, fdb_scbs) values (?, '001001', ?, 0)");
    for (int d = 0; d < 20; ++d) {
        bindText(b, 1, QStringLiteral("001001%1").arg(d + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(b, 2, QStringLiteral("%1栋").arg(d + 1).toUtf8());
        step(db, b);
    }
    sqlite3_stmt *r = prepare(db, "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, "
                                  "fdn_jzmj, fdn_tnmj, fdb_scbs) values (?, ?, '001001', ?, ?, ?, ?, 'L1', 90.5, 80.25, 0)");
    sqlite3_stmt *k = prepare(db, "insert into tb_zl_khdab (fds_khbm, fds_khmc) values (?, ?)");
    sqlite3_stmt *z = prepare(db, "insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values (?, ?)");
    sqlite3_stmt *c = prepare(db, "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_sjyl, fdn_dj, fdn_gtl) "
                                  "values (?, ?, ?, ?, ?, ?, ?, 2.5, 1)");
    sqlite3_stmt *y = prepare(db, "insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_cbbm) values (?, ?, ?, ?, ?, ?, ?)");
    long serial = 0;
    for (int i = 0; i < Rooms; ++i) {
        const QByteArray fc = QStringLiteral("R%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray account = QStringLiteral("Z%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray customer = QStringLiteral("K%1").arg(i + 1, 6, 10, QLatin1Char('0')).toUtf8();
        const int building = i / 100, unit = i % 100 / 20 + 1, floor = i % 20 / 4 + 1, number = i % 4 + 1;
        bindText(r, 1, fc);
        bindText(r, 2, QStringLiteral("%1-%2-%3%4").arg(building + 1).arg(unit).arg(floor).arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 3, QStringLiteral("001001%1").arg(building + 1, 3, 10, QLatin1Char('0')).toUtf8());
        bindText(r, 4, QByteArray::number(unit));
        bindText(r, 5, QByteArray::number(floor));
        bindText(r, 6, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')).toUtf8());
        step(db, r);
        bindText(k, 1, customer);
        bindText(k, 2, QStringLiteral("客户%1").arg(i + 1).toUtf8());
        step(db, k);
        bindText(z, 1, account);
        bindText(z, 2, customer);
        step(db, z);
        for (int m = 0; m < Months; ++m) {
            for (int t = 0; t < 8; ++t) {
                QByteArray reading;
                if (t >= Metered) {
                    reading = QStringLiteral("C%1").arg(++serial, 9, 10, QLatin1Char('0')).toUtf8();
                    bindText(c, 1, reading);
                    bindText(c, 2, fc);
                    bindText(c, 3, kItems[t]);
                    bindText(c, 4, month(m));
                    bindText(c, 5, QByteArray::number(100 + m * 10));
                    bindText(c, 6, QByteArray::number(110 + m * 10));
                    bindText(c, 7, "10");
                    step(db, c);
                }
                bindText(y, 1, QStringLiteral("Y%1").arg(++serial, 12, 10, QLatin1Char('0')).toUtf8());
                bindText(y, 2, month(m));
                bindText(y, 3, fc);
                bindText(y, 4, account);
                bindText(y, 5, kItems[t]);
                bindText(y, 6, QByteArray::number(10 + (i + m + t) % 90) + ".25");
                if (reading.isEmpty())
                    sqlite3_bind_null(y, 7);
                else
                    bindText(y, 7, reading);
                step(db, y);
            }
        }
    }
    for (sqlite3_stmt *x : {b, r, k, z, c, y})
        sqlite3_finalize(x);
    exec(db, "commit");
    exec(db, "analyze");
}

// A notice: room, customer, project and building, areas, month, each item's amount, the metered
// items' readings and usage, the total, on a page of its own.
QString noticeLayout(const QString &pdf)
{
    const QString f = QStringLiteral("font.face=\"宋体\" font.height=-10 font.weight=400 font.charset=134 background.mode=1 background.color=536870912");
    QStringList names = {QStringLiteral("fds_fjh"), QStringLiteral("fds_khmc"), QStringLiteral("fds_xmmc"), QStringLiteral("fds_dlmc"),
                         QStringLiteral("fds_yf")};
    QStringList decimals = {QStringLiteral("fdn_jzmj"), QStringLiteral("fdn_tnmj")};
    for (int t = 0; t < 8; ++t) {
        decimals << QStringLiteral("a%1").arg(QLatin1String(kItems[t]));
        if (t >= Metered)
            decimals << QStringLiteral("b%1").arg(QLatin1String(kItems[t])) << QStringLiteral("c%1").arg(QLatin1String(kItems[t]))
                     << QStringLiteral("d%1").arg(QLatin1String(kItems[t]));
    }
    decimals << QStringLiteral("fdn_hjje");
    QString table, objects, select;
    int id = 0, y = 120;
    for (const QString &n : names + decimals) {
        ++id;
        const bool dec = decimals.contains(n);
        table += QStringLiteral("column=(type=%1 name=%2 dbname=\"v_cw_jkqd.%2\" )\n").arg(dec ? QStringLiteral("decimal(2)") : QStringLiteral("char(60)"), n);
        select += (select.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("v_cw_jkqd.") + n;
        objects += QStringLiteral("text(name=%1_t band=detail x=100 y=%2 width=500 height=64 text=\"%1\" %3 )\n").arg(n).arg(y).arg(f);
        objects += QStringLiteral("column(name=%1 band=detail id=%2 x=650 y=%3 width=800 height=64 %4tabsequence=0 %5 )\n")
                       .arg(n).arg(id).arg(y).arg(dec ? QStringLiteral("format=\"##########0.00\" ") : QString(), f);
        y += 70;
    }
    return QStringLiteral("datawindow(units=0 color=16777215 processing=0 print.documentname=\"缴款通知单\" print.filename=\"%1\" print.paper.size=11 )\n"
                          "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=%2 )\n"
                          "table(%3retrieve=\"SELECT %4 FROM v_cw_jkqd\" )\n"
                          "text(name=t_1 band=detail x=100 y=20 width=1500 height=80 text=\"缴款通知单\" %5 )\n%6")
        .arg(pdf).arg(y + 40).arg(table, select, f, objects);
}

// The query dialog answers the month; the print options go ahead; any message stops the bench.
class Answers : public bench::StopOnMessage {
public:
    void responseWindowOpened(ui::Window *w) override
    {
        if (w->className() == u"w_jktzd_query") {
            w->findChild<QLineEdit *>(QStringLiteral("em_2"))->setText(QStringLiteral("2026-06"));
            dynamic_cast<ui::EventHost *>(w->findChild<QWidget *>(QStringLiteral("cb_1")))->trigger(QStringLiteral("clicked"));
        } else if (w->className() == u"w_dw_print_options") {
            dynamic_cast<ui::EventHost *>(w->findChild<QWidget *>(QStringLiteral("cb_ok")))->trigger(QStringLiteral("clicked"));
        }
    }
    int messageBox(const QString &title, const QString &text, ui::Icon icon, ui::Buttons buttons, int def) override
    {
        if (text == QStringLiteral("成功!"))
            return 1;
        return StopOnMessage::messageBox(title, text, icon, buttons, def);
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
    if (!bench::schemaDatabase(t, dir.filePath(QStringLiteral("notices.db"))))
        return 1;
    gs_ts = QStringLiteral("提示信息");
    gs_workpath = dir.path() + QLatin1Char('/');
    sqlite3 *db = bench::sqliteHandle(t);
    if (!db)
        return 1;
    fill(db);
    if (cw::wf_createjkd() != 0)
        return 1;
    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));
    const QString library = dir.filePath(QStringLiteral("vqwy_td.pbl"));
    if (dw::libraryCreate(library) != 1 || dw::libraryImport(library, QStringLiteral("d_cw_jktzd"), noticeLayout(ours), {}) != 1)
        return 1;

    auto *w = new w_jktzd_dy;
    if (w->open() != 1)
        return 1;
    QApplication::processEvents();
    const double oursMs = bench::best(Runs, [&] { QFile::remove(ours); }, [&] {
        w->trigger(QStringLiteral("ue_action_query"));
        w->trigger(QStringLiteral("ue_action_print"));
    });
    if (w->dw_2->rowCount() != Rooms || !QFile::exists(ours)) {
        std::fprintf(stderr, "notices: %d rows, printed %d\n", w->dw_2->rowCount(), int(QFile::exists(ours)));
        return 1;
    }

    // The plain side: the same statement prepared once, its rows into a store of the layout, painted.
    str_notice_query q;
    q.month = QStringLiteral("202606");
    const BoundCondition c = noticeCondition(q);
    dw::DataStore store;
    if (store.create(noticeLayout(plainPdf)) != 1)
        return 1;
    // Plain SQLite spells the runtime's right(x, 10) as substr(x, -10).
    const QByteArray sql = QString(store.getSQLSelect() + QStringLiteral(" where ") + c.sql)
                               .replace(QStringLiteral("right("), QStringLiteral("substr("))
                               .replace(QStringLiteral(", 10) end"), QStringLiteral(", -10) end"))
                               .toUtf8();
    sqlite3_stmt *read = prepare(db, sql);
    const int columns = sqlite3_column_count(read);
    const double plainMs = bench::best(Runs, [&] { QFile::remove(plainPdf); }, [&] {
        store.reset();
        bindText(read, 1, c.values.value(0).toString().toUtf8());
        while (sqlite3_step(read) == SQLITE_ROW) {
            const int row = store.insertRow(0);
            for (int i = 0; i < columns; ++i)
                store.setItem(row, i + 1, QVariant(bench::text(read, i)));
        }
        sqlite3_reset(read);
        ui::printDataWindowToPdf(store.layout(), store, plainPdf);
    });
    sqlite3_finalize(read);
    if (store.rowCount() != Rooms) {
        std::fprintf(stderr, "plain: %d rows\n", store.rowCount());
        return 1;
    }
    bench::report("notices_print", "ours", oursMs, plainMs);
    w->forceClose();
    t.disconnect();
    return 0;
}
