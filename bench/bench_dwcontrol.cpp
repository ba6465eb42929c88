// The grid on a large store: opening a 100,000-row grid (first paint) and scrolling to its end
// (the paint after the jump), each against painting the same visible rows by hand with QPainter.
// Prints "ms <name> <value>" lines and "ratio grid_open|grid_scroll_to_end <ours / plain>".
#include "bench_support.h"
#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>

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

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The plain version: the same visible cells drawn straight from the store with QPainter.
double plainPaint(const dw::DataStore &s, QImage &img, int firstRow)
{
    QElapsedTimer t;
    t.start();
    QPainter p(&img);
    p.fillRect(img.rect(), Qt::white);
    p.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    const int rowPx = ui::units::toPixelsY(72);
    const int rows = img.height() / rowPx + 1;
    for (int i = 0; i < rows && firstRow + i <= s.rowCount(); ++i) {
        const int r = firstRow + i;
        const int y = 16 + i * rowPx;
        p.drawText(QRect(2, y, 66, rowPx), Qt::AlignVCenter, s.getItemString(r, "fds_bm"));
        p.drawText(QRect(70, y, 109, rowPx), Qt::AlignVCenter, s.getItemString(r, "fds_mc"));
        p.drawText(QRect(181, y, 66, rowPx), Qt::AlignVCenter | Qt::AlignRight, s.getItemText(r, "fdn_je"));
        p.drawText(QRect(249, y, 88, rowPx), Qt::AlignVCenter, s.getItemText(r, "fdd_rq"));
        p.drawText(QRect(339, y, 44, rowPx), Qt::AlignVCenter, s.getItemText(r, "fdb_bs"));
    }
    return msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int Rows = bench::sized(100000, 500);

    ui::DwControl dw;
    dw.resize(800, 600);
    QString error;
    if (dw.create(QString::fromUtf8(gridText), &error) != 1) {
        std::fprintf(stderr, "layout: %s\n", qPrintable(error));
        return 1;
    }
    dw::DataStore *s = dw.dataStore();
    for (int r = 1; r <= Rows; ++r) {
        s->insertRow(0);
        s->setItem(r, "fds_bm", QString::number(r));
        s->setItem(r, "fds_mc", QStringLiteral("房间%1").arg(r));
        s->setItem(r, "fdn_je", Decimal(r));
        s->setItem(r, "fdd_rq", QDate(2024, 1, 1).addDays(r % 365));
        s->setItem(r, "fdb_bs", Decimal(r % 2));
    }
    s->setRow(1);
    QImage target(dw.size(), QImage::Format_ARGB32_Premultiplied);

    // Opening: the first paint of the grid with all its rows.
    QElapsedTimer t;
    t.start();
    dw.show();
    dw.render(&target);
    const double open = msSince(t);
    QImage plain(dw.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const double openPlain = plainPaint(*s, plain, 1);

    // Scrolling to the end, and the paint that follows.
    t.restart();
    dw.verticalScrollBar()->setValue(dw.verticalScrollBar()->maximum());
    dw.render(&target);
    const double end = msSince(t);
    const double endPlain = plainPaint(*s, plain, Rows - 30);

    // Paging through the middle: the average paint of one page step.
    t.restart();
    const int Steps = bench::sized(50, 5);
    for (int i = 0; i < Steps; ++i) {
        dw.verticalScrollBar()->setValue(dw.verticalScrollBar()->maximum() / 2 + i * dw.verticalScrollBar()->pageStep());
        dw.render(&target);
    }
    const double page = msSince(t) / Steps;

    std::printf("ms open_100k_grid %.2f\n", open);
    std::printf("ms open_plain_paint %.2f\n", openPlain);
    std::printf("ms scroll_to_end %.2f\n", end);
    std::printf("ms scroll_to_end_plain_paint %.2f\n", endPlain);
    std::printf("ms page_step %.2f\n", page);
    std::printf("ratio grid_open %.2f\nratio grid_scroll_to_end %.2f\n", open / openPlain, end / endPlain);
    return 0;
}
