#include "runtime/dw/DwLayoutKeys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq::dw {

namespace {

// Canonical order of the keys of each section; grouped prefixes (edit., dddw., ...) follow the
// listed keys, their members alphabetical; any other key comes last, alphabetically.
const char16_t *const dataWindowKeys[] = {
    u"units", u"timer_interval", u"color", u"processing", u"readonly",
    u"print.documentname", u"print.orientation", u"print.margin.left", u"print.margin.right",
    u"print.margin.top", u"print.margin.bottom", u"print.paper.source", u"print.paper.size",
    u"print.prompt", u"print.buttons", u"print.preview.buttons", u"print.preview", u"print.copies",
    u"print.collate", u"print.filename", u"print.page.range", u"print.page.rangeinclude",
};
const char16_t *const bandKeys[] = {u"height", u"color"};
const char16_t *const groupKeys[] = {
    u"level", u"header.height", u"trailer.height", u"by", u"header.color", u"trailer.color",
    u"newpage", u"resetpagecount",
};
const char16_t *const tableKeys[] = {
    u"retrieve", u"procedure", u"arguments", u"update", u"updatewhere", u"updatekeyinplace", u"sort", u"filter",
};
const char16_t *const tableColumnKeys[] = {
    u"type", u"update", u"updatewhereclause", u"key", u"identity", u"initial", u"values",
    u"validation", u"validationmsg",
};
const char16_t *const objectKeys[] = {
    u"band", u"id", u"x", u"y", u"width", u"height", u"x1", u"y1", u"x2", u"y2", u"text",
    u"expression", u"filename", u"format", u"alignment", u"border", u"color", u"tag", u"visible",
    u"protect", u"tabsequence", u"moveable", u"resizeable", u"initial", u"criteria", u"font.face",
    u"font.height", u"font.weight", u"font.family", u"font.pitch", u"font.charset", u"font.italic",
    u"font.underline", u"font.strikethrough", u"background.mode", u"background.color",
    u"pen.style", u"pen.width", u"pen.color", u"brush.hatch", u"brush.color", u"values",
};
const char16_t *const htmlTableKeys[] = {u"border", u"cellpadding", u"cellspacing", u"generatecss", u"nowrap"};

// Prefixed keys that are written quoted: known, so that their lookup is as quick as the others'.
const char16_t *const quotedPrefixedKeys[] = {
    u"dddw.name", u"editmask.mask", u"checkbox.text", u"checkbox.on", u"checkbox.off",
};

struct KeyList {
    const char16_t *const *keys;
    int count;
};

KeyList keysOf(Section s)
{
    switch (s) {
    case Section::DataWindow: return {dataWindowKeys, int(std::size(dataWindowKeys))};
    case Section::Band: return {bandKeys, int(std::size(bandKeys))};
    case Section::Group: return {groupKeys, int(std::size(groupKeys))};
    case Section::Table: return {tableKeys, int(std::size(tableKeys))};
    case Section::TableColumn: return {tableColumnKeys, int(std::size(tableColumnKeys))};
    case Section::Object: return {objectKeys, int(std::size(objectKeys))};
    case Section::HtmlTable: return {htmlTableKeys, int(std::size(htmlTableKeys))};
    }
    return {nullptr, 0};
}

constexpr Section allSections[] = {Section::DataWindow, Section::Band, Section::Group, Section::Table,
                                   Section::TableColumn, Section::Object, Section::HtmlTable};

const char16_t *const groupedPrefixes[] = {
    u"edit.", u"ddlb.", u"dddw.", u"checkbox.", u"radiobuttons.", u"editmask.", u"criteria.",
    u"crosstab.",
};

char16_t lowerAscii(char16_t u)
{
    return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
}

// FNV-1a over the ASCII-lower-cased characters, so a key is found whatever its case.
quint32 keyHash(QStringView k)
{
    quint32 h = 2166136261u;
    for (QChar c : k) {
        h ^= lowerAscii(c.unicode());
        h *= 16777619u;
    }
    return h;
}

bool sameLower(QStringView lower, QStringView any)
{
    if (lower.size() != any.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (lower[i].unicode() != lowerAscii(any[i].unicode()))
            return false;
    return true;
}

constexpr int UnknownRank = 100000;
constexpr int LastRank = 200000;
constexpr int NoKey = -1;

// Rank of a key that its section does not list: name and dbname by rule, then prefixed groups.
int unlistedRank(Section section, QStringView key)
{
    if (key == u"name")
        return section == Section::TableColumn ? LastRank - 1 : 0;
    if (key == u"dbname")
        return LastRank;
    for (size_t p = 0; p < std::size(groupedPrefixes); ++p)
        if (key.startsWith(QStringView(groupedPrefixes[p])))
            return UnknownRank - 1000 + int(p);
    return UnknownRank;
}

bool quotedKey(Section section, QStringView key)
{
    switch (section) {
    case Section::Table:
        return key == u"retrieve" || key == u"procedure" || key == u"update" || key == u"sort" || key == u"filter";
    case Section::TableColumn:
        return key == u"dbname" || key == u"initial" || key == u"values" || key == u"validation"
            || key == u"validationmsg";
    case Section::Object:
        return key == u"text" || key == u"tag" || key == u"format" || key == u"expression"
            || key == u"filename" || key == u"font.face" || key == u"values" || key == u"initial"
            || key == u"dddw.name" || key == u"editmask.mask" || key == u"checkbox.text"
            || key == u"checkbox.on" || key == u"checkbox.off";
    case Section::DataWindow:
        return key == u"print.documentname" || key == u"print.filename" || key == u"print.page.range";
    default:
        return false;
    }
}

struct KeyTable {
    std::vector<QString> keys;                 // the known keys
    std::vector<std::vector<int>> ranks;       // per section, parallel to keys
    std::vector<std::vector<char>> quoted;     // per section, parallel to keys
    std::vector<int> slots;                    // open addressing: index into keys, or NoKey
    quint32 mask = 0;

    KeyTable()
    {
        // Raw data over the literals: copies of these keys take no reference counting.
        auto raw = [](const char16_t *k) {
            return QString::fromRawData(reinterpret_cast<const QChar *>(k), qsizetype(std::char_traits<char16_t>::length(k)));
        };
        std::vector<QString> all{raw(u"name"), raw(u"dbname")};
        for (const char16_t *k : quotedPrefixedKeys)
            all.push_back(raw(k));
        for (Section s : allSections) {
            const KeyList l = keysOf(s);
            for (int i = 0; i < l.count; ++i)
                all.push_back(raw(l.keys[i]));
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        keys = all;
        slots.assign(1024, NoKey);
        mask = 1023;
        for (size_t i = 0; i < keys.size(); ++i) {
            quint32 h = keyHash(keys[i]) & mask;
            while (slots[h] != NoKey)
                h = (h + 1) & mask;
            slots[h] = int(i);
        }
        ranks.assign(std::size(allSections), std::vector<int>(keys.size(), -1));
        quoted.assign(std::size(allSections), std::vector<char>(keys.size(), 0));
        for (Section s : allSections) {
            const KeyList l = keysOf(s);
            for (int i = 0; i < l.count; ++i)
                ranks[size_t(s)][size_t(indexOf(QStringView(l.keys[i])))] = (i + 1) * 10;
            for (size_t k = 0; k < keys.size(); ++k) {
                if (ranks[size_t(s)][k] < 0)
                    ranks[size_t(s)][k] = unlistedRank(s, keys[k]);
                quoted[size_t(s)][k] = quotedKey(s, keys[k]);
            }
        }
    }
    int indexOf(QStringView key) const
    {
        quint32 h = keyHash(key) & mask;
        while (slots[h] != NoKey) {
            if (sameLower(keys[size_t(slots[h])], key))
                return slots[h];
            h = (h + 1) & mask;
        }
        return NoKey;
    }
};

const KeyTable &table()
{
    static const KeyTable t;
    return t;
}

bool isLowerAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            return false;
    return true;
}

} // namespace

QString internKey(QStringView key)
{
    const KeyTable &t = table();
    const int i = t.indexOf(key);
    if (i >= 0)
        return t.keys[size_t(i)];
    return isLowerAscii(key) ? key.toString() : key.toString().toLower();
}

KeyInfo keyInfo(Section section, QStringView key)
{
    // Once: each call of table() passes the guard of its static.
    const KeyTable &t = table();
    const int i = t.indexOf(key);
    if (i >= 0)
        return {t.keys[size_t(i)], t.ranks[size_t(section)][size_t(i)], t.quoted[size_t(section)][size_t(i)] != 0};
    const QString k = isLowerAscii(key) ? key.toString() : key.toString().toLower();
    return {k, unlistedRank(section, k), false};
}

void appendListString(QString &out, const QString &item)
{
    out += u'"';
    for (QChar c : item) {
        if (c == u'"' || c == u'~')
            out += u'~';
        out += c;
    }
    out += u'"';
}

int keyRank(Section section, QStringView key)
{
    return keyInfo(section, key).rank;
}

} // namespace vq::dw
