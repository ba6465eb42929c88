// Payment notices at size. notices_print: one month's notices of 2,000 rooms (v_cw_jkqd over 8 fee
// items, 2 of them metered, among 12 months of receivables) from the query dialog's answer in
// w_jktzd_dy through the print into a PDF file (the dialog's condition, the count for the
// progress, the retrieval, the shared rows and the print), against the same notices read by hand
// over the base tables (kPlainRead and readNotices: the month's receivables with their rooms,
// payers and readings, one prepared read in the notices' order, each room's rows summed into its
// notice's texts, amounts to the fen) and the plain painter (paintNotices: every field of the
// layout, its label and its value, painted at its place with QPainter into a QPdfWriter, the same
// page size, margins, font and page breaks). Prints "ms notices_print_<side> <v>" and
// "ratio notices_print <ours / plain>"; the rounds alternate the sides (ours, plain, ours, plain),
// each side's file removed untimed before its round, and the best of each side's rounds counts.
// Goal: <= 2. The bench stops non-zero when the two PDF files differ in their number of pages, or
// a notice's field differs from ours.
#include "bench_support.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "finlib/fees/wf_createjkd.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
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
#include <cstring>
#include <iterator>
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

// What v_cw_jkqd gathers, read by hand over the base tables: the month's receivables above nothing
// with their rooms, projects, buildings, payers (the account's customer) and readings, in the
// notices' order (building, unit, floor and number padded to ten, room, account).
QByteArray padded(const char *column)
{
    const QByteArray v = QByteArray("trim(coalesce(") + column + ", ''))";
    return "case when length(" + v + ") >= 10 then " + v + " else substr('0000000000' || " + v + ", -10) end";
}

const QByteArray kPlainRead =
    "select y.fds_fcbm, y.fds_zhbm, y.fds_ejfybm, y.fdn_ysje, r.fds_cbbm, r.fdn_syds, r.fdn_byds, r.fdn_sjyl, "
    "f.fds_fjh, k.fds_khmc, x.fds_xmmc, d.fds_dlmc, y.fds_yf, f.fdn_jzmj, f.fdn_tnmj "
    "from tb_cw_ysmxb y join tb_zl_fczlb f on f.fds_fcbm = y.fds_fcbm "
    "left join tb_zl_xmb x on x.fds_xmbm = f.fds_xmbm left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm "
    "join tb_zl_khzhb z on z.fds_zhbm = y.fds_zhbm join tb_zl_khdab k on k.fds_khbm = z.fds_khbm "
    "join tb_zl_wylxb w on w.fds_lxbm = f.fds_wylx left join tb_cw_cbjlb r on r.fds_cbbm = y.fds_cbbm "
    "where y.fds_yf = ? and y.fdn_ysje > 0 order by f.fds_dlbm, " + padded("f.fds_dyhm") + ", " + padded("f.fds_fclc") + ", " +
    padded("f.fds_fchm") + ", y.fds_fcbm, y.fds_zhbm";

// The month's notices: each room and account's rows summed into one, its texts in the layout's
// order (room, customer, project, building, month, areas, each item's amount and a metered
// item's first and last reading and its usage, the total); amounts to the fen.
std::vector<std::vector<QString>> readNotices(sqlite3_stmt *read, const QByteArray &month)
{
    struct Notice {
        QByteArray room, account;
        std::vector<QString> texts;
        long long amount[8] = {}, first[8] = {}, last[8] = {}, usage[8] = {}, total = 0;
        bool readings[8] = {};
    };
    auto fenOf = [&](int i) {
        return bench::fen(reinterpret_cast<const char *>(sqlite3_column_text(read, i)), sqlite3_column_bytes(read, i));
    };
    std::vector<std::vector<QString>> out;
    Notice n;
    auto close = [&] {
        if (n.room.isNull())
            return;
        std::vector<QString> texts = std::move(n.texts);
        for (int t = 0; t < 8; ++t) {
            texts.push_back(QString::fromLatin1(bench::yuan(n.amount[t])));
            if (t >= Metered) {
                texts.push_back(n.readings[t] ? QString::fromLatin1(bench::yuan(n.first[t])) : QString());
                texts.push_back(n.readings[t] ? QString::fromLatin1(bench::yuan(n.last[t])) : QString());
                texts.push_back(QString::fromLatin1(bench::yuan(n.usage[t])));
            }
        }
        texts.push_back(QString::fromLatin1(bench::yuan(n.total)));
        out.push_back(std::move(texts));
        n = Notice();
    };
    bindText(read, 1, month);
    while (sqlite3_step(read) == SQLITE_ROW) {
        const QByteArray room(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)), sqlite3_column_bytes(read, 0));
        const QByteArray account(reinterpret_cast<const char *>(sqlite3_column_text(read, 1)), sqlite3_column_bytes(read, 1));
        if (room != n.room || account != n.account) {
            close();
            n.room = room;
            n.account = account;
            for (int i = 8; i <= 12; ++i)
                n.texts.push_back(bench::text(read, i));
            for (int i = 13; i <= 14; ++i)
                n.texts.push_back(QString::fromLatin1(bench::yuan(fenOf(i))));
        }
        const char *item = reinterpret_cast<const char *>(sqlite3_column_text(read, 2));
        const int t = int(std::find_if(std::begin(kItems), std::end(kItems), [&](const char *k) { return std::strcmp(k, item) == 0; })
                          - std::begin(kItems));
        const long long amount = fenOf(3);
        n.total += amount;
        if (t == 8)
            continue;
        n.amount[t] += amount;
        if (sqlite3_column_type(read, 4) != SQLITE_NULL) {
            const long long first = fenOf(5), last = fenOf(6);
            n.first[t] = n.readings[t] ? std::min(n.first[t], first) : first;
            n.last[t] = n.readings[t] ? std::max(n.last[t], last) : last;
            n.usage[t] += fenOf(7);
            n.readings[t] = true;
        }
    }
    close();
    sqlite3_reset(read);
    return out;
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
    // The plain side: the notices read by hand over the base tables, painted by the plain painter.
    sqlite3_stmt *read = prepare(db, kPlainRead);
    std::vector<std::vector<QString>> notices;
    const bench::InTurn ms = bench::inTurn(
        Runs, [&] { QFile::remove(ours); },
        [&] {
            w->trigger(QStringLiteral("ue_action_query"));
            w->trigger(QStringLiteral("ue_action_print"));
        },
        [&] { QFile::remove(plainPdf); },
        [&] {
            notices = readNotices(read, "202606");
            paintNotices(plainPdf, notices);
        });
    if (w->dw_2->rowCount() != Rooms || !QFile::exists(ours)) {
        std::fprintf(stderr, "notices: %d rows, printed %d\n", w->dw_2->rowCount(), int(QFile::exists(ours)));
        return 1;
    }
    sqlite3_finalize(read);
    // The same notices on the same number of pages.
    const int oursPages = pdfPages(ours), plainPages = pdfPages(plainPdf);
    if (int(notices.size()) != Rooms || oursPages != plainPages || oursPages < 1) {
        std::fprintf(stderr, "notices: ours %d rows on %d pages, the plain painter %d rows on %d pages\n", int(w->dw_2->rowCount()), oursPages,
                     int(notices.size()), plainPages);
        return 1;
    }
    // And every notice's every field as ours shows it, amounts to the fen.
    const dw::DataStore *shown = w->dw_2->dataStore();
    const QList<Field> fields = noticeFields();
    for (int r = 1; r <= Rooms; ++r)
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = shown->getItem(r, fields[i].name);
            const QString oursText = v.isNull() ? QString()
                : fields[i].decimal ? QString::fromLatin1(bench::yuan((long long)Decimal::fromVariant(v).value_or(Decimal(0)).round(2).rescaled(2).coefficient()))
                                    : v.toString().trimmed();
            if (oursText != notices[size_t(r - 1)][size_t(i)].trimmed()) {
                std::fprintf(stderr, "notices: notice %d's %s is '%s', the plain side's '%s'\n", r, qPrintable(fields[i].name),
                             qPrintable(oursText), qPrintable(notices[size_t(r - 1)][size_t(i)]));
                return 1;
            }
        }
    std::printf("pages notices_print %d\n", oursPages);
    bench::report("notices_print", "ours", ms.ours, ms.plain);
    w->forceClose();
    t.disconnect();
    return 0;
}
