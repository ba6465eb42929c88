// The typed up/down move of the print-position editor on a page of 400 fields (200 columns and
// 200 computed fields, a wide contract's size): "上/下移动(&U)" pressed on the shown canvas, which
// moves field by field through Modify, and the canvas painted, against a plain Qt canvas that keeps
// the same 400 fields in a list of its own, moves each down by the same step and paints their
// boxes and texts at their new places with QPainter. Each round times ours, then the plain side;
// the best of five rounds of each counts. After the rounds every field's place in our layout is
// compared with the plain side's (each moved down by the same steps); a difference stops the bench
// non-zero.
// Prints "ms typed_move_<side> <v>" and "ratio typed_move <ours / plain>". Goal: <= 2.
#include "bench_support.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"
#include "syslib/templates/uo_tdset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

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

// The plain canvas: the page's fields as it keeps them (name, place and size in layout units, the
// text it shows), painted as boxes with their texts.
struct Field {
    QString name, text;
    int x, y, width, height;
};

std::vector<Field> wideFields()
{
    std::vector<Field> out;
    for (int i = 1; i <= Columns; ++i) {
        const int x = 20 + (i % 10) * 320, y = 10 + (i / 10) * 140;
        out.push_back({QStringLiteral("c_%1").arg(i), QStringLiteral("c_%1").arg(i), x, y, 300, 60});
        out.push_back({QStringLiteral("k_%1").arg(i), QStringLiteral("c_%1 + '元'").arg(i), x, y + 70, 300, 60});
    }
    return out;
}

class PlainCanvas : public QWidget {
public:
    std::vector<Field> fields = wideFields();

    void moveDown(int units)
    {
        for (Field &f : fields)
            f.y += units;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont font(QStringLiteral("宋体"));
        font.setPointSize(9);
        p.setFont(font);
        p.setPen(Qt::black);
        for (const Field &f : fields) {
            const QRect r = ui::units::toPixels(f.x, f.y, f.width, f.height);
            p.drawRect(r);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, f.text);
        }
    }
};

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

    PlainCanvas plain;
    plain.resize(page.dw_1->viewport()->size());
    plain.show();
    QApplication::processEvents();

    const int Rounds = bench::sized(5, 1);
    double ours = 1e18, base = 1e18;
    for (int run = 0; run < Rounds; ++run) {
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        page.cb_2->click();
        page.dw_1->viewport()->repaint();
        ours = std::min(ours, ms(t));
        QApplication::processEvents();

        t.restart();
        plain.moveDown(10);
        plain.repaint();
        base = std::min(base, ms(t));
    }
    // Every field where both sides put it: its name, x and y.
    const auto places = [&](const dw::DwLayout &layout) {
        std::vector<QString> out;
        for (const QString &n : std::as_const(page.is_col))
            if (const dw::DwObject *o = layout.findObject(n))
                out.push_back(n + u'|' + o->props.value(u"x") + u'|' + o->props.value(u"y"));
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<QString> plainPlaces;
    for (const Field &f : plain.fields)
        plainPlaces.push_back(f.name + u'|' + QString::number(f.x) + u'|' + QString::number(f.y));
    std::sort(plainPlaces.begin(), plainPlaces.end());
    const std::vector<QString> oursPlaces = places(page.dw_1->dataStore()->layout());
    dw::DataStore unmoved;
    unmoved.create(text);
    const std::vector<QString> before = places(unmoved.layout());
    if (oursPlaces.size() != size_t(2 * Columns) || oursPlaces != plainPlaces || oursPlaces == before) {
        for (size_t i = 0; i < std::min(oursPlaces.size(), plainPlaces.size()); ++i)
            if (oursPlaces[i] != plainPlaces[i]) {
                std::fprintf(stderr, "typed_move: ours %s, plain %s\n", qPrintable(oursPlaces[i]), qPrintable(plainPlaces[i]));
                break;
            }
        std::fprintf(stderr, "typed_move: %d fields ours, %d plain, %s\n", int(oursPlaces.size()), int(plainPlaces.size()),
                     oursPlaces == before ? "none moved" : "placed apart");
        return 1;
    }
    std::printf("same typed_move %d fields\n", int(oursPlaces.size()));
    std::printf("ms typed_move_ours %.2f\nms typed_move_plain %.2f\nratio typed_move %.2f\n", ours, base, ours / base);
    return 0;
}
