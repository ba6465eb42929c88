// The popup's edge alignment and equal sizes on a notice with lines drawn every way, a rectangle
// and texts of several widths: the objects marked by Ctrl-clicks and Ctrl-bands, the command
// chosen on the right-clicked reference.

#include "finlib/DesignerLayout.h"

#include "runtime/ui/Units.h"

#include <QKeyEvent>

using namespace vq;
using namespace vq::test;

namespace {

struct ArrangeCase {
    const char *name;
    std::vector<const char *> boxes;   // Ctrl-clicked, in this order
    std::vector<const char *> drawn;   // lines and rectangles, each reached by a Ctrl-band of its own
    const char *reference;
    const char *item;
    std::vector<std::pair<const char *, const char *>> expect;
    int beeps;
};

class ArrangeDb : public DesignerLayoutDb, public ::testing::WithParamInterface<ArrangeCase> {
protected:
    static QString notice()
    {
        QString text = shipped();
        const QString extra = QStringLiteral(
            "text(name=t_ref band=detail x=250 y=520 width=250 height=56 text=\"参照\" border=0 color=0 alignment=0 background.mode=1 background.color=536870912 )\n"
            "text(name=t_wide band=detail x=1500 y=520 width=600 height=56 text=\"很宽\" border=0 color=0 alignment=0 background.mode=1 background.color=536870912 )\n"
            "text(name=t_w band=detail x=2400 y=520 width=350 height=56 text=\"三五零\" border=0 color=0 alignment=0 background.mode=1 background.color=536870912 )\n"
            "rectangle(name=rc band=detail x=2400 y=650 width=200 height=100 pen.style=0 pen.width=5 pen.color=0 brush.hatch=7 brush.color=0 background.mode=1 background.color=0 )\n"
            "line(name=l_h band=detail x1=100 y1=700 x2=400 y2=700 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n"
            "line(name=l_rev band=detail x1=300 y1=800 x2=100 y2=800 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n"
            "line(name=l_50 band=detail x1=50 y1=900 x2=150 y2=900 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n"
            "line(name=l_d band=detail x1=100 y1=40 x2=180 y2=90 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n"
            "line(name=l_v band=detail x1=700 y1=600 x2=700 y2=900 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n");
        text.insert(text.indexOf(QStringLiteral("htmltable(")), extra);
        return text;
    }
    int at(w_jktzd *w, const QString &name, const char *p) const { return w->dw_1->describe(name + QString::fromLatin1(p)).toInt(); }
    void mouse(w_jktzd *w, QEvent::Type type, QPoint layout, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods)
    {
        QWidget *v = w->dw_1->viewport();
        const QPoint p = ui::units::toPixels(layout);
        QMouseEvent e(type, QPointF(p), QPointF(v->mapToGlobal(p)), button, held, mods);
        QApplication::sendEvent(v, &e);
    }
    void ctrl(w_jktzd *w, bool down)
    {
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control, down ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::sendEvent(w->dw_1, &e);
    }
    // Where an object is, for a line its middle.
    QPoint middle(w_jktzd *w, const QString &name) const
    {
        if (w->dw_1->describe(name + QStringLiteral(".Type")) == u"line")
            return {(at(w, name, ".X1") + at(w, name, ".X2")) / 2, (at(w, name, ".Y1") + at(w, name, ".Y2")) / 2};
        return {at(w, name, ".X") + at(w, name, ".Width") / 2, at(w, name, ".Y") + at(w, name, ".Height") / 2};
    }
    QRect bounds(w_jktzd *w, const QString &name) const
    {
        if (w->dw_1->describe(name + QStringLiteral(".Type")) == u"line")
            return QRect(QPoint(at(w, name, ".X1"), at(w, name, ".Y1")), QPoint(at(w, name, ".X2"), at(w, name, ".Y2"))).normalized();
        return {at(w, name, ".X"), at(w, name, ".Y"), at(w, name, ".Width"), at(w, name, ".Height")};
    }
};

TEST_P(ArrangeDb, CommandOnTheReferenceMovesOrSizesTheMarkedObjects)
{
    const ArrangeCase &c = GetParam();
    w_jktzd *w = designerOn(notice());
    ASSERT_TRUE(w);
    ctrl(w, true);
    for (const char *b : c.boxes) {
        const QPoint p = middle(w, QString::fromLatin1(b));
        mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    }
    for (const char *d : c.drawn) {
        const QRect r = bounds(w, QString::fromLatin1(d)).adjusted(-30, -20, 30, 20);
        mouse(w, QEvent::MouseButtonPress, r.topLeft(), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        mouse(w, QEvent::MouseMove, r.bottomRight(), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        mouse(w, QEvent::MouseButtonRelease, r.bottomRight(), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    }
    ctrl(w, false);
    processEvents();
    QStringList wanted;
    for (const char *b : c.boxes)
        wanted << QString::fromLatin1(b);
    for (const char *d : c.drawn)
        wanted << QString::fromLatin1(d);
    ASSERT_EQ(w->is_xzdwo, wanted);
    const QString syntax = w->dw_1->describe(QStringLiteral("datawindow.syntax"));

    responder.answerPopup(QString::fromUtf8(c.item));
    const QPoint ref = middle(w, QString::fromLatin1(c.reference));
    mouse(w, QEvent::MouseButtonPress, ref, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    mouse(w, QEvent::MouseButtonRelease, ref, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    processEvents();
    EXPECT_EQ(responder.pending(), 0) << "the popup opened on the reference";
    EXPECT_EQ(responder.beeps(), c.beeps);
    if (c.expect.empty()) {
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), syntax) << "nothing changed";
    }
    for (const auto &[what, value] : c.expect)
        EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(what)), QString::fromUtf8(value)) << what;
    EXPECT_EQ(w->is_xzdwo, wanted) << "the selection stays for the next command";
}

// t_ref (250,520) 250x56, t_wide (1500,520) 600x56, t_w (2400,520) 350x56, rc (2400,650) 200x100,
// lines l_h (100,700)-(400,700), l_rev (300,800)-(100,800), l_50 (50,900)-(150,900),
// l_d (100,40)-(180,90), l_v (700,600)-(700,900).
INSTANTIATE_TEST_SUITE_P(Designer, ArrangeDb, ::testing::Values(
    ArrangeCase{"left_edges", {"t_ref", "t_wide"}, {"l_h", "rc"}, "t_ref", "m_d1",
                {{"l_h.X1", "250"}, {"l_h.X2", "550"}, {"l_h.Y1", "700"}, {"t_wide.X", "250"}, {"rc.X", "2400"}, {"t_ref.X", "250"}}, 0},
    ArrangeCase{"right_edges_clamped_at_0", {"t_ref", "t_wide"}, {"l_h", "rc"}, "t_ref", "m_d2",
                {{"l_h.X1", "200"}, {"l_h.X2", "500"}, {"t_wide.X", "0"}, {"rc.X", "2400"}}, 0},
    ArrangeCase{"top_edges", {"t_ref", "t_wide"}, {"l_h", "l_v"}, "t_ref", "m_d3",
                {{"l_h.Y1", "520"}, {"l_h.Y2", "520"}, {"l_v.Y1", "520"}, {"l_v.Y2", "820"}, {"t_wide.Y", "520"}, {"l_h.X1", "100"}}, 0},
    ArrangeCase{"bottom_edges_on_a_line", {"t_wide"}, {"l_rev", "l_v"}, "l_rev", "m_d4",
                {{"t_wide.Y", "744"}, {"l_v.Y1", "500"}, {"l_v.Y2", "800"}, {"l_rev.Y2", "800"}}, 0},
    ArrangeCase{"left_edges_of_a_reversed_line", {"t_wide"}, {"l_rev", "l_50"}, "l_rev", "m_d1",
                {{"t_wide.X", "300"}, {"l_50.X1", "300"}, {"l_50.X2", "400"}}, 0},
    ArrangeCase{"width_of_a_reversed_line", {"t_w"}, {"l_rev", "l_50"}, "l_rev", "m_d5",
                {{"t_w.Width", "350"}, {"l_50.X1", "50"}, {"l_50.X2", "-150"}}, 0},
    ArrangeCase{"width_of_a_text", {"t_w", "fds_yf"}, {"l_d", "l_v", "rc"}, "t_w", "m_d5",
                {{"l_d.X1", "100"}, {"l_d.Y1", "40"}, {"l_d.X2", "450"}, {"l_d.Y2", "90"}, {"l_v.X2", "700"}, {"fds_yf.Width", "350"},
                 {"rc.Width", "200"}, {"t_w.Width", "350"}}, 0},
    ArrangeCase{"width_of_a_vertical_line_beeps", {"t_wide"}, {"l_v"}, "l_v", "m_d5", {}, 1},
    ArrangeCase{"height_of_a_horizontal_line_beeps", {"t_w"}, {"l_h"}, "l_h", "m_d6", {}, 1},
    ArrangeCase{"height_of_a_text", {"t_wide", "t_w"}, {"l_v", "rc"}, "t_wide", "m_d6",
                {{"l_v.Y2", "656"}, {"l_v.X2", "700"}, {"t_w.Height", "56"}, {"rc.Height", "100"}}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
