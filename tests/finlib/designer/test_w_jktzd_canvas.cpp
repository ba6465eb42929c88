// The designer's canvas driven as the operator drives it: presses, moves and releases on the
// canvas (a click picks an object, a drag over empty canvas draws the selection band), held keys
// that move and size the marked objects, the right button's popup and its commands, and nothing
// at all while the canvas shows the print preview.

#include "finlib/DesignerFixture.h"

#include "finlib/designer/m_jktzd.h"
#include "finlib/designer/m_jktzd_sx.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;
namespace units = vq::ui::units;

namespace {

// What each popup showed: per item, its text, whether enabled and whether visible.
struct ItemState {
    QString text;
    bool enabled = false;
    bool visible = false;
};
using PopupState = QHash<QString, ItemState>;

// Sees each popup as it stands, then lets the test's responder choose.
class PopupSpy : public ui::Dialogs {
public:
    PopupSpy() : m_next(ui::setDialogs(this)) {}
    ~PopupSpy() override { ui::setDialogs(m_next); }
    QList<PopupState> seen;
    int messageBox(const QString &t, const QString &x, ui::Icon i, ui::Buttons b, int d) override { return m_next->messageBox(t, x, i, b, d); }
    int fileOpen(ui::FileRequest &r) override { return m_next->fileOpen(r); }
    int fileSave(ui::FileRequest &r) override { return m_next->fileSave(r); }
    int chooseFont(QFont &f) override { return m_next->chooseFont(f); }
    int chooseColor(QColor &c) override { return m_next->chooseColor(c); }
    int printerSetup(QPrinter &p) override { return m_next->printerSetup(p); }
    void beep() override { m_next->beep(); }
    bool showHelp(const QString &f, const QString &e) override { return m_next->showHelp(f, e); }
    void responseWindowOpened(ui::Window *w) override { m_next->responseWindowOpened(w); }
    ui::MenuItem *popupMenu(ui::MenuItem *menu, QPoint at) override
    {
        PopupState s;
        for (ui::MenuItem *i : menu->items())
            s.insert(i->name(), {i->text(), i->isEffectivelyEnabled(), i->visible()});
        seen.append(s);
        return m_next->popupMenu(menu, at);
    }

private:
    ui::Dialogs *m_next;
};

class CanvasDb : public DesignerDb {
protected:
    w_jktzd *w = nullptr;

    bool openDesigner()
    {
        w = designer();
        if (!w)
            return false;
        w->show();
        w->activateWindow();
        processEvents();
        return true;
    }
    ui::DwControl *dw() const { return w->dw_1; }
    QString describe(const QString &what) const { return dw()->describe(what); }
    int num(const QString &what) const { return describe(what).toInt(); }

    // Viewport pixels of a point in layout coordinates, as the canvas is scrolled now.
    QPoint pixels(QPoint layout) const
    {
        return units::toPixels(layout) - QPoint(dw()->horizontalScrollBar()->value(), dw()->verticalScrollBar()->value());
    }
    // The layout point the canvas reports for a press there (pixels and back).
    QPoint reported(QPoint layout) const
    {
        const QPoint p = units::toPixels(layout);
        return {units::fromPixelsX(p.x()), units::fromPixelsY(p.y())};
    }
    void mouse(QEvent::Type type, QPoint layout, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *v = dw()->viewport();
        const QPoint at = pixels(layout);
        QMouseEvent e(type, QPointF(at), QPointF(v->mapToGlobal(at)), button, held, mods);
        QApplication::sendEvent(v, &e);
    }
    void press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void moveTo(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
        processEvents();
    }
    void clickAt(QPoint at, bool ctrl = false) { clickHolding(at, ctrl ? Qt::Key_Control : 0); }
    // A click with one key held (0: none).
    void clickHolding(QPoint at, int key)
    {
        const Qt::KeyboardModifiers mods = modsFor(key);
        if (key)
            hold(key);
        press(at, mods);
        release(at, mods);
        if (key)
            let(key);
    }
    // The middle of an object.
    QPoint middle(const QString &name) const
    {
        return {num(name + QStringLiteral(".X")) + num(name + QStringLiteral(".Width")) / 2,
                num(name + QStringLiteral(".Y")) + num(name + QStringLiteral(".Height")) / 2};
    }
    void clickOn(const QString &name, bool ctrl = false) { clickAt(middle(name), ctrl); }
    void band(QPoint from, QPoint to, bool ctrl = false)
    {
        const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        if (ctrl)
            hold(Qt::Key_Control);
        press(from, mods);
        moveTo((from + to) / 2, mods);
        moveTo(to, mods);
        release(to, mods);
        if (ctrl)
            let(Qt::Key_Control);
    }
    void rightClickOn(const QString &name)
    {
        mouse(QEvent::MouseButtonPress, middle(name), Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, middle(name), Qt::RightButton, Qt::NoButton);
        processEvents();
    }
    // Keys held down on the canvas, as the keyboard sends them; `let` releases them.
    static Qt::KeyboardModifiers modsFor(int key) { return key == Qt::Key_Shift ? Qt::ShiftModifier : key == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier; }
    void hold(int key)
    {
        m_mods |= modsFor(key);
        QKeyEvent e(QEvent::KeyPress, key, m_mods);
        QApplication::sendEvent(dw(), &e);
    }
    void let(int key)
    {
        m_mods &= ~modsFor(key);
        QKeyEvent e(QEvent::KeyRelease, key, m_mods);
        QApplication::sendEvent(dw(), &e);
    }
    bool marked(const QString &name) const
    {
        const QString type = describe(name + QStringLiteral(".Type"));
        const bool pen = type == u"line" || type == u"rectangle";
        return num(name + (pen ? QStringLiteral(".pen.color") : QStringLiteral(".background.color"))) == 255;
    }
    QStringList markedObjects() const
    {
        QStringList out;
        for (const QString &name : w->is_dwo)
            if (marked(name))
                out << name;
        return out;
    }
    Qt::KeyboardModifiers m_mods;
};

// ---- the popup menu on its own -------------------------------------------------------------

TEST(JktzdPopupMenu, EighteenItemsInOrderEachWritingItsCode)
{
    m_jktzd_sx menu;
    EXPECT_EQ(menu.text(), QStringLiteral("m_jktzd_sx"));
    EXPECT_EQ(menu.m_a->text(), QStringLiteral("a"));
    struct Item { const char *name, *text, *code; };
    const Item expected[] = {
        {"m_copy", "对象复制", "copy"}, {"m_-12323", "-", nullptr}, {"m_最前面", "最前面", "zqm"}, {"m_最后面", "最后面", "zhm"},
        {"m_-2", "-", nullptr}, {"m_左对齐", "居左", "left"}, {"m_居中", "居中", "center"}, {"m_居右", "居右", "right"},
        {"m_d0", "-", nullptr}, {"m_d1", "左对齐", "zdq"}, {"m_d2", "右对齐", "ydq"}, {"m_d3", "上对齐", "sdq"},
        {"m_d4", "下对齐", "xdq"}, {"m_d5", "等长", "dc"}, {"m_d6", "等高", "dg"}, {"m_d7", "等长等高", "dcdg"},
        {"m_-9875", "-", nullptr}, {"m_bxs", "打印不显示", "打印不显示"}};
    const QList<ui::MenuItem *> &items = menu.m_a->items();
    ASSERT_EQ(items.size(), 18);
    for (int i = 0; i < 18; ++i) {
        const Item &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(items[i]->name(), QString::fromUtf8(e.name));
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(items[i]->visible(), i != 15);
        EXPECT_TRUE(items[i]->enabled());
        message().StringParm = QStringLiteral("untouched");
        items[i]->click();
        EXPECT_EQ(message().StringParm, e.code ? QString::fromUtf8(e.code) : QStringLiteral("untouched"));
    }
    // The print-visibility item writes whatever text it was given, without the blanks around it.
    menu.m_bxs->setText(QStringLiteral("  打印时显示 "));
    menu.m_bxs->click();
    EXPECT_EQ(message().StringParm, QStringLiteral("打印时显示"));
    message().StringParm.clear();
}

// ---- press, scroll and preview ---------------------------------------------------------------

TEST_F(CanvasDb, PressRecordsTheLayoutPointAndArmsTheBand)
{
    ASSERT_TRUE(openDesigner());
    // Unscrolled: the press point as the canvas reports it.
    const QPoint first(2600, 700);
    press(first);
    EXPECT_TRUE(w->ib_mousedw);
    EXPECT_EQ(QPoint(w->ii_x, w->ii_y), reported(first));
    EXPECT_EQ(num("r_1.X"), w->ii_x);
    EXPECT_EQ(num("r_1.Y"), w->ii_y);
    EXPECT_EQ(num("r_1.Width"), 0);
    EXPECT_EQ(num("r_1.Height"), 0);
    EXPECT_EQ(describe("r_1.Visible"), QStringLiteral("0"));
    // A second press while the band is still armed records nothing.
    press(QPoint(3000, 900));
    EXPECT_EQ(QPoint(w->ii_x, w->ii_y), reported(first));
    EXPECT_TRUE(w->ib_mousedw);
    release(QPoint(3000, 900));
    EXPECT_FALSE(w->ib_mousedw);

    // Scrolled: the scroll events keep the position, and a press adds it.
    dw()->resize(300, 150);
    processEvents();
    dw()->horizontalScrollBar()->setValue(70);
    dw()->verticalScrollBar()->setValue(100);
    ASSERT_EQ(dw()->horizontalScrollBar()->value(), 70);
    ASSERT_EQ(dw()->verticalScrollBar()->value(), 100);
    EXPECT_EQ(w->ii_hscrollpos, dw()->horizontalScrollPos());
    EXPECT_EQ(w->ii_scrollpos, dw()->verticalScrollPos());
    EXPECT_EQ(w->ii_hscrollpos, units::fromPixelsX(70));
    // 20 and 30 pixels into the visible area.
    const QPoint layout(units::fromPixelsX(70 + 20), units::fromPixelsY(100 + 30));
    press(layout);
    EXPECT_EQ(w->ii_x, units::fromPixelsX(20) + w->ii_hscrollpos);
    EXPECT_EQ(w->ii_y, units::fromPixelsY(30) + w->ii_scrollpos);
    EXPECT_EQ(num("r_1.X"), w->ii_x);
    EXPECT_EQ(num("r_1.Y"), w->ii_y);
    release(layout);
}

TEST_F(CanvasDb, NothingHappensOnTheCanvasInPrintPreview)
{
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_1"));
    const QStringList selection = w->is_xzdwo;
    const QPoint pressed(w->ii_x, w->ii_y);
    w->is_addobj = QStringLiteral("text");
    ASSERT_EQ(dw()->modify(QStringLiteral("DataWindow.Print.Preview=yes")), QString());
    ASSERT_EQ(describe("datawindow.Print.Preview"), QStringLiteral("yes"));
    const QString syntax = describe("datawindow.syntax");
    w->sle_2->setText(QStringLiteral("x"));
    w->ii_hscrollpos = 11;
    w->ii_scrollpos = 12;
    // Presses, moves, releases and right clicks: no popup either (the responder has none scripted).
    band(QPoint(100, 100), QPoint(2000, 800));
    clickOn(QStringLiteral("t_2"));
    rightClickOn(QStringLiteral("t_2"));
    dw()->trigger(QStringLiteral("scrollvertical"), {400});
    dw()->trigger(QStringLiteral("scrollhorizontal"), {300, 1});
    EXPECT_FALSE(w->ib_mousedw);
    EXPECT_EQ(QPoint(w->ii_x, w->ii_y), pressed);
    EXPECT_EQ(w->is_xzdwo, selection);
    EXPECT_EQ(w->is_zd, QStringLiteral("t_1"));
    EXPECT_EQ(w->is_addobj, QStringLiteral("text"));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("x"));
    EXPECT_EQ(w->ii_hscrollpos, 11);
    EXPECT_EQ(w->ii_scrollpos, 12);
    EXPECT_EQ(describe("datawindow.syntax"), syntax);
}

// ---- picking with the mouse ---------------------------------------------------------------

TEST_F(CanvasDb, PlainClickPicksOneObjectAndCtrlClickAddsOrDrops)
{
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_2"));
    EXPECT_EQ(w->is_zd, QStringLiteral("t_2"));
    EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("t_2")});
    EXPECT_TRUE(marked(QStringLiteral("t_2")));
    EXPECT_FALSE(w->ib_mousedw) << "a press on an object draws no band";
    EXPECT_EQ(describe("r_1.Visible"), QStringLiteral("0"));

    clickOn(QStringLiteral("fds_xmmc"));
    EXPECT_EQ(w->is_zd, QStringLiteral("fds_xmmc"));
    EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("fds_xmmc")});
    EXPECT_FALSE(marked(QStringLiteral("t_2")));
    EXPECT_EQ(num("t_2.Background.Color"), 16777215);
    EXPECT_TRUE(marked(QStringLiteral("fds_xmmc")));
    // The mark shows on the read-only canvas too, beside the sample value.
    const QPoint inBox(num("fds_xmmc.X") + num("fds_xmmc.Width") - 30, middle(QStringLiteral("fds_xmmc")).y());
    EXPECT_EQ(dw()->viewport()->grab().toImage().pixelColor(pixels(inBox)), QColor(Qt::red));

    clickOn(QStringLiteral("t_3"), true);
    EXPECT_EQ(w->is_xzdwo, (QStringList{QStringLiteral("fds_xmmc"), QStringLiteral("t_3")}));
    EXPECT_TRUE(w->is_zd.isEmpty());
    EXPECT_TRUE(marked(QStringLiteral("t_3")));
    clickOn(QStringLiteral("fds_xmmc"), true);
    EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("t_3")});
    EXPECT_FALSE(marked(QStringLiteral("fds_xmmc")));

    // Below the sample row: no row, the selection goes.
    clickAt(QPoint(1500, 1700));
    EXPECT_TRUE(w->is_xzdwo.isEmpty());
    EXPECT_TRUE(w->is_zd.isEmpty());
    EXPECT_FALSE(marked(QStringLiteral("t_3")));
}

enum class Pending { None, Text, CancelledColumn };

struct ClickCase {
    const char *name;
    const char *object;    // clicked in its middle; null: at `point`
    QPoint point;
    int key;               // held during the click, 0 none
    Pending pending;
    QStringList list;      // afterwards; the marks are the same names
    const char *current;
    const char *modify = nullptr;   // before the click
};

class CanvasClickDb : public CanvasDb, public ::testing::WithParamInterface<ClickCase> {};

// Before each click t_2 and t_3 are selected with Ctrl, so there is no current object.
TEST_P(CanvasClickDb, AClickLeavesListMarksAndCurrentObjectInStep)
{
    const ClickCase &c = GetParam();
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_2"), true);
    clickOn(QStringLiteral("t_3"), true);
    ASSERT_EQ(w->is_xzdwo, (QStringList{"t_2", "t_3"}));
    if (c.modify) {
        ASSERT_EQ(dw()->modify(QString::fromLatin1(c.modify)), QString());
    }
    if (c.pending == Pending::Text) {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_文本")));
    }
    if (c.pending == Pending::CancelledColumn) {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_字段")));
        responder.onWindow(QStringLiteral("w_jktzd_xz"), [](ui::Window *x) { click(x, QStringLiteral("cb_2")); });
    }
    w->sle_bds->setText(QStringLiteral("x"));
    clickHolding(c.object ? middle(QString::fromLatin1(c.object)) : c.point, c.key);
    EXPECT_EQ(w->is_xzdwo, c.list);
    EXPECT_EQ(markedObjects(), c.list);
    EXPECT_EQ(w->is_zd, QString::fromLatin1(c.current));
    EXPECT_TRUE(w->is_addobj.isEmpty()) << "any click on a row ends a pending add";
    EXPECT_FALSE(w->ib_mousedw);
    EXPECT_TRUE(w->sle_bds->text().isEmpty()) << "the panel is emptied first";
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasClickDb, ::testing::Values(
    ClickCase{"plain", "t_4", {}, 0, Pending::None, {"t_4"}, "t_4"},
    ClickCase{"shift_as_plain", "t_4", {}, Qt::Key_Shift, Pending::None, {"t_4"}, "t_4"},
    ClickCase{"ctrl_adds", "t_4", {}, Qt::Key_Control, Pending::None, {"t_2", "t_3", "t_4"}, ""},
    ClickCase{"ctrl_drops", "t_2", {}, Qt::Key_Control, Pending::None, {"t_3"}, ""},
    ClickCase{"ctrl_on_own_red_switches_it_off", "t_5", {}, Qt::Key_Control, Pending::None, {"t_2", "t_3"}, "",
              "t_5.Background.Mode='0' t_5.Background.Color='255'"},
    ClickCase{"empty_canvas", nullptr, {2600, 700}, 0, Pending::None, {}, ""},
    ClickCase{"ctrl_on_empty_canvas", nullptr, {2600, 700}, Qt::Key_Control, Pending::None, {"t_2", "t_3"}, ""},
    ClickCase{"outside_every_row", nullptr, {1500, 1700}, 0, Pending::None, {}, ""},
    ClickCase{"add_on_an_object", "t_4", {}, 0, Pending::Text, {"t_8"}, "t_8"},
    ClickCase{"add_on_empty_canvas", nullptr, {2600, 700}, 0, Pending::Text, {"t_8"}, "t_8"},
    ClickCase{"failed_add_keeps_the_clicks_selection", "t_4", {}, 0, Pending::CancelledColumn, {"t_4"}, "t_4"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasDb, AClickOnEmptyCanvasAddsThePendingKindWhereThePressWas)
{
    ASSERT_TRUE(openDesigner());
    // The chooser cancelled: nothing added, and the add is over.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_字段")));
    responder.onWindow(QStringLiteral("w_jktzd_xz"), [](ui::Window *x) { click(x, QStringLiteral("cb_2")); });
    const QString objects = describe("datawindow.objects");
    clickAt(QPoint(2600, 700));
    EXPECT_EQ(describe("datawindow.objects"), objects);
    EXPECT_TRUE(w->is_addobj.isEmpty());

    clickOn(QStringLiteral("t_2"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_文本")));
    ASSERT_EQ(w->is_addobj, QStringLiteral("text"));
    // On a scrolled canvas, 40 and 60 pixels into the visible area.
    dw()->resize(300, 150);
    processEvents();
    dw()->horizontalScrollBar()->setValue(70);
    dw()->verticalScrollBar()->setValue(100);
    const QPoint at(units::fromPixelsX(70 + 40), units::fromPixelsY(100 + 60));
    clickAt(at);
    EXPECT_EQ(describe("t_8.Type"), QStringLiteral("text"));
    EXPECT_EQ(num("t_8.X"), units::fromPixelsX(40) + w->ii_hscrollpos);
    EXPECT_EQ(num("t_8.Y"), units::fromPixelsY(60) + w->ii_scrollpos);
    EXPECT_TRUE(w->is_addobj.isEmpty());
    EXPECT_EQ(w->is_zd, QStringLiteral("t_8"));
    EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("t_8")});
    EXPECT_EQ(markedObjects(), QStringList{QStringLiteral("t_8")});
    EXPECT_FALSE(w->ib_mousedw);
    EXPECT_EQ(describe("r_1.Visible"), QStringLiteral("0"));
    // The next click on empty canvas adds nothing more.
    clickAt(at + QPoint(0, 400));
    EXPECT_EQ(describe("t_9.Type"), QStringLiteral("!"));
}

TEST_F(CanvasDb, PressOnAnObjectDragsItAndDrawsNoBand)
{
    ASSERT_TRUE(openDesigner());
    ASSERT_EQ(describe("t_2.Moveable"), QStringLiteral("1"));
    const QPoint from = middle(QStringLiteral("t_2"));
    const int x = num("t_2.X");
    press(from);
    moveTo(from + QPoint(200, 0));
    EXPECT_EQ(describe("r_1.Visible"), QStringLiteral("0"));
    release(from + QPoint(200, 0));
    EXPECT_NEAR(num("t_2.X"), x + 200, 5);
    EXPECT_EQ(w->is_zd, QStringLiteral("t_2"));
    EXPECT_TRUE(dw()->hasFocus());
}

enum class Before { CtrlOnT1, PlainOnT2ThenCtrlOnEmpty };

struct BandCase {
    const char *name;
    QPoint from, to;
    bool ctrl;
    QStringList expect;        // the selection afterwards
    const char *modify = nullptr;   // applied once the press has started the band
    Before before = Before::CtrlOnT1;
};

class CanvasBandDb : public CanvasDb, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CanvasBandDb, BandSelectsWhatItReaches)
{
    const BandCase &c = GetParam();
    ASSERT_TRUE(openDesigner());
    if (c.before == Before::CtrlOnT1) {
        clickOn(QStringLiteral("t_1"), true);
    } else {
        // The press on t_2 makes it current; the Ctrl-click on empty canvas keeps it so and its
        // release evaluates no band, yet the gesture ends: the next press is an anchor of its own.
        clickOn(QStringLiteral("t_2"));
        clickAt(QPoint(2600, 900), true);
        EXPECT_FALSE(w->ib_mousedw);
        clickAt(QPoint(2600, 700));
    }
    const Qt::KeyboardModifiers mods = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (c.ctrl)
        hold(Qt::Key_Control);
    press(c.from, mods);
    if (c.modify) {
        ASSERT_EQ(dw()->modify(QString::fromUtf8(c.modify)), QString());
    }
    moveTo((c.from + c.to) / 2, mods);
    moveTo(c.to, mods);
    // While stretched, the band spans the press point and the pointer, shown.
    const QPoint a = reported(c.from), b = reported(c.to);
    EXPECT_EQ(describe("r_1.Visible"), a == b ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(num("r_1.X"), std::min(a.x(), b.x()));
    EXPECT_EQ(num("r_1.Y"), std::min(a.y(), b.y()));
    EXPECT_EQ(num("r_1.Width"), std::abs(a.x() - b.x()));
    EXPECT_EQ(num("r_1.Height"), std::abs(a.y() - b.y()));
    EXPECT_EQ(w->sle_2->text(), QString::number(b.x()));
    EXPECT_EQ(w->sle_3->text(), QString::number(b.y()));
    grab(w, QStringLiteral("jktzd_band_%1.png").arg(QString::fromLatin1(c.name)));
    release(c.to, mods);
    if (c.ctrl)
        let(Qt::Key_Control);
    EXPECT_EQ(w->is_xzdwo, c.expect);
    QStringList marks = c.expect;
    marks.removeDuplicates();
    EXPECT_EQ(markedObjects(), marks) << "the marks are the selection";
    EXPECT_FALSE(w->ib_mousedw);
    EXPECT_EQ(w->ii_x, 0);
    EXPECT_EQ(w->ii_y, 0);
    EXPECT_EQ(describe("r_1.Visible"), QStringLiteral("0"));
}

const QStringList leftColumn{"t_2", "fds_xmmc", "t_4", "fds_fjh", "t_6", "fds_yf"};

// The shipped notice: t_2 (100,200) 219x56, fds_xmmc (330,200) 686x60, t_6 (100,400), fds_yf
// (330,400) 302x60, t_1 (1100,40) 1000x100, the line l_1 from (100,1100) to (3100,1100). A layout x
// is seen through whole pixels of 7/32 unit: 320 stays 320, 200 is reported as 201.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasBandDb, ::testing::Values(
    BandCase{"down_right", {90, 190}, {1030, 470}, false, leftColumn},
    BandCase{"up_left", {1030, 470}, {90, 190}, false, leftColumn},
    BandCase{"ctrl_appends", {90, 190}, {1030, 470}, true, QStringList{"t_1"} + leftColumn},
    BandCase{"ctrl_twice_lists_again", {1050, 20}, {1200, 160}, true, {"t_1", "t_1"}},
    BandCase{"a_corner_is_enough", {90, 190}, {1000, 470}, false, leftColumn},
    BandCase{"corner_on_the_border", {200, 100}, {320, 200}, false, {"t_2"}, "t_2.X='320'"},
    BandCase{"crossing_left_to_right", {1050, 220}, {200, 240}, false, {"fds_xmmc"}},
    BandCase{"crossing_top_to_bottom", {400, 370}, {450, 520}, false, {"fds_yf"}},
    BandCase{"wholly_inside_a_larger_object", {2600, 700}, {2700, 760}, false, {}, "t_1.X='2500' t_1.Y='500' t_1.Height='400'"},
    BandCase{"line_both_ends", {60, 1060}, {3110, 1115}, false, {"l_1"}},
    BandCase{"line_one_end", {60, 1060}, {3000, 1115}, false, {"l_1"}},
    BandCase{"line_across_left_to_right", {500, 1060}, {900, 1115}, false, {"l_1"}},
    BandCase{"line_across_right_to_left", {500, 1060}, {900, 1115}, false, {}, "l_1.X1='3100' l_1.X2='100'"},
    BandCase{"zero_band", {2600, 700}, {2600, 700}, false, {}},
    BandCase{"after_a_stale_anchor", {90, 190}, {1030, 470}, false, leftColumn, nullptr, Before::PlainOnT2ThenCtrlOnEmpty}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasDb, ScrolledBandFollowsThePointerInLayoutUnits)
{
    ASSERT_TRUE(openDesigner());
    dw()->resize(400, 200);
    processEvents();
    dw()->horizontalScrollBar()->setValue(14);   // 64 units
    dw()->verticalScrollBar()->setValue(40);     // 160 units
    ASSERT_EQ(w->ii_hscrollpos, 64);
    ASSERT_EQ(w->ii_scrollpos, 160);
    band(QPoint(90, 190), QPoint(1030, 470));
    EXPECT_EQ(w->is_xzdwo, leftColumn);
    EXPECT_EQ(w->sle_3->text(), QString::number(reported(QPoint(1030, 470)).y() - 160)) << "the visible area's y";
}

// ---- keys -------------------------------------------------------------------------------------

struct KeyCase {
    const char *name;
    std::vector<int> keys;   // held in this order
    int dx, dy, dw, dh;      // on the texts and the column
    int dx1, dx2, dy1, dy2;  // on the line
};

class CanvasKeyDb : public CanvasDb, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CanvasKeyDb, HeldKeysMoveAndSizeTheMarkedObjects)
{
    const KeyCase &c = GetParam();
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_2"));
    clickOn(QStringLiteral("fds_xmmc"), true);
    band(QPoint(60, 1060), QPoint(3110, 1115), true);
    ASSERT_EQ(markedObjects(), (QStringList{"t_2", "fds_xmmc", "l_1"}));
    // The band never moves, whatever its colour.
    dw()->modify(QStringLiteral("r_1.pen.color = 255 r_1.width = 100"));
    auto snapshot = [this] {
        QList<int> v;
        for (const char *p : {"t_2.X", "t_2.Y", "t_2.Width", "t_2.Height", "fds_xmmc.X", "fds_xmmc.Y", "fds_xmmc.Width",
                              "fds_xmmc.Height", "l_1.X1", "l_1.X2", "l_1.Y1", "l_1.Y2", "t_1.X", "t_1.Y", "t_1.Width",
                              "r_1.X", "r_1.Y", "r_1.Width"})
            v << num(QString::fromLatin1(p));
        return v;
    };
    const QList<int> before = snapshot();
    for (int k : c.keys)
        hold(k);
    for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it)
        let(*it);
    const QList<int> after = snapshot();
    const int d[] = {c.dx, c.dy, c.dw, c.dh, c.dx, c.dy, c.dw, c.dh, c.dx1, c.dx2, c.dy1, c.dy2, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i] - before[i], d[i]) << "value " << i;
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasKeyDb, ::testing::Values(
    KeyCase{"left", {Qt::Key_Left}, -5, 0, 0, 0, -5, -5, 0, 0},
    KeyCase{"right", {Qt::Key_Right}, 5, 0, 0, 0, 5, 5, 0, 0},
    KeyCase{"up", {Qt::Key_Up}, 0, -5, 0, 0, 0, 0, -5, -5},
    KeyCase{"down", {Qt::Key_Down}, 0, 5, 0, 0, 0, 0, 5, 5},
    KeyCase{"shift_left_narrower", {Qt::Key_Shift, Qt::Key_Left}, 0, 0, -5, 0, 0, -5, 0, 0},
    KeyCase{"shift_right_wider", {Qt::Key_Shift, Qt::Key_Right}, 0, 0, 5, 0, 0, 5, 0, 0},
    KeyCase{"shift_up_shorter", {Qt::Key_Shift, Qt::Key_Up}, 0, 0, 0, -5, 0, 0, 0, -5},
    KeyCase{"shift_down_taller", {Qt::Key_Shift, Qt::Key_Down}, 0, 0, 0, 5, 0, 0, 0, 5},
    KeyCase{"ctrl_down_as_down", {Qt::Key_Control, Qt::Key_Down}, 0, 5, 0, 0, 0, 0, 5, 5},
    // Two key-downs, Left's and Down's: both find Left held first.
    KeyCase{"left_held_wins_over_down", {Qt::Key_Left, Qt::Key_Down}, -10, 0, 0, 0, -10, -10, 0, 0},
    KeyCase{"shift_alone", {Qt::Key_Shift}, 0, 0, 0, 0, 0, 0, 0, 0},
    KeyCase{"a_letter", {Qt::Key_A}, 0, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasDb, NoMarkNoMoveAndDeleteWinsOverTheArrows)
{
    ASSERT_TRUE(openDesigner());
    const QString syntax = describe("datawindow.syntax");
    hold(Qt::Key_Right);
    let(Qt::Key_Right);
    EXPECT_EQ(describe("datawindow.syntax"), syntax) << "nothing marked, nothing moves";

    ui::MenuItem *del = w->im_menu->find(QStringLiteral("m_del"));
    ASSERT_TRUE(del);
    int deletes = 0;
    del->on(QStringLiteral("clicked"), [&deletes] { ++deletes; });
    clickOn(QStringLiteral("t_2"));
    const int x = num("t_2.X");
    hold(Qt::Key_Left);
    EXPECT_EQ(num("t_2.X"), x - 5);
    const QString moved = describe("datawindow.syntax");
    hold(Qt::Key_Delete);
    let(Qt::Key_Delete);
    let(Qt::Key_Left);
    EXPECT_EQ(deletes, 1) << "the canvas's Delete is not handled by the window again";
    EXPECT_EQ(describe("t_2.Type"), QStringLiteral("!"));
    EXPECT_NE(describe("datawindow.syntax"), moved);
}

// ---- the right button -----------------------------------------------------------------------

TEST_F(CanvasDb, RightClickOnEmptyCanvasUnmarksEverythingAndShowsNoMenu)
{
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_2"));
    clickOn(QStringLiteral("t_3"), true);
    mouse(QEvent::MouseButtonPress, QPoint(2600, 700), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(2600, 700), Qt::RightButton, Qt::NoButton);
    processEvents();
    EXPECT_TRUE(markedObjects().isEmpty());
    EXPECT_TRUE(w->is_xzdwo.isEmpty());
    EXPECT_TRUE(w->is_zd.isEmpty());
}

TEST_F(CanvasDb, PopupStatesFollowTheSelectionAndTheObject)
{
    ASSERT_TRUE(openDesigner());
    PopupSpy spy;
    auto enabled = [&spy](const char *item) { return spy.seen.back().value(QString::fromUtf8(item)).enabled; };
    auto text = [&spy](const char *item) { return spy.seen.back().value(QString::fromUtf8(item)).text; };
    const char *multi[] = {"m_d1", "m_d2", "m_d3", "m_d4", "m_d5", "m_d6"};

    // One text selected: copy offered, the edge commands not, the last item as created.
    clickOn(QStringLiteral("t_2"));
    responder.answerPopup(QStringLiteral("m_bxs"));
    const QString syntax = describe("datawindow.syntax");
    rightClickOn(QStringLiteral("t_2"));
    ASSERT_EQ(spy.seen.size(), 1);
    EXPECT_TRUE(enabled("m_copy"));
    for (const char *i : multi)
        EXPECT_FALSE(enabled(i)) << i;
    EXPECT_FALSE(spy.seen.back().value(QStringLiteral("m_d7")).visible);
    EXPECT_TRUE(enabled("m_bxs"));
    EXPECT_EQ(text("m_bxs"), QStringLiteral("打印不显示"));
    EXPECT_EQ(describe("datawindow.syntax"), syntax) << "打印不显示 names no command";

    // Dismissed: nothing runs.
    responder.answerPopup(QString());
    rightClickOn(QStringLiteral("t_2"));
    EXPECT_EQ(describe("datawindow.syntax"), syntax);

    // Several selected: no copy, no print mark, every edge command.
    clickOn(QStringLiteral("fds_xmmc"), true);
    responder.answerPopup(QString());
    rightClickOn(QStringLiteral("fds_xmmc"));
    EXPECT_FALSE(enabled("m_copy"));
    EXPECT_FALSE(enabled("m_bxs"));
    for (const char *i : multi)
        EXPECT_TRUE(enabled(i)) << i;
    EXPECT_FALSE(spy.seen.back().value(QStringLiteral("m_d7")).visible);

    // One column: no copy; the print mark offered by its tag.
    clickOn(QStringLiteral("fds_xmmc"));
    responder.answerPopup(QStringLiteral("m_bxs"));
    rightClickOn(QStringLiteral("fds_xmmc"));
    EXPECT_FALSE(enabled("m_copy"));
    for (const char *i : multi)
        EXPECT_FALSE(enabled(i)) << i;
    EXPECT_TRUE(enabled("m_bxs"));
    EXPECT_EQ(text("m_bxs"), QStringLiteral("打印时不显示"));
    EXPECT_EQ(w->wf_getcs(dw(), QStringLiteral("fds_xmmc"), QStringLiteral("&v")), QStringLiteral("1"));
    responder.answerPopup(QStringLiteral("m_bxs"));
    rightClickOn(QStringLiteral("fds_xmmc"));
    EXPECT_EQ(text("m_bxs"), QStringLiteral("打印时显示"));
    EXPECT_EQ(w->wf_getcs(dw(), QStringLiteral("fds_xmmc"), QStringLiteral("&v")), QStringLiteral("0"));
    EXPECT_EQ(w->wf_getcs(dw(), QStringLiteral("fds_xmmc"), QStringLiteral("&n")), QStringLiteral("项目名称"));

    // A computed field without the mark: copy offered, the mark offered.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_表达式")));
    clickAt(QPoint(2400, 600));
    ASSERT_EQ(w->is_zd, QStringLiteral("compute_1"));
    responder.answerPopup(QStringLiteral("m_bxs"));
    rightClickOn(QStringLiteral("compute_1"));
    EXPECT_TRUE(enabled("m_copy"));
    EXPECT_TRUE(enabled("m_bxs"));
    EXPECT_EQ(text("m_bxs"), QStringLiteral("打印时不显示"));
    EXPECT_EQ(w->wf_getcs(dw(), QStringLiteral("compute_1"), QStringLiteral("&v")), QStringLiteral("1"));
}

struct CommandCase {
    const char *name;
    const char *pointer;   // the object right-clicked; t_3, t_2 and fds_khmc are selected
    const char *item;
    std::vector<std::pair<const char *, const char *>> expect;   // Describe answers afterwards
};

class CanvasCommandDb : public CanvasDb, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CanvasCommandDb, PopupCommandActsOnTheObjectOrTheSelection)
{
    const CommandCase &c = GetParam();
    ASSERT_TRUE(openDesigner());
    clickOn(QStringLiteral("t_3"));
    clickOn(QStringLiteral("t_2"), true);
    clickOn(QStringLiteral("fds_khmc"), true);
    ASSERT_EQ(w->is_xzdwo, (QStringList{"t_3", "t_2", "fds_khmc"}));
    responder.answerPopup(QString::fromUtf8(c.item));
    rightClickOn(QString::fromLatin1(c.pointer));
    const QStringList objects = describe("datawindow.objects").split(u'\t');
    for (const auto &[what, value] : c.expect) {
        const QString key = QString::fromLatin1(what);
        const QString answer = key == u"@first" ? objects.first() : key == u"@last" ? objects.last() : describe(key);
        EXPECT_EQ(answer, QString::fromUtf8(value)) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasCommandDb, ::testing::Values(
    CommandCase{"left_edges", "t_3", "m_d1", {{"t_2.X", "1100"}, {"fds_khmc.X", "1100"}, {"t_3.X", "1100"}, {"t_4.X", "100"}}},
    CommandCase{"right_edges", "t_3", "m_d2", {{"t_2.X", "1100"}, {"fds_khmc.X", "633"}, {"fds_khmc.Width", "686"}}},
    CommandCase{"top_edges", "fds_khmc", "m_d3", {{"t_2.Y", "300"}, {"t_3.Y", "300"}, {"fds_khmc.Y", "300"}}},
    CommandCase{"bottom_edges", "t_3", "m_d4", {{"t_2.Y", "200"}, {"fds_khmc.Y", "196"}, {"fds_khmc.Height", "60"}}},
    CommandCase{"equal_widths", "t_3", "m_d5", {{"fds_khmc.Width", "219"}, {"fds_khmc.X", "1330"}, {"fds_khmc.Height", "60"}}},
    CommandCase{"equal_heights", "t_3", "m_d6", {{"fds_khmc.Height", "56"}, {"fds_khmc.Width", "686"}, {"t_2.Height", "56"}}},
    // Alignment and front/back act on every name of the list, whichever of them was right-clicked.
    CommandCase{"text_left", "t_3", "m_左对齐", {{"t_3.Alignment", "0"}, {"t_2.Alignment", "0"}, {"fds_khmc.Alignment", "0"}}},
    CommandCase{"text_right", "t_2", "m_居右", {{"t_3.Alignment", "1"}, {"fds_khmc.Alignment", "1"}}},
    CommandCase{"text_centre", "t_3", "m_居中", {{"t_2.Alignment", "2"}, {"fds_khmc.Alignment", "2"}}},
    CommandCase{"to_the_front", "t_2", "m_最前面", {{"@last", "fds_khmc"}, {"t_3.Background.Mode", "0"}}},
    CommandCase{"to_the_back", "t_2", "m_最后面", {{"@first", "fds_khmc"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasDb, CopyLiesOverTheOriginalTakesItsMarkAndAFreeName)
{
    ASSERT_TRUE(openDesigner());
    // A text before t_3 whose words read like t_3's definition.
    ASSERT_EQ(dw()->modify(QStringLiteral("t_1.Text = 'x name=t_3 (y)'")), QString());
    const int listed = w->is_dwo.size();
    auto copyOfT3 = [this](const QString &copy) {
        SCOPED_TRACE(copy.toStdString());
        clickOn(QStringLiteral("t_3"));
        responder.answerPopup(QStringLiteral("m_copy"));
        rightClickOn(QStringLiteral("t_3"));
        EXPECT_EQ(describe(copy + ".Type"), QStringLiteral("text"));
        for (const char *p : {".Text", ".X", ".Y", ".Width", ".Height", ".Font.Face", ".Alignment"})
            EXPECT_EQ(describe(copy + p), describe(QStringLiteral("t_3") + p)) << p;
        EXPECT_EQ(w->is_dwo.last(), copy);
        EXPECT_TRUE(marked(copy));
        EXPECT_FALSE(marked(QStringLiteral("t_3"))) << "the mark moves onto the copy";
        EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("t_3")}) << "the selection list stays";
        EXPECT_EQ(w->is_zd, QStringLiteral("t_3"));
    };
    copyOfT3(QStringLiteral("t_3_1"));
    ASSERT_EQ(dw()->modify(QStringLiteral("t_3_1.Y='600'")), QString());   // out from over t_3
    copyOfT3(QStringLiteral("t_3_2"));
    EXPECT_EQ(w->is_dwo.size(), listed + 2) << "each copy listed once";
    // The list still names t_3: the next front command moves it, not the marked copy.
    responder.answerPopup(QStringLiteral("m_最前面"));
    rightClickOn(QStringLiteral("t_3_2"));
    EXPECT_EQ(describe("datawindow.objects").split(u'\t').last(), QStringLiteral("t_3"));
}

} // namespace
