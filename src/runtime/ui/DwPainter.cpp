#include "DwPainter.h"

#include "Application.h"
#include "StockPictures.h"
#include "Units.h"
#include "runtime/dw/Format.h"
#include "runtime/dw/NoCase.h"
#include "runtime/dw/PerLayout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <QLineF>
#include <QPainterPath>
#include <QPolygon>
#include <QVarLengthArray>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vq::ui {

using dw::DwLayout;
using dw::DwObject;
using dw::Expression;

// ---- free helpers ----------------------------------------------------------------------------

namespace {

// Texts laid out in the Song faces stand their words apart by spaces half a character wide. When a
// stand-in face draws them, whose spaces are narrower, an en space keeps the designed places.
bool spacesHalfWide(const QFont &font)
{
    static const QStringList faces = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("SimSun"),
                                      QStringLiteral("NSimSun")};
    static QHash<QString, bool> known;
    const QString face = font.family();
    if (!faces.contains(face, Qt::CaseInsensitive))
        return false;
    auto it = known.find(face);
    if (it == known.end())
        it = known.insert(face, QFontInfo(font).family().compare(face, Qt::CaseInsensitive) != 0);
    return *it;
}

} // namespace

DwStyle dwStyle(const DwLayout &layout)
{
    switch (layout.datawindow.number(u"processing", 0)) {
    case 1: return DwStyle::Grid;
    case 2: return DwStyle::Tabular;
    case 3: return DwStyle::Crosstab;
    default: return DwStyle::Freeform;
    }
}

QColor dwColor(qint64 n)
{
    constexpr qint64 Transparent = 0x20000000;
    constexpr qint64 WindowBackground = 0x40000000;
    constexpr qint64 WindowText = 0x02000000;
    constexpr qint64 ButtonFace = 0x04000000;
    constexpr qint64 AppWorkspace = 0x10000000;
    if (n < 0 || (n & Transparent))
        return {};
    if (n & WindowBackground)
        return QColor(Qt::white);
    if (n & ButtonFace)
        return QColor(0xf0, 0xf0, 0xf0);
    if (n & AppWorkspace)
        return QColor(0xab, 0xab, 0xab);
    if (n & WindowText)
        return QColor(Qt::black);
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

QColor dwColor(const QString &number, const QColor &fallback)
{
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    return ok ? dwColor(n) : fallback;
}

QFont dwFont(const QString &face, int height, int weight, bool italic, bool underline, bool strike)
{
    Application::installFonts();
    QFont f(face.isEmpty() ? QStringLiteral("宋体") : face);
    if (height < 0)
        f.setPixelSize(std::max(1, int(std::lround(-height * 96.0 / 72.0))));
    else if (height > 0)
        f.setPixelSize(std::max(1, units::toPixelsY(height)));
    else
        f.setPixelSize(12);
    if (weight > 0)
        f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    // Without shaping where the text needs none: the CJK faces' contextual forms of digits after a
    // letter have no character of their own, so a PDF's text lost them ("R01" read back as "R").
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return f;
}

// ---- compiled objects ------------------------------------------------------------------------

namespace {

enum class Kind { Column, Compute, Text, Line, Rectangle, RoundRectangle, Ellipse, Bitmap, Button, Other };

Kind kindOf(const QString &k)
{
    if (k == u"column") return Kind::Column;
    if (k == u"compute") return Kind::Compute;
    if (k == u"text") return Kind::Text;
    if (k == u"line") return Kind::Line;
    if (k == u"rectangle") return Kind::Rectangle;
    if (k == u"roundrectangle") return Kind::RoundRectangle;
    if (k == u"ellipse") return Kind::Ellipse;
    if (k == u"bitmap") return Kind::Bitmap;
    if (k == u"button") return Kind::Button;
    return Kind::Other;
}

enum P {
    PX, PY, PW, PH, PX1, PY1, PX2, PY2, PVisible, PColor, PBgMode, PBgColor, PBorder, PAlign,
    PFace, PFontHeight, PFontWeight, PItalic, PUnderline, PStrike, PPenStyle, PPenWidth, PPenColor,
    PBrushHatch, PBrushColor, PText, PFormat, PFile, PCount
};

const char16_t *const propKeys[PCount] = {
    u"x", u"y", u"width", u"height", u"x1", u"y1", u"x2", u"y2", u"visible", u"color",
    u"background.mode", u"background.color", u"border", u"alignment", u"font.face", u"font.height",
    u"font.weight", u"font.italic", u"font.underline", u"font.strikethrough", u"pen.style",
    u"pen.width", u"pen.color", u"brush.hatch", u"brush.color", u"text", u"format", u"filename",
};

// The slot of a painted property's key (keys are kept in lower case), PCount for any other key:
// the keys of one length are few, so comparing them beats hashing every key of every object.
int slotOf(QStringView key)
{
    static const auto byLength = [] {
        std::array<std::vector<std::pair<QStringView, int>>, 20> l;
        for (int i = 0; i < PCount; ++i) {
            const QStringView k(propKeys[i]);
            l[size_t(k.size())].emplace_back(k, i);
        }
        return l;
    }();
    if (key.size() >= qsizetype(byLength.size()))
        return PCount;
    for (const auto &[k, slot] : byLength[size_t(key.size())])
        if (std::memcmp(k.data(), key.data(), size_t(k.size()) * sizeof(QChar)) == 0)
            return slot;
    return PCount;
}

// A property as stored: a fixed value, or a default and an expression.
struct Prop {
    QString text;
    // Only the few properties with an expression hold one, shared by the items whose property
    // reads the same: an item has a slot for every property, so a slot stays small.
    std::shared_ptr<const Expression> expr;
    bool dynamic = false;
    bool present = false;
    // A fixed value read as a number once: every paint asks for the same places and sizes.
    mutable int fixedNum = 0;
    mutable char fixedState = 0;   // 0 not read yet, 1 a number, 2 none

    void set(const dw::PropertyMap &props, QStringView key)
    {
        const auto *e = props.find(key);
        present = e != nullptr;
        if (e)
            take(e->value);
    }
    // `parsed` keeps the expressions already read, by their text: a layout of many cells
    // repeats the same few.
    void take(const QString &value, QHash<QString, std::shared_ptr<const Expression>> *parsed = nullptr)
    {
        present = true;
        fixedState = 0;
        // Most values are a few characters: a plain scan is cheaper than the library's search.
        qsizetype tab = -1;
        for (qsizetype i = 0, n = value.size(); i < n; ++i)
            if (value.constData()[i] == u'\t') {
                tab = i;
                break;
            }
        if (tab < 0) {
            text = value;
            expr.reset();
            dynamic = false;
            return;
        }
        text = value.left(tab);
        const QString source = value.mid(tab + 1);
        if (!parsed) {
            expr = std::make_shared<const Expression>(Expression::parse(source));
        } else {
            auto known = parsed->constFind(source);
            if (known == parsed->cend())
                known = parsed->insert(source, std::make_shared<const Expression>(Expression::parse(source)));
            expr = *known;
        }
        dynamic = expr->isValid();
    }
    QString str(const dw::ExprContext &ctx, int row, const QString &def = QString()) const
    {
        if (dynamic && row >= 1) {
            QString error;
            const QVariant v = expr->evaluate(ctx, row, &error);
            if (error.isEmpty() && v.isValid())
                return variantText(v);
        }
        return present ? text : def;
    }
    int num(const dw::ExprContext &ctx, int row, int def = 0) const
    {
        if (!present)
            return def;
        if (!dynamic) {
            if (fixedState == 0) {
                const std::optional<int> v = number(text);
                fixedNum = v.value_or(0);
                fixedState = v ? 1 : 2;
            }
            return fixedState == 1 ? fixedNum : def;
        }
        return number(str(ctx, row)).value_or(def);
    }
    static std::optional<int> number(const QString &s)
    {
        bool ok = false;
        const QString t = s.trimmed();
        const int v = t.toInt(&ok);
        if (ok)
            return v;
        const double d = t.toDouble(&ok);
        return ok ? std::optional<int>(int(std::lround(d))) : std::nullopt;
    }
    bool flag(const dw::ExprContext &ctx, int row, bool def) const
    {
        if (!present)
            return def;
        const QString s = str(ctx, row).trimmed();
        return s == u"1" || s.compare(u"yes", Qt::CaseInsensitive) == 0 || s.compare(u"true", Qt::CaseInsensitive) == 0;
    }
};

int alignFlags(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

Qt::PenStyle penStyle(int s)
{
    switch (s) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::BDiagPattern;
    case 2: return Qt::VerPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::DiagCrossPattern;
    case 7: return Qt::NoBrush;
    default: return Qt::SolidPattern;
    }
}

void drawBorder(QPainter &p, const QRect &r, int border)
{
    if (border <= 0 || r.isEmpty())
        return;
    // A box on the screen is its four edge rows of pixels, as a one-pixel pen draws it: filled,
    // they cost a fraction of a stroke (a chart draws hundreds). Printers and scaled painters
    // stroke it, so that the line scales as the page does.
    const bool boxed = border != 1 && border != 4 && border != 5 && border != 6;
    if (boxed && untransformedRaster(p) && !p.testRenderHint(QPainter::Antialiasing)) {
        const QColor black(Qt::black);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), black);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), black);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), black);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), black);
        return;
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    const QRect box = r.adjusted(0, 0, -1, -1);
    switch (border) {
    case 1:   // shadow box
        p.setPen(QColor(Qt::black));
        p.drawRect(box);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
        p.drawLine(box.left() + 2, box.bottom() + 1, box.right() + 1, box.bottom() + 1);
        p.drawLine(box.right() + 1, box.top() + 2, box.right() + 1, box.bottom() + 1);
        break;
    case 4:   // underline
        p.setPen(QColor(Qt::black));
        p.drawLine(box.bottomLeft(), box.bottomRight());
        break;
    case 5:   // lowered
    case 6: { // raised
        const QColor dark(0x80, 0x80, 0x80), light(Qt::white);
        p.setPen(border == 5 ? dark : light);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(border == 5 ? light : dark);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
        break;
    }
    default:  // box, resizable box
        p.setPen(QColor(Qt::black));
        p.drawRect(box);
        break;
    }
    p.restore();
}

} // namespace

struct DwPainter::Item {
    const DwObject *obj = nullptr;
    Kind kind = Kind::Other;
    BandKind band = BandKind::Detail;
    int level = 0;
    int column = 0;              // table column of a column object
    EditStyle edit = EditStyle::Edit;
    Prop p[PCount];
    Expression expression;       // a computed field's
    std::vector<CodeEntry> codes;
    QString checkOn, checkOff, checkText;
    int radioColumns = 1;
    bool password = false;
    int named = 0;               // table column of a column object's name
    bool placeable = false;      // moveable or resizeable
    int tabSequence = 0;
    mutable QRect fixedRect;     // in pixels, once read, when no expression places or sizes it
    mutable char rectState = 0;  // 0 not read yet, 1 fixed, 2 read for each row
};

// What reading objects shares: the table columns by name, the first of equal names as
// DwLayout::columnIndex finds them, and the expressions already parsed, by their text (a layout of
// many cells repeats the same few).
struct DwPainter::Reading {
    explicit Reading(const DwLayout &layout) : layout(layout)
    {
        // Keyed by the layout's own name texts (no lowered copies): the first of equal names stays.
        columnsByName.reserve(layout.columns.size());
        for (size_t c = 0; c < layout.columns.size(); ++c) {
            const dw::PropertyMap::Entry *e = layout.columns[c].find(u"name");
            columnsByName.tryEmplace(e ? QStringView(e->value) : QStringView(), int(c) + 1);
        }
    }
    int column(const DwObject &o) const
    {
        const dw::PropertyMap::Entry *e = o.props.find(u"name");
        return columnsByName.value(e ? QStringView(e->value) : QStringView(), 0);
    }
    const DwLayout &layout;
    dw::NoCaseIndex columnsByName;
    QHash<QString, std::shared_ptr<const Expression>> parsed;
};

DwPainter::DwPainter() = default;
DwPainter::~DwPainter() = default;

// The items made once of a parsed layout's objects, in its order; never painted, only copied.
struct DwPainter::Made {
    std::vector<std::unique_ptr<Item>> items;
};

namespace {

dw::PerLayout<DwPainter::Made> &madeItems()
{
    static dw::PerLayout<DwPainter::Made> table;
    return table;
}

} // namespace

std::shared_ptr<const DwPainter::Made> DwPainter::sharedItems() const
{
    if (auto made = madeItems().find(m_shared))
        return made;
    auto made = std::make_shared<Made>();
    Reading reading(*m_shared);
    made->items.reserve(m_shared->objects.size());
    for (const DwObject &o : m_shared->objects)
        made->items.push_back(compileItem(o, reading));
    madeItems().keep(m_shared, made);
    return made;
}

void DwPainter::setSource(const DwLayout *layout, const dw::ExprContext *rows, std::function<quint64()> revision)
{
    setSource(layout, rows, std::move(revision), {});
}

void DwPainter::setSource(const DwLayout *layout, const dw::ExprContext *rows, std::function<quint64()> revision,
                          ChangedObjects changed)
{
    m_layout = layout;
    m_rows = rows;
    m_revision = std::move(revision);
    m_changed = m_revision ? std::move(changed) : ChangedObjects();
    m_fingerprint = 0;
    keepItems();
    m_byBand.clear();
    m_width = -1;
    sync();
}

namespace {

size_t fingerprint(const DwLayout &l)
{
    size_t h = qHash(quintptr(&l));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    auto props = [&](const dw::PropertyMap &m) {
        mix(size_t(m.size()));
        for (const auto &e : m) {
            mix(qHash(e.key));
            mix(qHash(e.value));
        }
    };
    mix(quintptr(l.objects.data()));
    mix(l.objects.size());
    props(l.datawindow);
    props(l.header);
    props(l.detail);
    props(l.summary);
    props(l.footer);
    for (const auto &g : l.groups)
        props(g);
    for (const auto &c : l.columns)
        mix(qHash(c.value(u"values")));
    for (const DwObject &o : l.objects) {
        mix(qHash(o.kind));
        props(o.props);
    }
    return h;
}

} // namespace

bool DwPainter::sync()
{
    if (!m_layout)
        return false;
    // Every property read asks: a whole fingerprint each time would cost more than the paint.
    const size_t f = m_revision ? size_t(m_revision()) : fingerprint(*m_layout);
    if (f == m_fingerprint && !m_items.empty() == !m_layout->objects.empty())
        return false;
    if (m_changed && m_items.size() == m_layout->objects.size() && !m_items.empty()) {
        if (const auto changed = m_changed(m_fingerprint)) {
            // The objects keep their places: each changed one is read again into its own item,
            // which the bands and lists point to.
            Reading reading(*m_layout);
            for (int i : *changed) {
                if (i < 0 || i >= int(m_items.size()) || m_items[size_t(i)]->obj != &m_layout->objects[size_t(i)])
                    continue;
                std::unique_ptr<Item> fresh = compileItem(m_layout->objects[size_t(i)], reading);
                Item &it = *m_items[size_t(i)];
                // A place in the bands is kept only while the band is the same.
                if (fresh->band != it.band || fresh->level != it.level) {
                    m_fingerprint = f;
                    compile();
                    return true;
                }
                it = std::move(*fresh);
            }
            // The items no longer all match the copies they were read from.
            m_readFrom = ReadFrom();
            m_fingerprint = f;
            m_width = -1;
            return true;
        }
    }
    m_fingerprint = f;
    compile();
    return true;
}

void DwPainter::objectBand(const DwObject &object, BandKind &kind, int &level)
{
    // Compared without regard to case rather than lowered: this runs for every object read.
    const dw::PropertyMap::Entry *e = object.props.find(u"band");
    const QStringView band = e ? QStringView(e->value) : QStringView(u"detail");
    const auto is = [band](QLatin1String name) { return band.compare(name, Qt::CaseInsensitive) == 0; };
    level = 0;
    kind = BandKind::Detail;
    if (is(QLatin1String("detail"))) {
        return;
    } else if (is(QLatin1String("header"))) {
        kind = BandKind::Header;
    } else if (is(QLatin1String("footer"))) {
        kind = BandKind::Footer;
    } else if (is(QLatin1String("summary"))) {
        kind = BandKind::Summary;
    } else if (is(QLatin1String("foreground"))) {
        kind = BandKind::Foreground;
    } else if (is(QLatin1String("background"))) {
        kind = BandKind::Background;
    } else if (band.startsWith(QLatin1String("header."), Qt::CaseInsensitive)) {
        kind = BandKind::GroupHeader;
        level = band.mid(7).toInt();
    } else if (band.startsWith(QLatin1String("trailer."), Qt::CaseInsensitive)) {
        kind = BandKind::GroupTrailer;
        level = band.mid(8).toInt();
    }
}

std::unique_ptr<DwPainter::Item> DwPainter::compileItem(const DwObject &o, Reading &reading) const
{
    // The painted properties by key; an object's own entries are read once each.
    auto it = std::make_unique<Item>();
    it->obj = &o;
    it->kind = kindOf(o.kind);
    objectBand(o, it->band, it->level);
    for (const dw::PropertyMap::Entry &e : o.props)
        if (const int slot = slotOf(e.key); slot < PCount)
            it->p[slot].take(e.value, &reading.parsed);
    if (it->kind == Kind::Column) {
        const int id = o.props.number(u"id", 0);
        it->named = reading.column(o);
        it->column = id > 0 ? id : it->named;
        it->edit = editStyle(o);
        it->codes = columnCodes(o, reading.layout, it->column);
        // What only a check box or radio buttons draw is read for those alone.
        if (it->edit == EditStyle::CheckBox) {
            it->checkOn = o.props.value(u"checkbox.on", QStringLiteral("1"));
            it->checkOff = o.props.value(u"checkbox.off", QStringLiteral("0"));
            it->checkText = o.props.value(u"checkbox.text");
        } else {
            it->checkOn = QStringLiteral("1");
            it->checkOff = QStringLiteral("0");
        }
        if (it->edit == EditStyle::RadioButtons)
            it->radioColumns = std::max(1, o.props.number(u"radiobuttons.columns", 1));
        it->password = o.props.flag(u"edit.password");
        it->placeable = o.props.flag(u"moveable") || o.props.flag(u"resizeable");
        it->tabSequence = o.props.number(u"tabsequence", 0);
    } else if (it->kind == Kind::Compute) {
        it->expression = Expression::parse(o.props.value(u"expression"));
    }
    return it;
}

void DwPainter::keepItems()
{
    // The items of the last layout that had any are kept to the next full read, across an empty
    // layout in between; older ones are dropped.
    if (!m_items.empty()) {
        m_spare.clear();
        m_spareFrom = ReadFrom();
        if (m_readFrom.valid && m_readFrom.objects.size() == m_items.size()) {
            m_spare = std::move(m_items);
            m_spareFrom = std::move(m_readFrom);
        }
    }
    m_items.clear();
    m_readFrom = ReadFrom();
}

void DwPainter::compile()
{
    keepItems();
    m_byBand.clear();
    m_width = -1;
    m_fonts.clear();
    m_sparse.clear();
    m_columnObjects.clear();
    if (!m_layout)
        return;
    ++m_fullCompiles;
    Reading reading(*m_layout);
    // An item read from an equal object in the same place, with the same table columns, is the
    // item this object gives.
    const bool reuse = !m_spare.empty() && m_spareFrom.columns == m_layout->columns;
    // Read from the same table columns, the item of an object equal to the parsed one in its place
    // is the item made of that.
    const std::shared_ptr<const Made> made =
        !reuse && m_shared && m_shared.get() != m_layout && m_shared->columns == m_layout->columns ? sharedItems() : nullptr;
    m_readFrom.objects.reserve(m_layout->objects.size());
    m_readFrom.columns = m_layout->columns;
    m_readFrom.valid = true;
    // A text that differs from the one in its place only in what its properties say (its text, a
    // colour), key for key and in the same band, keeps that item with those values read again:
    // the cells of a chart of the same shape hold other texts.
    const auto retake = [&reading](Item &item, const DwObject &was, const DwObject &now) {
        if (item.kind != Kind::Text || was.kind != now.kind || was.props.size() != now.props.size())
            return false;
        // Keys are interned and unchanged values shared: the same text is nearly always the same data.
        const auto same = [](const QString &x, const QString &y) {
            return x.size() == y.size() && (x.constData() == y.constData() || x == y);
        };
        const auto end = now.props.end();
        for (auto a = was.props.begin(), b = now.props.begin(); b != end; ++a, ++b)
            if (!same(a->key, b->key) || (a->key == QLatin1String("band") && !same(a->value, b->value)))
                return false;
        for (auto a = was.props.begin(), b = now.props.begin(); b != end; ++a, ++b) {
            if (same(a->value, b->value) && a->list == b->list)
                continue;
            if (const int slot = slotOf(b->key); slot < PCount)
                item.p[slot].take(b->value, &reading.parsed);
        }
        item.rectState = 0;
        return true;
    };
    std::vector<Item *> *bandItems = nullptr;   // the last object's band, until another one's key is asked
    BandKind lastBand = BandKind::Detail;
    int lastLevel = 0;
    for (size_t i = 0; i < m_layout->objects.size(); ++i) {
        const DwObject &o = m_layout->objects[i];
        std::unique_ptr<Item> it;
        if (reuse && i < m_spare.size() && (m_spareFrom.objects[i] == o || retake(*m_spare[i], m_spareFrom.objects[i], o))) {
            it = std::move(m_spare[i]);
            it->obj = &o;
        } else if (made && i < made->items.size() && m_shared->objects[i] == o) {
            it = std::make_unique<Item>(*made->items[i]);
            it->obj = &o;
        } else {
            it = compileItem(o, reading);
        }
        // The object as it is now, not an equal one read before: it shares its properties with
        // the layout, so the next read of a copy of this layout compares at once.
        m_readFrom.objects.push_back(o);
        if (it->kind == Kind::Column) {
            // The first object of an id stands for it.
            const DwObject *&first = m_columnObjects[o.props.number(u"id", 0)];
            if (!first)
                first = &o;
        }
        // Objects of one band mostly follow each other: its key is made and found once per run.
        if (!bandItems || it->band != lastBand || it->level != lastLevel) {
            bandItems = &m_byBand[bandKey(it->band, it->level)];
            lastBand = it->band;
            lastLevel = it->level;
        }
        bandItems->push_back(it.get());
        m_items.push_back(std::move(it));
    }
    if (!m_items.empty()) {
        m_spare.clear();
        m_spareFrom = ReadFrom();
    }
    static const QRegularExpression separators(QStringLiteral("[\\t, ]+"));
    for (const QString &name : m_layout->datawindow.value(u"sparse").split(separators, Qt::SkipEmptyParts))
        for (const auto &it : m_items)
            if (it->kind == Kind::Column && it->band == BandKind::Detail && it->obj->name().compare(name, Qt::CaseInsensitive) == 0) {
                m_sparse.push_back(it.get());
                break;
            }
}

bool DwPainter::repeatsAbove(const DwObject &object, int row, int firstRow)
{
    sync();
    if (m_sparse.empty() || row <= 1 || row <= firstRow || row > context().rowCount())
        return false;
    for (const Item *it : m_sparse) {
        if (displayText(*it->obj, row) != displayText(*it->obj, row - 1))
            return false;
        if (it->obj == &object)
            return true;
    }
    return false;
}

const DwObject *DwPainter::columnObject(int column)
{
    sync();
    return m_columnObjects.value(column, nullptr);
}

int DwPainter::namedColumn(const DwObject &object)
{
    const Item *it = itemOf(object);
    return it && it->kind == Kind::Column ? it->named : m_layout ? m_layout->columnIndex(object.name()) : 0;
}

const DwPainter::Item *DwPainter::itemOf(const DwObject &object)
{
    sync();
    // The items are in the layout's order: an object of the layout is found by its place.
    if (!m_layout || m_layout->objects.empty())
        return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(&object);
    const auto first = reinterpret_cast<std::uintptr_t>(m_layout->objects.data());
    if (at < first)
        return nullptr;
    const size_t i = (at - first) / sizeof(DwObject);
    return i < m_items.size() && m_items[i]->obj == &object ? m_items[i].get() : nullptr;
}

int DwPainter::bandHeight(BandKind kind, int level, const BandRun *run) const
{
    if (run)
        return run->height;
    if (!m_layout)
        return 0;
    switch (kind) {
    case BandKind::Header: return m_layout->header.number(u"height");
    case BandKind::Footer: return m_layout->footer.number(u"height");
    case BandKind::Summary: return m_layout->summary.number(u"height");
    case BandKind::Detail: return m_layout->detail.number(u"height");
    case BandKind::GroupHeader:
    case BandKind::GroupTrailer:
        if (const auto *g = m_layout->group(level))
            return g->number(kind == BandKind::GroupHeader ? u"header.height" : u"trailer.height");
        return 0;
    case BandKind::Background:
    case BandKind::Foreground:
        return 0;
    }
    return 0;
}

int DwPainter::layoutWidth()
{
    sync();
    if (m_width >= 0)
        return m_width;
    int w = 0;
    const dw::ExprContext &ctx = context();
    for (const auto &it : m_items) {
        if (it->kind == Kind::Line)
            w = std::max(w, units::toPixelsX(std::max(it->p[PX1].num(ctx, 0), it->p[PX2].num(ctx, 0))));
        else
            w = std::max(w, units::toPixelsX(it->p[PX].num(ctx, 0) + it->p[PW].num(ctx, 0)));
    }
    m_width = w;
    return w;
}

bool DwPainter::buttonEnabled(const DwObject &object, int row)
{
    const QString on = property(object, u"enabled", row, QStringLiteral("1")).trimmed().toLower();
    return on != u"0" && on != u"no" && on != u"false";
}

QString DwPainter::property(const DwObject &object, QStringView key, int row, const QString &def)
{
    const Item *it = itemOf(object);
    for (int i = 0; it && i < PCount; ++i)
        if (key.compare(QStringView(propKeys[i]), Qt::CaseInsensitive) == 0)
            return it->p[i].str(context(), row, def);
    Prop p;
    p.set(object.props, key);
    return p.str(context(), row, def);
}

bool DwPainter::objectVisible(const DwObject &object, int row)
{
    const Item *it = itemOf(object);
    return it && it->p[PVisible].str(context(), row, QStringLiteral("1")).trimmed() != u"0";
}

QRect DwPainter::objectRect(const DwObject &object, int row)
{
    const Item *it = itemOf(object);
    return it ? itemRect(*it, row) : QRect();
}

QRect DwPainter::itemRect(const Item &it, int row)
{
    // Every paint asks each object of the band for its place: one without an expression in its
    // place or size is worked out once.
    if (it.rectState == 1)
        return it.fixedRect;
    const dw::ExprContext &ctx = context();
    QRect r;
    if (it.kind == Kind::Line) {
        const QPoint a = units::toPixels(QPoint(it.p[PX1].num(ctx, row), it.p[PY1].num(ctx, row)));
        const QPoint b = units::toPixels(QPoint(it.p[PX2].num(ctx, row), it.p[PY2].num(ctx, row)));
        r = QRect(a, b).normalized().adjusted(-2, -2, 2, 2);
    } else {
        r = units::toPixels(it.p[PX].num(ctx, row), it.p[PY].num(ctx, row), it.p[PW].num(ctx, row), it.p[PH].num(ctx, row));
    }
    if (it.rectState == 0) {
        const auto fixed = [&it](std::initializer_list<int> slots) {
            return std::none_of(slots.begin(), slots.end(), [&it](int s) { return it.p[s].dynamic; });
        };
        const bool isFixed = it.kind == Kind::Line ? fixed({PX1, PY1, PX2, PY2}) : fixed({PX, PY, PW, PH});
        it.rectState = isFixed ? 1 : 2;
        it.fixedRect = r;
    }
    return r;
}

QFont DwPainter::objectFont(const DwObject &object, int row)
{
    const Item *it = itemOf(object);
    if (!it)
        return dwFont({}, -9, 400, false, false, false);
    const dw::ExprContext &ctx = context();
    const QString face = it->p[PFace].str(ctx, row);
    const int height = it->p[PFontHeight].num(ctx, row, -9);
    const int weight = it->p[PFontWeight].num(ctx, row, 400);
    const bool italic = it->p[PItalic].flag(ctx, row, false);
    const bool underline = it->p[PUnderline].flag(ctx, row, false);
    const bool strike = it->p[PStrike].flag(ctx, row, false);
    // Looked up for every object painted: a packed key, no string formatted each time.
    const quint64 packed = quint64(quint32(height)) << 32 | quint64(quint32(weight)) << 3 | quint64(italic) << 2
                           | quint64(underline) << 1 | quint64(strike);
    QString key;
    key.reserve(face.size() + 5);
    key.append(face).append(QChar(0x1f));
    for (int shift = 0; shift < 64; shift += 16)
        key.append(QChar(char16_t(packed >> shift)));
    auto f = m_fonts.constFind(key);
    if (f != m_fonts.cend())
        return *f;
    return *m_fonts.insert(key, dwFont(face, height, weight, italic, underline, strike));
}

QString DwPainter::displayText(const DwObject &object, int row)
{
    const Item *it = itemOf(object);
    if (!it)
        return {};
    const dw::ExprContext &ctx = context();
    switch (it->kind) {
    case Kind::Text:
        return it->p[PText].str(ctx, row);
    case Kind::Compute: {
        if (row < 1 && ctx.rowCount() > 0)
            row = 1;
        QString error;
        const QVariant v = it->expression.evaluate(ctx, row, &error);
        return dw::formatValue(v, it->p[PFormat].str(ctx, row));
    }
    case Kind::Column: {
        if (row < 1 || row > ctx.rowCount() || it->column < 1)
            return {};
        const QVariant v = ctx.columnValue(it->column, row);
        if (it->edit == EditStyle::Dddw)
            return ctx.lookupDisplay(it->column, row);
        if (!it->codes.empty() && it->edit != EditStyle::CheckBox) {
            if (const CodeEntry *c = findCode(it->codes, v))
                return c->display;
            if (it->edit == EditStyle::Ddlb || it->edit == EditStyle::RadioButtons)
                return variantText(v);
        }
        QString format = it->p[PFormat].str(ctx, row);
        if (format.isEmpty() && it->edit == EditStyle::EditMask)
            format = object.props.value(u"editmask.mask");
        const QString text = dw::formatValue(v, format);
        return it->password ? QString(text.size(), u'*') : text;
    }
    default:
        return {};
    }
}

const DwObject *DwPainter::objectAt(BandKind kind, int level, int row, QPoint local)
{
    sync();
    auto band = m_byBand.constFind(bandKey(kind, level));
    if (band == m_byBand.cend())
        return nullptr;
    const dw::ExprContext &ctx = context();
    for (auto i = band->rbegin(); i != band->rend(); ++i) {
        const Item &it = **i;
        if (it.p[PVisible].str(ctx, row, QStringLiteral("1")).trimmed() == u"0")
            continue;
        if (it.kind == Kind::Line) {
            const QPointF a = units::toPixels(QPoint(it.p[PX1].num(ctx, row), it.p[PY1].num(ctx, row)));
            const QPointF b = units::toPixels(QPoint(it.p[PX2].num(ctx, row), it.p[PY2].num(ctx, row)));
            const QPointF d = b - a;
            const double len2 = d.x() * d.x() + d.y() * d.y();
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(QPointF(local) - a, d) / len2, 0.0, 1.0) : 0.0;
            if (QLineF(a + t * d, QPointF(local)).length() <= 3.0)
                return it.obj;
            continue;
        }
        if (itemRect(it, row).contains(local))
            return it.obj;
    }
    return nullptr;
}

QImage DwPainter::image(const QString &file)
{
    auto found = m_images.constFind(file);
    if (found != m_images.cend())
        return *found;
    QString path = QDir::fromNativeSeparators(file);
    if (QFileInfo(path).isRelative()) {
        QString base = Application::instance().workPath();
        if (path.startsWith(u'/'))
            path = path.mid(1);
        path = base + path;
    }
    QImage img(path);
    m_images.insert(file, img);
    return img;
}

void DwPainter::paintBand(QPainter &p, const BandRun &run, QPoint origin, const DwPaintState &state)
{
    paintBand(p, run.kind, run.level, run.row, run.height, origin, state);
}

void DwPainter::paintBand(QPainter &p, BandKind kind, int level, int row, int height, QPoint origin,
                          const DwPaintState &state)
{
    sync();
    if (!m_layout)
        return;
    const int hpx = units::toPixelsY(height);
    const int width = state.width > 0 ? state.width : layoutWidth();
    p.save();
    p.translate(origin);
    const std::optional<QRect> page = state.page ? std::optional<QRect>(state.page->translated(-origin)) : std::nullopt;
    // A band's own colour, when it has one; otherwise the DataWindow's shows through.
    const dw::PropertyMap *bandProps = nullptr;
    switch (kind) {
    case BandKind::Header: bandProps = &m_layout->header; break;
    case BandKind::Footer: bandProps = &m_layout->footer; break;
    case BandKind::Summary: bandProps = &m_layout->summary; break;
    case BandKind::Detail: bandProps = &m_layout->detail; break;
    default: break;
    }
    if (bandProps && bandProps->contains(u"color")) {
        Prop c;
        c.set(*bandProps, u"color");
        const QColor col = dwColor(c.str(context(), row), QColor());
        if (col.isValid())
            p.fillRect(page ? QRect(0, 0, width, hpx) & *page : QRect(0, 0, width, hpx), col);
    }
    const QRect bandClip(0, 0, std::max(width, layoutWidth()) + 1, hpx);
    p.setClipRect(page ? bandClip & *page : bandClip, Qt::IntersectClip);

    if (auto band = m_byBand.constFind(bandKey(kind, level)); band != m_byBand.cend()) {
        // Objects wholly outside what is painted are skipped (a border reaches 2 pixels out).
        const QRect clip = p.clipBoundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
        for (const Item *it : *band)
            if (itemRect(*it, row).intersects(clip))
                paintItem(p, *it, row, &state);
    }

    const bool grid = state.gridLines && (kind == BandKind::Header || kind == BandKind::Detail
                                          || kind == BandKind::Summary || kind == BandKind::Footer);
    if (grid) {
        // One call for the band's lines: each call of its own costs more than drawing its line.
        QVarLengthArray<QLine, 32> lines;
        if (auto detail = m_byBand.constFind(QStringLiteral("detail")); detail != m_byBand.cend()) {
            for (const Item *it : *detail) {
                if (it->kind != Kind::Column && it->kind != Kind::Compute)
                    continue;
                if (it->p[PVisible].str(context(), 0, QStringLiteral("1")).trimmed() == u"0")
                    continue;
                const QRect r = itemRect(*it, 0);
                if (r.width() <= 0)
                    continue;
                lines.append(QLine(r.right() + 1, 0, r.right() + 1, hpx - 1));
            }
        }
        lines.append(QLine(0, hpx - 1, width, hpx - 1));
        p.setPen(QColor(0xc0, 0xc0, 0xc0));
        p.drawLines(lines.constData(), int(lines.size()));
    }
    if (kind == BandKind::Detail && row >= 1) {
        if (state.selected && row <= int(state.selected->size()) && (*state.selected)[size_t(row - 1)])
            p.fillRect(QRect(0, 0, width, hpx), QColor(0x33, 0x99, 0xff, 90));
        if (state.focusIndicator && row == state.currentRow && hpx > 4) {
            const int mid = hpx / 2, s = std::min(5, hpx / 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Qt::black));
            p.drawPolygon(QPolygon({QPoint(1, mid - s), QPoint(1 + s, mid), QPoint(1, mid + s)}));
        }
    }
    p.restore();
}

void DwPainter::paintItem(QPainter &p, const Item &it, int row, const DwPaintState *state)
{
    const dw::ExprContext &ctx = context();
    if (it.p[PVisible].str(ctx, row, QStringLiteral("1")).trimmed() == u"0")
        return;
    const QColor penColor = dwColor(it.p[PPenColor].str(ctx, row, QStringLiteral("0")), QColor(Qt::black));
    const int penWidth = std::max(1, units::toPixelsX(it.p[PPenWidth].num(ctx, row, 1)));
    const Qt::PenStyle pstyle = penStyle(it.p[PPenStyle].num(ctx, row, 0));
    QPen pen = penColor.isValid() && pstyle != Qt::NoPen ? QPen(penColor, penWidth, pstyle) : QPen(Qt::NoPen);

    switch (it.kind) {
    case Kind::Line: {
        const QPoint a = units::toPixels(QPoint(it.p[PX1].num(ctx, row), it.p[PY1].num(ctx, row)));
        const QPoint b = units::toPixels(QPoint(it.p[PX2].num(ctx, row), it.p[PY2].num(ctx, row)));
        p.setPen(pen);
        p.drawLine(a, b);
        return;
    }
    case Kind::Rectangle:
    case Kind::RoundRectangle:
    case Kind::Ellipse: {
        const QRect r = itemRect(it, row);
        const QColor fill = dwColor(it.p[PBrushColor].str(ctx, row, QStringLiteral("16777215")), QColor(Qt::white));
        const Qt::BrushStyle bs = brushStyle(it.p[PBrushHatch].num(ctx, row, 6));
        p.setPen(pen);
        p.setBrush(fill.isValid() && bs != Qt::NoBrush ? QBrush(fill, bs) : QBrush(Qt::NoBrush));
        const QRect box = r.adjusted(penWidth / 2, penWidth / 2, -(penWidth + 1) / 2, -(penWidth + 1) / 2);
        if (it.kind == Kind::Ellipse)
            p.drawEllipse(box);
        else if (it.kind == Kind::RoundRectangle)
            p.drawRoundedRect(box, 6, 6);
        else
            p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        return;
    }
    case Kind::Bitmap: {
        const QRect r = itemRect(it, row);
        const QImage img = image(it.p[PFile].str(ctx, row));
        if (!img.isNull() && !r.isEmpty())
            p.drawImage(r, img);
        drawBorder(p, r, it.p[PBorder].num(ctx, row, 0));
        return;
    }
    case Kind::Button: {
        const QRect r = itemRect(it, row);
        if (r.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.rect = r;
        opt.text = it.p[PText].str(ctx, row);
        opt.state = QStyle::State_Raised;
        if (buttonEnabled(*it.obj, row))
            opt.state |= QStyle::State_Enabled;
        opt.fontMetrics = QFontMetrics(objectFont(*it.obj, row));
        const QString file = it.p[PFile].str(ctx, row);
        if (!file.isEmpty()) {
            opt.icon = pictureIcon(file);
            const int s = std::max(0, std::min(r.height() - 6, 24));
            opt.iconSize = QSize(s, s);
        }
        p.save();
        p.setFont(objectFont(*it.obj, row));
        QApplication::style()->drawControl(QStyle::CE_PushButton, &opt, &p);
        p.restore();
        return;
    }
    case Kind::Other:
        return;
    default:
        break;
    }

    // Texts, columns and computed fields.
    const QRect r = itemRect(it, row);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (it.p[PBgMode].str(ctx, row, QStringLiteral("1")).trimmed() == u"0") {
        QColor bg = dwColor(it.p[PBgColor].str(ctx, row, QStringLiteral("16777215")), QColor(Qt::white));
        // A field being laid out in a designer shows its own colours: it is placed, not typed into.
        const bool locked = state && state->greyLockedFields && it.kind == Kind::Column && row >= 1
                            && it.p[PBorder].num(ctx, row, 0) != 0
                            && !it.placeable && (state->readOnly || it.tabSequence <= 0
                                || property(*it.obj, u"protect", row, QStringLiteral("0")).trimmed() == u"1");
        if (locked)
            bg = QApplication::palette().color(QPalette::Window);
        if (bg.isValid())
            p.fillRect(r, bg);
    }
    const QColor fg = dwColor(it.p[PColor].str(ctx, row, QStringLiteral("0")), QColor(Qt::black));
    p.setPen(fg.isValid() ? fg : QColor(Qt::black));
    p.setFont(objectFont(*it.obj, row));
    const int align = alignFlags(it.p[PAlign].num(ctx, row, 0));
    QRect inner = r.adjusted(1, 0, -1, 0);

    if (it.kind == Kind::Column && it.edit == EditStyle::CheckBox) {
        const QVariant v = row >= 1 && row <= ctx.rowCount() ? ctx.columnValue(it.column, row) : QVariant();
        const int s = std::min(13, r.height() - 2);
        const QRect box(inner.left() + 1, r.top() + (r.height() - s) / 2, s, s);
        p.save();
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(QColor(Qt::white));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        if (codeMatches(v, it.checkOn)) {
            p.setPen(QPen(QColor(Qt::black), 2));
            p.drawPolyline(QPolygon({QPoint(box.left() + 3, box.center().y()),
                                     QPoint(box.left() + s / 2 - 1, box.bottom() - 3),
                                     QPoint(box.right() - 2, box.top() + 3)}));
        }
        p.restore();
        p.drawText(inner.adjusted(s + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   it.checkText);
        drawBorder(p, r, it.p[PBorder].num(ctx, row, 0));
        return;
    }
    if (it.kind == Kind::Column && it.edit == EditStyle::RadioButtons) {
        const QVariant v = row >= 1 && row <= ctx.rowCount() ? ctx.columnValue(it.column, row) : QVariant();
        const int cols = it.radioColumns;
        const int n = int(it.codes.size());
        const int lines = std::max(1, (n + cols - 1) / cols);
        const int cw = inner.width() / cols, ch = r.height() / lines;
        const int s = std::min(12, ch - 2);
        for (int i = 0; i < n; ++i) {
            const QRect cell(inner.left() + (i % cols) * cw, r.top() + (i / cols) * ch, cw, ch);
            const QRect dot(cell.left() + 1, cell.top() + (ch - s) / 2, s, s);
            p.save();
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.setBrush(QColor(Qt::white));
            p.drawEllipse(dot.adjusted(0, 0, -1, -1));
            if (codeMatches(v, it.codes[size_t(i)].code)) {
                p.setBrush(QColor(Qt::black));
                p.drawEllipse(dot.adjusted(3, 3, -4, -4));
            }
            p.restore();
            p.drawText(cell.adjusted(s + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       it.codes[size_t(i)].display);
        }
        drawBorder(p, r, it.p[PBorder].num(ctx, row, 0));
        return;
    }

    // A carriage return and line feed is one line break, as a lone line feed.
    QString text = QString(displayText(*it.obj, row)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (it.kind == Kind::Text && text.contains(u' ') && spacesHalfWide(p.font()))
        text.replace(u' ', QChar(0x2002));
    const bool suppressed = state && it.kind == Kind::Column && it.band == BandKind::Detail && !m_sparse.empty()
                            && repeatsAbove(*it.obj, row, state->firstRow);
    if (!text.isEmpty() && !suppressed) {
        const QFontMetrics fm(p.font());
        const bool multi = text.contains(u'\n') || (it.kind == Kind::Text && r.height() >= 2 * fm.height()
                                                      && fm.horizontalAdvance(text) > inner.width());
        int flags = align | (multi ? (Qt::AlignTop | Qt::TextWordWrap) : (Qt::AlignVCenter | Qt::TextSingleLine));
        // A clip that would remove nothing is not made there: each costs a pass over the window's height.
        if (!m_layouts.draw(p, inner, flags, text))
            p.drawText(inner, flags, text);
    }
    drawBorder(p, r, it.p[PBorder].num(ctx, row, 0));
}

} // namespace vq::ui
