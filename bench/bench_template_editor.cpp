// The typed up/down move of the print-position editor on a page of 400 fields (200 columns and
// 200 computed fields, a wide contract's size): "上/下移动(&U)" pressed on the shown canvas, which
// moves field by field through Modify, and the canvas painted, against setting the same positions
// in a copy of the layout model, putting it in and painting once. Prints "ms typed_move_<side> <v>"
// and "ratio typed_move <ours / plain>"; the best of a few runs counts. Goal: <= 2.
#include "bench_support.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "syslib/templates/uo_tdset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace vq;

namespace {

const int Columns = bench::sized(200, 20);

QString wideLayout()
{
    QString t = QStringLiteral("datawindow(units=0 color=16777215 processing=0 )\nheader(height=3000 )\nsummary(height=0 )\n"
                               "footer(height=0 )\ndetail(height=80 )\ntable(");
    for (int i = 1; i <= Columns; ++i)
        t += QStringLiteral("column=(type=char(20) name=c_%1 dbname=\"c_%1\" )\n").arg(i);
    t += QStringLiteral(")\n");
    for (int i = 1; i <= Columns; ++i) {
        const int x = 20 + (i % 10) * 320, y = 10 + (i / 10) * 140;
        t += QStringLiteral("column(name=c_%1 band=header id=%1 x=%2 y=%3 width=300 height=60 font.face=\"宋体\" font.height=-9 )\n")
                 .arg(i).arg(x).arg(y);
        t += QStringLiteral("compute(name=k_%1 band=header x=%2 y=%3 width=300 height=60 expression=\"c_%1 + '元'\" font.face=\"宋体\" font.height=-9 )\n")
                 .arg(i).arg(x).arg(y + 70);
    }
    return t;
}

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString text = wideLayout();

    uo_tdset page(nullptr);
    if (page.loadLayout(text) != 1) {
        std::fprintf(stderr, "layout refused\n");
        return 1;
    }
    page.uf_setini(page.dw_1);
    page.ib_cl = true;
    page.uf_zt();
    page.show();
    page.em_1->setText(QStringLiteral("10"));
    QApplication::processEvents();

    ui::DwControl plain;
    plain.resize(page.dw_1->size());
    plain.create(text);
    plain.insertRow(0);
    plain.show();
    QApplication::processEvents();

    double ours = 1e18, base = 1e18;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        page.cb_2->click();
        page.dw_1->viewport()->repaint();
        ours = std::min(ours, ms(t));

        t.restart();
        dw::DwLayout model = plain.dataStore()->layout();
        for (const QString &n : std::as_const(page.is_col))
            if (dw::DwObject *o = model.findObject(n))
                o->props.set(QStringLiteral("y"), QString::number(o->props.value(u"y").toInt() + 10));
        plain.dataStore()->create(std::move(model));
        plain.insertRow(0);
        plain.viewport()->repaint();
        base = std::min(base, ms(t));
    }
    std::printf("ms typed_move_ours %.2f\nms typed_move_plain %.2f\nratio typed_move %.2f\n", ours, base, ours / base);
    return 0;
}
