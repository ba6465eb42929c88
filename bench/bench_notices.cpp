// Payment notices at size. notices_print: one month's notices of 2,000 rooms (v_cw_jkqd over 8 fee
// items, 2 of them metered, among 12 months of receivables) from the query dialog's answer in
// w_jktzd_dy through the print into a PDF file (the dialog's condition, the count for the
// progress, the retrieval, the shared rows and the print), against one plain prepared read of the
// same view rows in the same order, read into the texts the layout shows, and the plain painter
// (paintNotices: every field of the layout, its label and its value, painted at its place with
// QPainter into a QPdfWriter, the same page size, margins, font and page breaks). Prints
// "ms notices_print_<side> <v>" and "ratio notices_print <ours / plain>"; the best of a few runs
// counts. Goal: <= 2. The bench stops non-zero when the two PDF files differ in their number of
// pages (or the plain side in its number of notices).
#include "bench_support.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "finlib/fees/wf_createjkd.h"
#include "fun/globals.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/DwPrint.h"
#include "runtime/ui/EventHost.h"

#include "plain_db.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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
// items' readings and usage, the total, on a page of its own. Each field a label at x 100 and its
// value at x 650, 70 units apart from y 120, under the title at y 20.
struct Field {
    QString name;
    bool decimal;
};

QList<Field> noticeFields()
{
    QList<Field> out;
    for (const char *n : {"fds_fjh", "fds_khmc", "fds_xmmc", "fds_dlmc", "fds_yf"})
        out.append({QString::fromLatin1(n), false});
    out.append({QStringLiteral("fdn_jzmj"), true});
    out.append({QStringLiteral("fdn_tnmj"), true});
    for (int t = 0; t < 8; ++t) {
        out.append({QStringLiteral("a%1").arg(QLatin1String(kItems[t])), true});
        if (t >= Metered)
            for (const char *k : {"b", "c", "d"})
                out.append({QLatin1String(k) + QLatin1String(kItems[t]), true});
    }
    out.append({QStringLiteral("fdn_hjje"), true});
    return out;
}

constexpr int kTitleY = 20, kFirstY = 120, kStep = 70, kLabelX = 100, kValueX = 650;

int detailHeight()
{
    return kFirstY + kStep * int(noticeFields().size()) + 40;
}

QString noticeLayout(const QString &pdf)
{
    const QString f = QStringLiteral("font.face=\"宋体\" font.height=-10 font.weight=400 font.charset=134 background.mode=1 background.color=536870912");
    QString table, objects, select;
    int id = 0, y = kFirstY;
    for (const Field &field : noticeFields()) {
        ++id;
        const QString &n = field.name;
        const bool dec = field.decimal;
        table += QStringLiteral("column=(type=%1 name=%2 dbname=\"v_cw_jkqd.%2\" )\n").arg(dec ? QStringLiteral("decimal(2)") : QStringLiteral("char(60)"), n);
        select += (select.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("v_cw_jkqd.") + n;
        objects += QStringLiteral("text(name=%1_t band=detail x=100 y=%2 width=500 height=64 text=\"%1\" %3 )\n").arg(n).arg(y).arg(f);
        objects += QStringLiteral("column(name=%1 band=detail id=%2 x=650 y=%3 width=800 height=64 %4tabsequence=0 %5 )\n")
                       .arg(n).arg(id).arg(y).arg(dec ? QStringLiteral("format=\"##########0.00\" ") : QString(), f);
        y += kStep;
    }
    return QStringLiteral("datawindow(units=0 color=16777215 processing=0 print.documentname=\"缴款通知单\" print.filename=\"%1\" print.paper.size=11 )\n"
                          "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=%2 )\n"
                          "table(%3retrieve=\"SELECT %4 FROM v_cw_jkqd\" )\n"
                          "text(name=t_1 band=detail x=100 y=20 width=1500 height=80 text=\"缴款通知单\" %5 )\n%6")
        .arg(pdf).arg(detailHeight()).arg(table, select, f, objects);
}

// The pages of a PDF file: its page objects.
int pdfPages(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(in.readAll()).count(page));
}

// The plain painter: the notices painted with QPainter into a QPdfWriter as the layout places them
// (A5 with a PDF printer's margins of 10 points, the layout's units at 96 dpi, 宋体 at 10 points), as
// many to a page as whole notices fit. Each notice holds its fields' texts in the layout's order.
void paintNotices(const QString &file, const std::vector<std::vector<QString>> &notices)
{
    QPdfWriter writer(file);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("缴款通知单"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    const double scale = writer.resolution() / 96.0;
    const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
    const int body = ui::units::fromPixelsY(int(area.height() / scale));
    const int height = detailHeight();
    const int perPage = std::max(1, body / height);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(int(std::lround(10 * 96.0 / 72.0)));
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    const QList<Field> fields = noticeFields();
    // A text in its box, one pixel in from each side, left and centred in height, on one line.
    auto put = [](QPainter &p, int x, int y, int w, int h, const QString &text) {
        p.drawText(ui::units::toPixels(x, y, w, h).adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    };
    QPainter p(&writer);
    p.scale(scale, scale);
    p.setFont(font);
    p.setPen(Qt::black);
    for (size_t n = 0; n < notices.size(); ++n) {
        const int slot = int(n) % perPage;
        if (n > 0 && slot == 0)
            writer.newPage();
        const int top = slot * height;
        put(p, 100, top + kTitleY, 1500, 80, QStringLiteral("缴款通知单"));
        for (int i = 0; i < fields.size(); ++i) {
            const int y = top + kFirstY + i * kStep;
            put(p, kLabelX, y, 500, 64, fields[i].name);
            put(p, kValueX, y, 800, 64, notices[n][size_t(i)]);
        }
    }
    p.end();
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

    // The plain side: the same statement prepared once, its rows read into texts as the layout
    // shows them (amounts to the fen), painted by the plain painter.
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
    const QList<Field> fields = noticeFields();
    if (columns != fields.size()) {
        std::fprintf(stderr, "plain: %d columns for %d fields\n", columns, int(fields.size()));
        return 1;
    }
    std::vector<std::vector<QString>> notices;
    const double plainMs = bench::best(Runs, [&] { QFile::remove(plainPdf); }, [&] {
        notices.clear();
        bindText(read, 1, c.values.value(0).toString().toUtf8());
        while (sqlite3_step(read) == SQLITE_ROW) {
            std::vector<QString> notice;
            notice.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i) {
                if (!fields[i].decimal)
                    notice.push_back(bench::text(read, i));
                else if (sqlite3_column_type(read, i) == SQLITE_NULL)
                    notice.emplace_back();
                else
                    notice.push_back(QString::fromLatin1(bench::yuan(bench::fen(reinterpret_cast<const char *>(sqlite3_column_text(read, i)),
                                                                                   sqlite3_column_bytes(read, i)))));
            }
            notices.push_back(std::move(notice));
        }
        sqlite3_reset(read);
        paintNotices(plainPdf, notices);
    });
    sqlite3_finalize(read);
    // The same notices on the same number of pages.
    const int oursPages = pdfPages(ours), plainPages = pdfPages(plainPdf);
    if (int(notices.size()) != Rooms || oursPages != plainPages || oursPages < 1) {
        std::fprintf(stderr, "notices: ours %d rows on %d pages, the plain painter %d rows on %d pages\n", int(w->dw_2->rowCount()), oursPages,
                     int(notices.size()), plainPages);
        return 1;
    }
    std::printf("pages notices_print %d\n", oursPages);
    bench::report("notices_print", "ours", oursMs, plainMs);
    w->forceClose();
    t.disconnect();
    return 0;
}
