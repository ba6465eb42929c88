#include "runtime/dw/DwDescribeProps.h"

#include <initializer_list>

namespace vq::dw::props {

namespace {

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool oneOf(QStringView key, std::initializer_list<const char16_t *> keys)
{
    for (const char16_t *k : keys)
        if (key == QStringView(k))
            return true;
    return false;
}

bool startsWithOneOf(QStringView key, std::initializer_list<const char16_t *> prefixes)
{
    for (const char16_t *p : prefixes)
        if (key.startsWith(QStringView(p)) && key.size() > QStringView(p).size())
            return true;
    return false;
}

bool isCommonKey(QStringView k)
{
    return oneOf(k, {u"name", u"type", u"band", u"visible", u"tag", u"moveable", u"resizeable", u"pointer",
                     u"slideleft", u"slideup"})
        || startsWithOneOf(k, {u"crosstab."});
}

bool isBoxKey(QStringView k)
{
    return oneOf(k, {u"x", u"y", u"width", u"height"});
}

bool isTextLookKey(QStringView k)
{
    return oneOf(k, {u"alignment", u"border", u"color", u"format"}) || startsWithOneOf(k, {u"font.", u"background."});
}

} // namespace

bool isWholeNumber(QStringView t)
{
    t = t.trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t = t.mid(1);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

ObjectRef resolve(const DwLayout &l, QStringView name)
{
    ObjectRef r;
    name = name.trimmed();
    if (name.startsWith(u'#')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (!ok || n < 1 || n > int(l.columns.size()))
            return r;
        r.column = n;
        for (size_t i = 0; i < l.objects.size(); ++i)
            if (l.objects[i].kind == u"column" && l.objects[i].props.number(u"id") == n) {
                r.object = int(i);
                break;
            }
        return r;
    }
    for (size_t i = 0; i < l.objects.size(); ++i) {
        const PropertyMap::Entry *e = l.objects[i].props.find(u"name");
        if (e && e->value.size() == name.size() && same(e->value, name)) {
            r.object = int(i);
            if (l.objects[i].kind == u"column")
                r.column = l.objects[i].props.number(u"id");
            return r;
        }
    }
    r.column = l.columnIndex(name);
    return r;
}

QString canonicalKey(QStringView property)
{
    const QString k = property.trimmed().toString().toLower();
    if (k == u"h")
        return QStringLiteral("height");
    return k;
}

QString kindOf(const DwLayout &l, const ObjectRef &ref)
{
    if (ref.object >= 0)
        return l.objects[size_t(ref.object)].kind;
    return ref.column > 0 ? QStringLiteral("column") : QString();
}

bool hasProperty(QStringView kind, QStringView k)
{
    if (isCommonKey(k))
        return true;
    if (kind == u"column")
        return isBoxKey(k) || isTextLookKey(k) || isTableColumnKey(k)
            || oneOf(k, {u"id", u"protect", u"tabsequence", u"values", u"criteria"})
            || startsWithOneOf(k, {u"edit.", u"ddlb.", u"dddw.", u"checkbox.", u"radiobuttons.", u"editmask.", u"criteria."});
    if (kind == u"compute")
        return isBoxKey(k) || isTextLookKey(k) || k == u"expression" || k == u"dbname";
    if (kind == u"text")
        return isBoxKey(k) || isTextLookKey(k) || k == u"text";
    if (kind == u"line")
        return oneOf(k, {u"x1", u"y1", u"x2", u"y2"}) || startsWithOneOf(k, {u"pen.", u"background."});
    if (kind == u"rectangle")
        return isBoxKey(k) || startsWithOneOf(k, {u"pen.", u"brush.", u"background."});
    if (kind == u"bitmap")
        return isBoxKey(k) || oneOf(k, {u"filename", u"border", u"invert"});
    if (kind == u"button")
        return isBoxKey(k) || isTextLookKey(k) || oneOf(k, {u"text", u"filename", u"action", u"enabled"});
    return false;
}

bool isTableColumnKey(QStringView k)
{
    return oneOf(k, {u"coltype", u"dbname", u"key", u"update", u"updatewhereclause", u"initial", u"validation",
                     u"validationmsg", u"identity"});
}

QString defaultOf(QStringView k)
{
    if (oneOf(k, {u"x", u"y", u"width", u"height", u"x1", u"y1", u"x2", u"y2", u"border", u"alignment", u"color",
                  u"protect", u"tabsequence", u"moveable", u"resizeable"}))
        return QStringLiteral("0");
    if (k == u"visible")
        return QStringLiteral("1");
    if (k == u"band")
        return QStringLiteral("detail");
    if (oneOf(k, {u"key", u"update", u"updatewhereclause"}))
        return QStringLiteral("no");
    return QString();
}

bool isNumberKey(QStringView k)
{
    return oneOf(k, {u"x", u"y", u"width", u"height", u"x1", u"y1", u"x2", u"y2", u"border", u"alignment",
                     u"color", u"tabsequence", u"font.height", u"font.weight", u"font.family", u"font.pitch",
                     u"font.charset", u"background.mode", u"background.color", u"pen.style", u"pen.width",
                     u"pen.color", u"brush.hatch", u"brush.color"});
}

std::optional<Slot> dataWindowSlot(const DwLayout &l, QStringView path)
{
    const QString p = path.trimmed().toString().toLower();
    Slot s;
    static const struct { const char16_t *path; const char16_t *key; Slot::Check check; } tablePaths[] = {
        {u"table.select", u"retrieve", Slot::Select},   {u"table.updatetable", u"update", Slot::Free},
        {u"table.updatewhere", u"updatewhere", Slot::Number}, {u"table.updatekeyinplace", u"updatekeyinplace", Slot::YesNo},
        {u"table.sort", u"sort", Slot::Free},           {u"table.filter", u"filter", Slot::Free},
    };
    for (const auto &t : tablePaths) {
        if (p == QStringView(t.path)) {
            s.where = Slot::Table;
            s.key = QString::fromUtf16(t.key);
            s.check = t.check;
            return s;
        }
    }

    const QStringList parts = p.split(u'.');
    static const struct { const char16_t *name; Slot::Where where; } bands[] = {
        {u"header", Slot::Header}, {u"summary", Slot::Summary}, {u"footer", Slot::Footer}, {u"detail", Slot::Detail},
    };
    if (parts.size() == 2 && (parts[1] == u"height" || parts[1] == u"color")) {
        for (const auto &b : bands) {
            if (parts[0] == QStringView(b.name)) {
                s.where = b.where;
                s.key = parts[1];
                s.check = Slot::Number;
                if (parts[1] == u"height")
                    s.def = QStringLiteral("0");
                return s;
            }
        }
    }
    if (parts.size() == 3 && (parts[0] == u"header" || parts[0] == u"trailer")
        && (parts[2] == u"height" || parts[2] == u"color") && isWholeNumber(parts[1])) {
        const int level = parts[1].toInt();
        for (size_t g = 0; g < l.groups.size(); ++g) {
            if (l.groups[g].number(u"level") == level) {
                s.where = Slot::Group;
                s.group = int(g);
                s.key = parts[0] + u'.' + parts[2];
                s.check = Slot::Number;
                if (parts[2] == u"height")
                    s.def = QStringLiteral("0");
                return s;
            }
        }
        return std::nullopt;
    }

    s.where = Slot::DataWindow;
    s.key = p;
    struct Known { const char16_t *key; const char16_t *def; Slot::Check check; };
    static const Known known[] = {
        {u"units", u"0", Slot::Number},
        {u"color", nullptr, Slot::Number},
        {u"processing", u"0", Slot::Number},
        {u"timer_interval", u"0", Slot::Number},
        {u"readonly", u"no", Slot::YesNo},
        {u"printer", nullptr, Slot::Free},
        {u"print.documentname", u"", Slot::Free},
        {u"print.orientation", u"0", Slot::Orientation},
        {u"print.margin.left", u"0", Slot::Number},
        {u"print.margin.right", u"0", Slot::Number},
        {u"print.margin.top", u"0", Slot::Number},
        {u"print.margin.bottom", u"0", Slot::Number},
        {u"print.paper.source", u"0", Slot::Number},
        {u"print.paper.size", u"0", Slot::Number},
        {u"print.prompt", u"no", Slot::YesNo},
        {u"print.buttons", u"no", Slot::YesNo},
        {u"print.preview.buttons", u"no", Slot::YesNo},
        {u"print.preview", u"no", Slot::YesNo},
        {u"print.copies", u"1", Slot::Number},
        {u"print.collate", u"yes", Slot::YesNo},
        {u"print.filename", u"", Slot::Free},
        {u"print.page.range", u"", Slot::Free},
        {u"print.page.rangeinclude", u"0", Slot::RangeInclude},
    };
    for (const Known &k : known) {
        if (p == QStringView(k.key)) {
            s.def = k.def ? QString::fromUtf16(k.def) : QString();
            s.check = k.check;
            return s;
        }
    }
    // A property the text carries that we do not know (crosstab.*, ...) reads as it is.
    if (l.datawindow.contains(p))
        return s;
    return std::nullopt;
}

const PropertyMap *mapOf(const DwLayout &l, const Slot &s)
{
    switch (s.where) {
    case Slot::DataWindow: return &l.datawindow;
    case Slot::Header: return &l.header;
    case Slot::Summary: return &l.summary;
    case Slot::Footer: return &l.footer;
    case Slot::Detail: return &l.detail;
    case Slot::Group: return &l.groups[size_t(s.group)];
    case Slot::Table: return &l.table;
    }
    return nullptr;
}

PropertyMap *mapOf(DwLayout &l, const Slot &s)
{
    return const_cast<PropertyMap *>(mapOf(static_cast<const DwLayout &>(l), s));
}

bool isBand(const DwLayout &l, QStringView band)
{
    for (const char16_t *b : {u"header", u"detail", u"summary", u"footer", u"foreground", u"background"})
        if (same(band, QStringView(b)))
            return true;
    for (const char16_t *prefix : {u"header.", u"trailer."}) {
        const QStringView p(prefix);
        if (band.size() > p.size() && same(band.left(p.size()), p) && isWholeNumber(band.mid(p.size())))
            return l.group(band.mid(p.size()).toInt()) != nullptr;
    }
    return false;
}

} // namespace vq::dw::props
