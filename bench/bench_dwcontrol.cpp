// The grid on a large store: opening a 100,000-row grid (first paint) and scrolling to its end
// (the paint after the jump), each against painting the same visible rows by hand with QPainter
// from rows of its own (plain values in a vector, filled alongside the store): the amount written
// with its thousands and two places and red above 50,000, the date as yyyy-mm-dd, the flag's
// label, the current row's mark. Each round builds and fills a new grid untimed, then times ours,
// then the plain side, for the open and again for the jump to the end, the side that goes first
// alternating by rounds, each painting into an image of its own of the same size and kind made
// once; the best of five rounds of each side counts. The texts of the rows the plain side painted,
// made after the rounds, are compared with the grid's own display texts of the same rows; a
// difference stops the bench non-zero. The page step through the middle
// is printed alone, ours only.
// Prints "ms <name> <value>" lines and "ratio grid_open|grid_scroll_to_end <ours / plain>".
#include "bench_support.h"
#include "same_rows.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vq;

namespace {

const char *const gridText =
    "datawindow(units=0 processing=1 )\n"
    "header(height=64 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=fds_bm dbname=\"t.fds_bm\" )\n"
    "column=(type=char(20) name=fds_mc dbname=\"t.fds_mc\" )\n"
    "column=(type=decimal(2) name=fdn_je dbname=\"t.fdn_je\" )\n"
    "column=(type=date name=fdd_rq dbname=\"t.fdd_rq\" )\n"
    "column=(type=long values=\"是~t1/否~t0/\" name=fdb_bs dbname=\"t.fdb_bs\" )\n"
    "retrieve=\"select fds_bm, fds_mc, fdn_je, fdd_rq, fdb_bs from t\" )\n"
    "text(name=fds_bm_t band=header x=10 y=4 width=300 height=56 text=\"编码\" )\n"
    "text(name=fds_mc_t band=header x=320 y=4 width=500 height=56 text=\"名称\" )\n"
    "text(name=fdn_je_t band=header x=830 y=4 width=300 height=56 text=\"金额\" )\n"
    "text(name=fdd_rq_t band=header x=1140 y=4 width=400 height=56 text=\"日期\" )\n"
    "text(name=fdb_bs_t band=header x=1550 y=4 width=200 height=56 text=\"标志\" )\n"
    "column(name=fds_bm band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 )\n"
    "column(name=fds_mc band=detail id=2 x=320 y=4 width=500 height=64 tabsequence=20 )\n"
    "column(name=fdn_je band=detail id=3 x=830 y=4 width=300 height=64 format=\"#,##0.00\" alignment=1 tabsequence=30 color=\"0~tif(fdn_je > 50000, 255, 0)\" )\n"
    "column(name=fdd_rq band=detail id=4 x=1140 y=4 width=400 height=64 format=\"yyyy-mm-dd\" tabsequence=40 )\n"
    "column(name=fdb_bs band=detail id=5 x=1550 y=4 width=200 height=64 tabsequence=50 )\n"
    "compute(name=c_mark band=detail x=1760 y=4 width=200 height=64 expression=\"if(getrow() = currentrow(), '▶', '')\" )\n";

// A row as the plain side holds it.
struct PlainRow {
    QString bm, mc;
    Decimal je;
    QDate rq;
    int bs;
};

// "#,##0.00" by hand: the amount at two places with a comma every three digits.
QString grouped(const Decimal &d)
{
    QString t = d.round(2).toString(2);
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    for (qsizetype at = t.indexOf(u'.') - 3; at > 0; at -= 3)
        t.insert(at, u',');
    return negative ? u'-' + t : t;
}

// The rows the plain side painted; their texts are made again for the comparison, outside the
// timed span.
using Painted = std::vector<int>;

QString flag(int bs)
{
    return bs ? QStringLiteral("是") : QStringLiteral("否");
}

// The plain version: the visible rows from `firstRow` on, drawn from the plain rows with QPainter;
// `current` gets the mark.
void plainPaint(const std::vector<PlainRow> &rows, QImage &img, int firstRow, int current, Painted &painted)
{
    painted.clear();
    QPainter p(&img);
    p.fillRect(img.rect(), Qt::white);
    // The font made once, as a painter of its own would keep it.
    static const QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    p.setFont(font);
    const int rowPx = ui::units::toPixelsY(72);
    const int visible = img.height() / rowPx + 1;
    const Decimal red(50000);
    for (int i = 0; i < visible && firstRow + i <= int(rows.size()); ++i) {
        const int r = firstRow + i;
        const PlainRow &row = rows[size_t(r - 1)];
        const int y = 16 + i * rowPx;
        const QString je = grouped(row.je), rq = row.rq.toString(QStringLiteral("yyyy-MM-dd")), bs = flag(row.bs);
        p.setPen(Qt::black);
        p.drawText(QRect(2, y, 66, rowPx), Qt::AlignVCenter, row.bm);
        p.drawText(QRect(70, y, 109, rowPx), Qt::AlignVCenter, row.mc);
        p.setPen(row.je > red ? Qt::red : Qt::black);
        p.drawText(QRect(181, y, 66, rowPx), Qt::AlignVCenter | Qt::AlignRight, je);
        p.setPen(Qt::black);
        p.drawText(QRect(249, y, 88, rowPx), Qt::AlignVCenter, rq);
        p.drawText(QRect(339, y, 44, rowPx), Qt::AlignVCenter, bs);
        if (r == current)
            p.drawText(QRect(385, y, 44, rowPx), Qt::AlignVCenter, QStringLiteral("▶"));
        painted.push_back(r);
    }
}

// The texts the plain side painted for its rows.
bench::RowLines plainTexts(const std::vector<PlainRow> &rows, const Painted &painted)
{
    bench::RowLines out;
    for (const int r : painted) {
        const PlainRow &row = rows[size_t(r - 1)];
        out.push_back(QStringList{QString::number(r), row.bm, row.mc, grouped(row.je), row.rq.toString(QStringLiteral("yyyy-MM-dd")), flag(row.bs)}
                          .join(u'|'));
    }
    return out;
}

// The grid's own display texts of the rows the plain side painted.
bench::RowLines gridTexts(const dw::DataStore &s, const Painted &painted)
{
    bench::RowLines out;
    for (const int r : painted) {
        out.push_back(QStringList{QString::number(r), s.getItemString(r, "fds_bm"), s.getItemString(r, "fds_mc"), s.getItemText(r, "fdn_je"),
                                  s.getItemText(r, "fdd_rq"), s.getItemText(r, "fdb_bs")}
                          .join(u'|'));
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int Rows = bench::sized(100000, 500);
    const int Rounds = bench::sized(5, 1);

    std::vector<PlainRow> plainRows;
    plainRows.reserve(size_t(Rows));
    for (int r = 1; r <= Rows; ++r)
        plainRows.push_back({QString::number(r), QStringLiteral("房间%1").arg(r), Decimal(r), QDate(2024, 1, 1).addDays(r % 365), r % 2});

    // A new grid of all the rows, not shown yet.
    std::unique_ptr<ui::DwControl> dw;
    const auto newGrid = [&] {
        dw = std::make_unique<ui::DwControl>();
        dw->resize(800, 600);
        QString error;
        if (dw->create(QString::fromUtf8(gridText), &error) != 1) {
            std::fprintf(stderr, "layout: %s\n", qPrintable(error));
            std::exit(1);
        }
        dw::DataStore *s = dw->dataStore();
        for (int r = 1; r <= Rows; ++r) {
            const PlainRow &row = plainRows[size_t(r - 1)];
            s->insertRow(0);
            s->setItem(r, "fds_bm", row.bm);
            s->setItem(r, "fds_mc", row.mc);
            s->setItem(r, "fdn_je", row.je);
            s->setItem(r, "fdd_rq", row.rq);
            s->setItem(r, "fdb_bs", Decimal(row.bs));
        }
        s->setRow(1);
    };
    // Each side paints into an image of its own, of the same size and kind, made once.
    const QSize size(800, 600);
    QImage target(size, QImage::Format_ARGB32_Premultiplied), plain(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    plain.fill(Qt::white);
    Painted openPainted, endPainted;
    double open = 1e300, openPlain = 1e300, end = 1e300, endPlain = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        newGrid();
        QApplication::processEvents();
        // A paint's time depends on its turn: the sides take the first turn by rounds.
        const bool oursFirst = round % 2 == 0;
        // Opening: the first paint of the grid with all its rows.
        const auto openOurs = [&] {
            open = std::min(open, bench::best(1, [] {}, [&] {
                dw->show();
                dw->render(&target);
            }));
            QApplication::processEvents();
        };
        const auto openByHand = [&] {
            openPlain = std::min(openPlain, bench::best(1, [] {}, [&] { plainPaint(plainRows, plain, 1, 1, openPainted); }));
            QApplication::processEvents();
        };
        if (oursFirst) {
            openOurs();
            openByHand();
        } else {
            openByHand();
            openOurs();
        }
        // Scrolling to the end, and the paint that follows; the plain side paints from the row the
        // grid shows first there.
        QScrollBar *bar = dw->verticalScrollBar();
        const auto endOurs = [&] {
            end = std::min(end, bench::best(1, [] {}, [&] {
                bar->setValue(bar->maximum());
                dw->render(&target);
            }));
            QApplication::processEvents();
        };
        int first = 0;
        const auto endByHand = [&] {
            endPlain = std::min(endPlain, bench::best(1, [] {}, [&] { plainPaint(plainRows, plain, first, 1, endPainted); }));
            QApplication::processEvents();
        };
        if (oursFirst) {
            endOurs();
            first = dw->firstVisibleRow();
            endByHand();
        } else {
            // The grid's first row at the end, found untimed on a copy of the jump, then the plain
            // side, then ours from the top again.
            bar->setValue(bar->maximum());
            first = dw->firstVisibleRow();
            bar->setValue(0);
            dw->render(&target);
            QApplication::processEvents();
            endByHand();
            endOurs();
            if (dw->firstVisibleRow() != first) {
                std::fprintf(stderr, "the end: the grid shows row %d first, then %d\n", first, dw->firstVisibleRow());
                return 1;
            }
        }
    }
    bench::sameRows("grid_open", gridTexts(*dw->dataStore(), openPainted), plainTexts(plainRows, openPainted), true);
    bench::sameRows("grid_scroll_to_end", gridTexts(*dw->dataStore(), endPainted), plainTexts(plainRows, endPainted), true);
    if (endPainted.empty() || endPainted.back() != Rows) {
        std::fprintf(stderr, "the end: the plain side did not reach row %d\n", Rows);
        return 1;
    }

    // Paging through the middle: the average paint of one page step.
    const int Steps = bench::sized(50, 5);
    QScrollBar *bar = dw->verticalScrollBar();
    const double page = bench::best(1, [] {}, [&] {
        for (int i = 0; i < Steps; ++i) {
            bar->setValue(bar->maximum() / 2 + i * bar->pageStep());
            dw->render(&target);
        }
    }) / Steps;

    std::printf("ms open_100k_grid %.2f\n", open);
    std::printf("ms open_plain_paint %.2f\n", openPlain);
    std::printf("ms scroll_to_end %.2f\n", end);
    std::printf("ms scroll_to_end_plain_paint %.2f\n", endPlain);
    std::printf("ms page_step %.2f\n", page);
    std::printf("ratio grid_open %.2f\nratio grid_scroll_to_end %.2f\n", open / openPlain, end / endPlain);
    return 0;
}
