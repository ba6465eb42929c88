// The canvas's events: press, click, pointer moves, release, scrolling, keys, the right button.
// One press raises mousedown, clicked, any number of mousemove and mouseup, in that order: the press
// records its point in layout coordinates and arms the selection band r_1; a click on an object
// disarms the band (the control drags the object itself), a press on empty canvas lets the moves
// stretch the band and the release select what it reaches. The marks (pure red background or pen)
// are the selection the popup commands read.
#include "finlib/designer/w_jktzd.h"

#include "finlib/designer/m_jktzd.h"
#include "finlib/designer/m_jktzd_sx.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DwLayout.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Units.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

const QString band = QStringLiteral("r_1");

// A Describe answer as a whole number; "!", "?" and other text read as 0.
int number(const QString &answer)
{
    bool ok = false;
    const int v = answer.trimmed().toInt(&ok);
    if (ok)
        return v;
    const double d = answer.trimmed().toDouble(&ok);
    return ok ? int(d) : 0;
}

bool previewing(const w_jktzd &w)
{
    return w.dw_1->describe(QStringLiteral("datawindow.Print.Preview")) == u"yes";
}

QString typeOf(const w_jktzd &w, const QString &name)
{
    return w.dw_1->describe(name + QStringLiteral(".Type"));
}

void placeBand(w_jktzd &w, int x, int y, int width, int height)
{
    w.dw_1->setObjectProperty(band, QStringLiteral("x"), QString::number(x));
    w.dw_1->setObjectProperty(band, QStringLiteral("y"), QString::number(y));
    w.dw_1->setObjectProperty(band, QStringLiteral("width"), QString::number(width));
    w.dw_1->setObjectProperty(band, QStringLiteral("height"), QString::number(height));
}

// The selection is its list and its marks: emptying it takes the marks off as well.
void clearSelection(w_jktzd &w)
{
    for (const QString &name : std::as_const(w.is_xzdwo))
        w.ue_color(name, false);
    w.is_xzdwo.clear();
}

// Selected as the highlight shows it: the background, else the pen, is pure red.
bool highlighted(const w_jktzd &w, const QString &name)
{
    return number(w.dw_1->describe(name + QStringLiteral(".background.color"))) == 255
        || number(w.dw_1->describe(name + QStringLiteral(".Pen.color"))) == 255;
}

// An object's box in layout units; a line by its two ends.
struct Box {
    QString name;
    bool line = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // a line's ends
    int x = 0, y = 0, w = 0, h = 0;       // any other object
};

Box boxOf(const w_jktzd &w, const QString &name)
{
    Box b;
    b.name = name;
    auto get = [&](const char *p) { return number(w.dw_1->describe(name + u'.' + QString::fromLatin1(p))); };
    b.line = typeOf(w, name) == u"line";
    if (b.line) {
        b.x1 = get("X1");
        b.y1 = get("Y1");
        b.x2 = get("X2");
        b.y2 = get("Y2");
    } else {
        b.x = get("X");
        b.y = get("Y");
        b.w = get("Width");
        b.h = get("Height");
    }
    return b;
}

void assign(w_jktzd &w, const QString &name, const char *property, int value)
{
    w.dw_1->modify(name + u'.' + QString::fromLatin1(property) + QStringLiteral(" = '") + QString::number(value) + u'\'');
}

// ---- press, click, moves, release -------------------------------------------------------------

void mouseDown(w_jktzd &w, const QVariantList &a)
{
    if (previewing(w))
        return;
    if (!w.ib_mousedw) {
        w.ii_x = a.value(1).toInt() + w.ii_hscrollpos;
        w.ii_y = a.value(2).toInt() + w.ii_scrollpos;
        placeBand(w, w.ii_x, w.ii_y, 0, 0);
    }
    w.ib_mousedw = true;
}

void clicked(w_jktzd &w, const QVariantList &a)
{
    if (previewing(w))
        return;
    const int row = a.value(2).toInt();
    QString dwo = a.value(3).toString();
    if (dwo.isEmpty())
        dwo = QStringLiteral("datawindow");
    w.ue_qc();
    if (row == 0) {
        // Outside every row: the list goes, and its marks with it.
        clearSelection(w);
        w.is_zd.clear();
        return;
    }
    if (!ui::keyDown(Qt::Key_Control)) {
        w.dw_1->setRedraw(false);
        for (const QString &name : std::as_const(w.is_xzdwo))
            w.ue_color(name, false);
        w.dw_1->setRedraw(true);
        if (dwo != u"datawindow") {
            w.is_zd = dwo;
            w.ue_color(dwo, true);
            w.ue_r1();
            w.wf_zdjx(w.dw_1, dwo);
            w.is_xzdwo = {dwo};
        } else {
            // Empty canvas: the same press goes on as a band.
            w.is_zd.clear();
            w.is_xzdwo.clear();
        }
    } else if (dwo != u"datawindow") {
        if (!highlighted(w, dwo)) {
            w.ue_color(dwo, true);
            w.is_xzdwo.append(dwo);
        } else {
            w.ue_color(dwo, false);
            w.wf_delxz(dwo, w.is_xzdwo);
        }
        w.ue_r1();
        w.is_zd.clear();
    }
    if (w.is_addobj.isEmpty())
        return;
    const QString added = w.wf_add(w.is_addobj, w.ii_x, w.ii_y);
    w.is_addobj.clear();
    if (!added.isEmpty()) {
        for (const QString &name : std::as_const(w.is_xzdwo))
            w.ue_color(name, false);
        w.ue_color(added, true);
        w.is_zd = added;
        w.wf_zdjx(w.dw_1, added);
    }
    w.dw_1->setObjectProperty(QStringLiteral("datawindow"), QStringLiteral("readonly"), QStringLiteral("yes"));
    w.ue_r1();
    // A failed add keeps the selection its click made, marks and list alike.
    if (!added.isEmpty())
        w.is_xzdwo = {added};
}

void mouseMove(w_jktzd &w, const QVariantList &a)
{
    if (previewing(w))
        return;
    const int xpos = a.value(1).toInt();
    const int ypos = a.value(2).toInt();
    w.sle_2->setText(QString::number(xpos));
    w.sle_3->setText(QString::number(ypos));
    if (!w.ib_mousedw || !w.is_zd.isEmpty())
        return;
    const int x = xpos + w.ii_hscrollpos;
    const int y = ypos + w.ii_scrollpos;
    if (x == w.ii_x && y == w.ii_y) {
        w.dw_1->setObjectProperty(band, QStringLiteral("visible"), QStringLiteral("0"));
        return;
    }
    placeBand(w, std::min(x, w.ii_x), std::min(y, w.ii_y), std::abs(x - w.ii_x), std::abs(y - w.ii_y));
    w.dw_1->setObjectProperty(band, QStringLiteral("visible"), QStringLiteral("1"));
}

// Whether the band (left, top)-(right, bottom) reaches an object: a line by its ends or by
// running across the band, a box by a corner inside or by an edge crossing.
bool reaches(const Box &b, int left, int top, int right, int bottom)
{
    auto in = [&](int px, int py) { return left <= px && px <= right && top <= py && py <= bottom; };
    if (b.line)
        return in(b.x1, b.y1) || in(b.x2, b.y2)
            || (b.x1 <= left && b.x2 >= right && b.y1 >= top && b.y2 <= bottom)
            || (b.x1 >= left && b.x2 <= right && b.y1 <= top && b.y2 >= bottom);
    return in(b.x, b.y) || in(b.x + b.w, b.y) || in(b.x, b.y + b.h) || in(b.x + b.w, b.y + b.h)
        || (b.x <= left && left <= b.x + b.w && top <= b.y && b.y <= bottom)
        || (b.y <= top && top <= b.y + b.h && left <= b.x && b.x <= right);
}

void mouseUp(w_jktzd &w)
{
    if (previewing(w))
        return;
    if (!w.ib_mousedw)
        return;
    if (!w.is_zd.isEmpty()) {
        // No band for a press on an object, but the gesture ends: the next press takes its own anchor.
        w.ib_mousedw = false;
        return;
    }
    w.ib_mousedw = false;
    w.ii_x = 0;
    w.ii_y = 0;
    w.dw_1->setObjectProperty(band, QStringLiteral("visible"), QStringLiteral("0"));
    w.dw_1->setRedraw(false);
    const Box area = boxOf(w, band);
    const int right = area.x + area.w, bottom = area.y + area.h;
    QStringList found;
    for (const QString &name : std::as_const(w.is_dwo)) {
        if (found.contains(name) || !reaches(boxOf(w, name), area.x, area.y, right, bottom))
            continue;
        w.ue_color(name, true);
        found.append(name);
    }
    if (ui::keyDown(Qt::Key_Control))
        w.is_xzdwo += found;
    else
        w.is_xzdwo = found;
    w.dw_1->setRedraw(true);
}

// ---- keys -------------------------------------------------------------------------------------

struct KeyRow {
    bool shift;
    int key;
    std::array<const char *, 2> lineDescribe, lineAssign;   // a line's properties, in order
    const char *otherDescribe, *otherAssign;
    int change;
};

// The first row whose keys are all held wins; Ctrl and Alt are not looked at.
const KeyRow keyRows[] = {
    {true, Qt::Key_Left, {".x2", nullptr}, {".x2 = ", nullptr}, ".Width", ".Width = ", -5},
    {false, Qt::Key_Left, {".X1", ".X2"}, {".X1 = ", ".X2 = "}, ".X", ".X = ", -5},
    {true, Qt::Key_Right, {".x2", nullptr}, {".x2 = ", nullptr}, ".Width", ".Width = ", 5},
    {false, Qt::Key_Right, {".X1", ".X2"}, {".X1 = ", ".X2 = "}, ".X", ".X = ", 5},
    {true, Qt::Key_Up, {".y2", nullptr}, {".y2 = ", nullptr}, ".height", ".height = ", -5},
    {false, Qt::Key_Up, {".y1", ".y2"}, {".y1 = ", ".y2 = "}, ".Y", ".Y = ", -5},
    {true, Qt::Key_Down, {".y2", nullptr}, {".y2 = ", nullptr}, ".height", ".height = ", 5},
    {false, Qt::Key_Down, {".y1", ".y2"}, {".y1 = ", ".y2 = "}, ".Y", ".Y = ", 5},
};

// Answers 1 when the key was acted on, so the window does not act on it again.
int keyPressed(w_jktzd &w)
{
    if (ui::keyDown(Qt::Key_Delete)) {
        if (ui::MenuItem *del = w.im_menu ? w.im_menu->find(QStringLiteral("m_del")) : nullptr)
            del->click();
        return 1;
    }
    const bool shift = ui::keyDown(Qt::Key_Shift);
    const auto row = std::find_if(std::begin(keyRows), std::end(keyRows),
                                  [shift](const KeyRow &r) { return (!r.shift || shift) && ui::keyDown(r.key); });
    if (row == std::end(keyRows))
        return 0;
    auto change = [&w, row](const QString &name, const char *describe, const char *assign) {
        const int v = number(w.dw_1->describe(name + QString::fromLatin1(describe))) + row->change;
        w.dw_1->modify(name + QString::fromLatin1(assign) + QString::number(v));
    };
    for (const QString &name : std::as_const(w.is_dwo)) {
        const QString type = typeOf(w, name);
        const bool pen = type == u"rectangle" || type == u"line";
        if (number(w.dw_1->describe(name + (pen ? QStringLiteral(".pen.color") : QStringLiteral(".background.color")))) != 255)
            continue;
        if (type == u"line") {
            for (size_t i = 0; i < row->lineDescribe.size(); ++i)
                if (row->lineDescribe[i])
                    change(name, row->lineDescribe[i], row->lineAssign[i]);
        } else {
            change(name, row->otherDescribe, row->otherAssign);
        }
    }
    return 1;
}

// ---- the right button -------------------------------------------------------------------------

// The create statement of a copy of one object under another name: the object's own definition
// as the engine holds it, never a search through the layout's text.
QString copyStatement(const w_jktzd &w, const QString &name, const QString &copy)
{
    const auto layout = dw::parseSyntax(w.dw_1->describe(QStringLiteral("datawindow.syntax")));
    const dw::DwObject *source = layout ? layout->findObject(name) : nullptr;
    if (!source)
        return QString();
    dw::DwLayout alone;
    alone.objects.push_back(*source);
    alone.objects.back().props.set(QStringLiteral("name"), copy);
    const QString kind = source->kind + u'(';
    for (const QString &line : dw::printSyntax(alone).split(u'\n'))
        if (line.startsWith(kind))
            return QStringLiteral("create ") + line;
    return QString();
}

// A copy lying exactly over the object, named "<name>_1" or the next free "_n"; the highlight
// moves onto it.
void copyObject(w_jktzd &w, const QString &name)
{
    const QString copy = w.wf_getnum(name + u'_');
    const QString statement = copy.isEmpty() ? QString() : copyStatement(w, name, copy);
    if (statement.isEmpty() || !w.dw_1->modify(statement).isEmpty())
        return;
    w.ue_color(name, false);
    w.ue_color(copy, true);
    w.is_dwo.append(copy);
}

// The selected objects, found by their highlight, lined up on one edge of the reference.
void alignEdges(w_jktzd &w, const QString &code, const QString &ref)
{
    const Box r = boxOf(w, ref);
    const bool horizontal = code == u"zdq" || code == u"ydq";
    int e = 0;
    if (code == u"zdq")
        e = r.line ? r.x1 : r.x;
    else if (code == u"ydq")
        e = r.line ? r.x2 : r.x + r.w;
    else if (code == u"sdq")
        e = r.line ? r.y1 : r.y;
    else
        e = r.line ? r.y2 : r.y + r.h;
    const bool start = code == u"zdq" || code == u"sdq";
    for (const QString &name : std::as_const(w.is_dwo)) {
        if (name == ref)
            continue;
        if (number(w.dw_1->describe(name + QStringLiteral(".BackGround.Color"))) == 255) {
            const Box b = boxOf(w, name);
            const int extent = horizontal ? b.w : b.h;
            const int to = start ? e : std::max(0, e - extent);
            assign(w, name, horizontal ? "X" : "Y", to);
        } else if (number(w.dw_1->describe(name + QStringLiteral(".pen.Color"))) == 255) {
            // A line moves as a whole; a rectangle has no ends and the engine refuses them.
            const int p1 = number(w.dw_1->describe(name + (horizontal ? QStringLiteral(".X1") : QStringLiteral(".Y1"))));
            const int p2 = number(w.dw_1->describe(name + (horizontal ? QStringLiteral(".X2") : QStringLiteral(".Y2"))));
            const int d = p2 - p1;
            assign(w, name, horizontal ? "X1" : "Y1", start ? e : e - d);
            assign(w, name, horizontal ? "X2" : "Y2", start ? e + d : e);
        }
    }
}

// The selected objects given the reference's width ("dc") or height ("dg"); a line its signed extent.
void equalSize(w_jktzd &w, const QString &code, const QString &ref)
{
    const bool wide = code == u"dc";
    const QString p1 = wide ? QStringLiteral(".X1") : QStringLiteral(".Y1");
    const QString p2 = wide ? QStringLiteral(".X2") : QStringLiteral(".Y2");
    int extent = 0;
    if (typeOf(w, ref) == u"line") {
        const int a = number(w.dw_1->describe(ref + p1));
        const int b = number(w.dw_1->describe(ref + p2));
        if (a == b) {
            ui::beep();
            return;
        }
        extent = b - a;
    } else {
        extent = number(w.dw_1->describe(ref + (wide ? QStringLiteral(".Width") : QStringLiteral(".Height"))));
    }
    for (const QString &name : std::as_const(w.is_dwo)) {
        if (name == ref)
            continue;
        if (number(w.dw_1->describe(name + QStringLiteral(".BackGround.Color"))) == 255) {
            assign(w, name, wide ? "Width" : "height", extent);
        } else if (number(w.dw_1->describe(name + QStringLiteral(".pen.Color"))) == 255) {
            const QString a = w.dw_1->describe(name + p1);
            const QString b = w.dw_1->describe(name + p2);
            if (a != b)
                assign(w, name, wide ? "X2" : "Y2", number(a) + extent);
        }
    }
}

void perform(w_jktzd &w, const QString &code, const QString &name)
{
    if (code == u"copy") {
        copyObject(w, name);
    } else if (code == u"zqm" || code == u"zhm") {
        for (const QString &each : std::as_const(w.is_xzdwo)) {
            w.dw_1->setPosition(each, QStringLiteral("detail"), code == u"zqm");
            w.dw_1->modify(each + QStringLiteral(".Background.Mode = '0'"));
        }
    } else if (code == u"left" || code == u"center" || code == u"right") {
        const QString value = code == u"left" ? QStringLiteral("'0'") : code == u"center" ? QStringLiteral("'2'") : QStringLiteral("'1'");
        for (const QString &each : std::as_const(w.is_xzdwo))
            w.dw_1->modify(each + QStringLiteral(".AlignMent = ") + value);
    } else if (code == u"zdq" || code == u"ydq" || code == u"sdq" || code == u"xdq") {
        alignEdges(w, code, name);
    } else if (code == u"dc" || code == u"dg") {
        equalSize(w, code, name);
    } else if (code == u"打印时不显示") {
        w.wf_setname(name, QStringLiteral("1"), QStringLiteral("&v"));
    } else if (code == u"打印时显示") {
        w.wf_setname(name, QStringLiteral("0"), QStringLiteral("&v"));
    }
}

void rightButton(w_jktzd &w, const QVariantList &a)
{
    if (a.value(2).toInt() == 0)
        return;
    if (previewing(w))
        return;
    const QString dwo = a.value(3).toString();
    if (dwo.isEmpty() || dwo == u"datawindow") {
        w.ue_qc();
        if (ui::keyDown(Qt::Key_Control))
            return;
        w.dw_1->setRedraw(false);
        for (const QString &name : std::as_const(w.is_dwo))
            w.ue_color(name, false);
        w.ue_color(band, false);
        w.dw_1->setRedraw(true);
        // No mark is left, so no selection and no current object either.
        w.is_xzdwo.clear();
        w.is_zd.clear();
        return;
    }
    if (dwo == band || !highlighted(w, dwo))
        return;
    m_jktzd_sx menu;
    if (w.is_xzdwo.size() <= 1) {
        const QList<ui::MenuItem *> &items = menu.m_a->items();
        for (int i = 8; i < 16 && i < items.size(); ++i)
            items[i]->setEnabled(false);
        const QString type = typeOf(w, dwo);
        if (type == u"column")
            menu.m_copy->setEnabled(false);
        if (type == u"column" || type == u"compute") {
            menu.m_bxs->setEnabled(true);
            menu.m_bxs->setText(w.wf_getcs(w.dw_1, dwo, QStringLiteral("&v")) == u"1" ? QStringLiteral("打印时显示")
                                                                                    : QStringLiteral("打印时不显示"));
        }
    } else {
        menu.m_copy->setEnabled(false);
        menu.m_bxs->setEnabled(false);
    }
    message().StringParm.clear();
    const QPoint at = w.dw_1->viewport()->mapToGlobal(ui::units::toPixels(QPoint(a.value(0).toInt(), a.value(1).toInt())));
    menu.popup(at, menu.m_a);
    const QString code = message().StringParm;
    if (!code.isEmpty())
        perform(w, code, dwo);
}

} // namespace

void w_jktzd::wireCanvas()
{
    auto both = [this](const char *message, const char *userEvent, auto handler) {
        dw_1->on(QString::fromLatin1(message), handler);
        if (userEvent)
            dw_1->on(QString::fromLatin1(userEvent), handler);
    };
    both("mousedown", "ue_mousedown", [this](const QVariantList &a) { mouseDown(*this, a); });
    both("clicked", nullptr, [this](const QVariantList &a) { clicked(*this, a); });
    both("mousemove", "ue_mousemove", [this](const QVariantList &a) { mouseMove(*this, a); });
    both("mouseup", "ue_mouseup", [this] { mouseUp(*this); });
    both("key", "ue_keydown", [this] { return keyPressed(*this); });
    both("enter", "ue_enter", [] {});
    both("rbuttondown", nullptr, [this](const QVariantList &a) { rightButton(*this, a); });
    dw_1->on(QStringLiteral("doubleclicked"), [] {});
    dw_1->on(QStringLiteral("itemchanged"), [this] {
        dw_1->acceptText();
        return 0;
    });
    dw_1->on(QStringLiteral("scrollhorizontal"), [this](const QVariantList &a) {
        if (!previewing(*this))
            ii_hscrollpos = a.value(0).toInt();
    });
    dw_1->on(QStringLiteral("scrollvertical"), [this](const QVariantList &a) {
        if (!previewing(*this))
            ii_scrollpos = a.value(0).toInt();
    });
    dw_1->on(QStringLiteral("ue_color"), [this](const QVariantList &a) { return ue_color(a.value(0).toString(), a.value(1).toBool()); });
    dw_1->on(QStringLiteral("ue_r1"), [this] { ue_r1(); });
}

bool w_jktzd::ue_color(const QString &as_col, bool ab_zt)
{
    if (as_col == band)
        return true;
    const QString type = typeOf(*this, as_col);
    if (type == u"rectangle" || type == u"line") {
        dw_1->modify(as_col + QStringLiteral(".pen.Color = ") + (ab_zt ? QStringLiteral("255") : QStringLiteral("0")));
        return true;
    }
    dw_1->modify(as_col + QStringLiteral(".Background.Mode = '0'"));
    dw_1->modify(as_col + QStringLiteral(".BackGround.Color = ") + (ab_zt ? QStringLiteral("255") : QStringLiteral("16777215")));
    return true;
}

void w_jktzd::ue_r1()
{
    placeBand(*this, ii_x, ii_y, 0, 0);
    dw_1->setObjectProperty(band, QStringLiteral("visible"), QStringLiteral("0"));
    ib_mousedw = false;
}

} // namespace vq
