#include "runtime/dw/DwLayout.h"
#include "runtime/dw/DwLayoutKeys.h"

#include <algorithm>

namespace vq::dw {

namespace {

bool sameKey(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool entryLess(const PropertyMap::Entry &a, const PropertyMap::Entry &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    return a.key < b.key;
}

} // namespace

// ---- PropertyMap ------------------------------------------------------------------------------

const std::vector<PropertyMap::Entry> &PropertyMap::entries() const
{
    static const std::vector<Entry> none;
    return m_entries ? *m_entries : none;
}

std::vector<PropertyMap::Entry> &PropertyMap::writable()
{
    if (!m_entries)
        m_entries = std::make_shared<std::vector<Entry>>();
    else if (m_entries.use_count() > 1)
        m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
    return *m_entries;
}

const PropertyMap::Entry *PropertyMap::find(QStringView key) const
{
    // Keys are kept in lower case: a lower-case ASCII key, as nearly every caller passes, is
    // compared exactly, which is far cheaper than without regard to case.
    // Whether the key is such is only asked once an entry of its length differs from it.
    int plain = -1;
    for (const Entry &e : entries()) {
        if (e.key.size() != key.size())
            continue;
        if (QStringView(e.key) == key)
            return &e;
        if (plain < 0) {
            plain = 1;
            for (QChar c : key)
                if (c.unicode() > 0x7f || (c.unicode() >= 'A' && c.unicode() <= 'Z')) {
                    plain = 0;
                    break;
                }
        }
        if (!plain && sameKey(e.key, key))
            return &e;
    }
    return nullptr;
}

QString PropertyMap::value(QStringView key, const QString &def) const
{
    const Entry *e = find(key);
    return e ? e->value : def;
}

bool PropertyMap::flag(QStringView key, bool def) const
{
    const Entry *e = find(key);
    if (!e)
        return def;
    return sameKey(e->value, u"yes") || sameKey(e->value, u"true") || e->value == u"1";
}

int PropertyMap::number(QStringView key, int def) const
{
    const Entry *e = find(key);
    if (!e)
        return def;
    // Nearly every value is a few plain digits (a height, a width): read as toInt would read them.
    const QString &text = e->value;
    if (const qsizetype n = text.size(); n > 0 && n <= 9) {
        const bool minus = text[0] == u'-';
        int v = 0;
        qsizetype i = minus ? 1 : 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
            v = v * 10 + (text[i].unicode() - u'0');
        if (i == n && n > (minus ? 1 : 0))
            return minus ? -v : v;
    }
    bool ok = false;
    // A value may carry an expression after a tab ("1\tif(...)"): the default comes first.
    const qsizetype tab = e->value.indexOf(u'\t');
    const int v = QStringView(e->value).left(tab < 0 ? e->value.size() : tab).trimmed().toInt(&ok);
    return ok ? v : def;
}

void PropertyMap::insert(Entry e)
{
    const std::vector<Entry> &now = entries();
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].key == e.key) {
            if (now[i].value == e.value && now[i].list == e.list)
                return;   // unchanged: a copy that shares the entries keeps sharing them
            Entry &known = writable()[i];
            known.value = std::move(e.value);
            known.list = e.list;
            return;
        }
    }
    std::vector<Entry> &all = writable();
    auto pos = std::upper_bound(all.begin(), all.end(), e, entryLess);
    all.insert(pos, std::move(e));
}

void PropertyMap::set(const QString &key, const QString &value)
{
    // A key already present keeps its place and form: only the value changes.
    if (const Entry *e = find(key)) {
        if (!e->list && e->value == value)
            return;   // unchanged: a copy that shares the entries keeps sharing them
        const size_t at = size_t(e - entries().data());
        Entry &known = writable()[at];
        known.value = value;
        known.list = false;
        return;
    }
    KeyInfo k = keyInfo(m_section, key);
    insert(Entry{std::move(k.key), value, false, k.quoted, k.rank});
}

void PropertyMap::setList(const QString &key, const QString &text)
{
    KeyInfo k = keyInfo(m_section, key);
    insert(Entry{std::move(k.key), text, true, false, k.rank});
}

bool PropertyMap::remove(QStringView key)
{
    const std::vector<Entry> &now = entries();
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].key.size() == key.size() && sameKey(now[i].key, key)) {
            std::vector<Entry> &all = writable();
            all.erase(all.begin() + qsizetype(i));
            return true;
        }
    }
    return false;
}

void PropertyMap::append(QStringView key, QString value, bool list)
{
    KeyInfo k = keyInfo(m_section, key);
    std::vector<Entry> &all = writable();
    if (all.empty())
        all.reserve(16);
    all.push_back(Entry{std::move(k.key), std::move(value), list, k.quoted, k.rank});
}

void PropertyMap::finish()
{
    if (!m_entries)
        return;
    std::vector<Entry> &all = writable();
    // Insertion sort: stable, no buffer, and texts mostly come in canonical order already.
    for (size_t i = 1; i < all.size(); ++i) {
        if (!entryLess(all[i], all[i - 1]))
            continue;
        Entry e = std::move(all[i]);
        size_t j = i;
        while (j > 0 && entryLess(e, all[j - 1])) {
            all[j] = std::move(all[j - 1]);
            --j;
        }
        all[j] = std::move(e);
    }
    // Of equal keys the last written wins; stable order puts it last in its run.
    auto out = all.begin();
    for (auto it = all.begin(); it != all.end(); ++it) {
        auto next = it + 1;
        if (next != all.end() && next->key == it->key)
            continue;
        if (out != it)
            *out = std::move(*it);
        ++out;
    }
    all.erase(out, all.end());
}

bool PropertyMap::operator==(const PropertyMap &o) const
{
    if (m_entries == o.m_entries)
        return true;
    const std::vector<Entry> &mine = entries();
    const std::vector<Entry> &theirs = o.entries();
    if (mine.size() != theirs.size())
        return false;
    // Keys are interned: the same key is nearly always the same text.
    const auto same = [](const QString &a, const QString &b) {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    };
    for (size_t i = 0; i < mine.size(); ++i) {
        const Entry &a = mine[i];
        const Entry &b = theirs[i];
        if (!same(a.key, b.key) || !same(a.value, b.value) || a.list != b.list)
            return false;
    }
    return true;
}

bool PropertyMap::shareIfEqual(const PropertyMap &other)
{
    if (m_section != other.m_section || !(*this == other))
        return false;
    m_entries = other.m_entries;
    return true;
}

// ---- ColumnType -------------------------------------------------------------------------------

std::optional<ColumnType> ColumnType::parse(QStringView text)
{
    text = text.trimmed();
    QStringView base = text;
    int size = 0;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        if (!text.endsWith(u')'))
            return std::nullopt;
        bool ok = false;
        size = text.mid(open + 1, text.size() - open - 2).trimmed().toInt(&ok);
        if (!ok || size < 0)
            return std::nullopt;
        base = text.left(open).trimmed();
    }
    struct Name { const char16_t *name; ColType type; bool sized; };
    static const Name names[] = {
        {u"char", ColType::Char, true},        {u"varchar", ColType::Char, true},
        {u"string", ColType::Char, false},     {u"decimal", ColType::Decimal, true},
        {u"number", ColType::Number, false},   {u"long", ColType::Long, false},
        {u"ulong", ColType::Long, false},      {u"int", ColType::Long, false},
        {u"real", ColType::Real, false},       {u"date", ColType::Date, false},
        {u"datetime", ColType::DateTime, false}, {u"timestamp", ColType::DateTime, false},
        {u"time", ColType::Time, false},       {u"blob", ColType::Blob, false},
    };
    for (const Name &n : names) {
        if (sameKey(base, QStringView(n.name))) {
            if (open >= 0 && !n.sized)
                return std::nullopt;
            ColumnType t;
            t.type = n.type;
            t.size = size;
            return t;
        }
    }
    return std::nullopt;
}

QString ColumnType::text() const
{
    switch (type) {
    case ColType::Char: return QStringLiteral("char(%1)").arg(size);
    case ColType::Decimal: return QStringLiteral("decimal(%1)").arg(size);
    case ColType::Number: return QStringLiteral("number");
    case ColType::Long: return QStringLiteral("long");
    case ColType::Real: return QStringLiteral("real");
    case ColType::Date: return QStringLiteral("date");
    case ColType::DateTime: return QStringLiteral("datetime");
    case ColType::Time: return QStringLiteral("time");
    case ColType::Blob: return QStringLiteral("blob");
    }
    return QString();
}

// ---- lists ------------------------------------------------------------------------------------

QString listText(const QStringList &items)
{
    QString out = QStringLiteral("(");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            out += QStringLiteral(", ");
        const QString &it = items[i];
        if (it.startsWith(u'(')) {
            out += it;   // a nested list, already canonical
        } else {
            appendListString(out, it);
        }
    }
    out += u')';
    return out;
}

QStringList listItems(const QString &text)
{
    QStringList items;
    const QStringView s(text);
    if (!s.startsWith(u'(') || !s.endsWith(u')'))
        return items;
    qsizetype i = 1;
    const qsizetype end = s.size() - 1;
    while (i < end) {
        const QChar c = s[i];
        if (c.isSpace() || c == u',') {
            ++i;
        } else if (c == u'"') {
            QString item;
            ++i;
            while (i < end && s[i] != u'"') {
                if (s[i] == u'~' && i + 1 < end)
                    ++i;
                item += s[i++];
            }
            ++i;
            items << item;
        } else if (c == u'(') {
            const qsizetype start = i;
            int depth = 0;
            bool quoted = false;
            for (; i < end; ++i) {
                if (quoted) {
                    if (s[i] == u'~')
                        ++i;
                    else if (s[i] == u'"')
                        quoted = false;
                } else if (s[i] == u'"') {
                    quoted = true;
                } else if (s[i] == u'(') {
                    ++depth;
                } else if (s[i] == u')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
            items << s.mid(start, i - start).toString();
        } else {
            const qsizetype start = i;
            while (i < end && !s[i].isSpace() && s[i] != u',')
                ++i;
            items << s.mid(start, i - start).toString();
        }
    }
    return items;
}

// ---- DwLayout ---------------------------------------------------------------------------------

DwLayout::DwLayout()
{
    htmltable.set(QStringLiteral("border"), QStringLiteral("1"));
}

int DwLayout::columnIndex(QStringView name) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        const PropertyMap::Entry *e = columns[i].find(u"name");
        if (e && e->value.size() == name.size() && sameKey(e->value, name))
            return int(i) + 1;
    }
    return 0;
}

QString DwLayout::columnName(int column) const
{
    if (column < 1 || column > int(columns.size()))
        return QString();
    return columns[size_t(column - 1)].value(u"name");
}

std::optional<ColumnType> DwLayout::columnType(int column) const
{
    if (column < 1 || column > int(columns.size()))
        return std::nullopt;
    return ColumnType::parse(columns[size_t(column - 1)].value(u"type"));
}

const DwObject *DwLayout::findObject(QStringView name) const
{
    for (const DwObject &o : objects) {
        const PropertyMap::Entry *e = o.props.find(u"name");
        if (e && e->value.size() == name.size() && sameKey(e->value, name))
            return &o;
    }
    return nullptr;
}

DwObject *DwLayout::findObject(QStringView name)
{
    return const_cast<DwObject *>(static_cast<const DwLayout *>(this)->findObject(name));
}

const DwObject *DwLayout::columnObject(int column) const
{
    for (const DwObject &o : objects)
        if (o.kind == u"column" && o.props.number(u"id") == column)
            return &o;
    return nullptr;
}

std::vector<RetrieveArgument> DwLayout::arguments() const
{
    std::vector<RetrieveArgument> args;
    for (const QString &pair : listItems(table.value(u"arguments"))) {
        const QStringList parts = listItems(pair);
        if (parts.isEmpty())
            continue;
        args.push_back({parts.value(0), parts.value(1)});
    }
    return args;
}

void DwLayout::setArguments(const std::vector<RetrieveArgument> &args)
{
    if (args.empty()) {
        table.remove(u"arguments");
        return;
    }
    QStringList pairs;
    for (const RetrieveArgument &a : args) {
        // The type is a bare word inside the pair: ("a", string).
        QString pair = listText({a.name});
        pair.chop(1);
        pair += QStringLiteral(", ") + a.type + u')';
        pairs << pair;
    }
    table.setList(QStringLiteral("arguments"), listText(pairs));
}

const PropertyMap *DwLayout::group(int level) const
{
    for (const PropertyMap &g : groups)
        if (g.number(u"level") == level)
            return &g;
    return nullptr;
}

bool DwLayout::operator==(const DwLayout &o) const
{
    return datawindow == o.datawindow && header == o.header && summary == o.summary && footer == o.footer
        && detail == o.detail && groups == o.groups && columns == o.columns && table == o.table
        && data == o.data && objects == o.objects && htmltable == o.htmltable;
}

void DwLayout::shareEqualParts(const DwLayout &other)
{
    for (size_t i = 0; i < objects.size() && i < other.objects.size(); ++i)
        if (objects[i].kind == other.objects[i].kind)
            objects[i].props.shareIfEqual(other.objects[i].props);
    for (size_t i = 0; i < columns.size() && i < other.columns.size(); ++i)
        columns[i].shareIfEqual(other.columns[i]);
}

bool isObjectKind(QStringView kind)
{
    static const char16_t *const kinds[] = {u"column", u"compute", u"text", u"line", u"rectangle", u"bitmap", u"button"};
    for (const char16_t *k : kinds)
        if (sameKey(kind, QStringView(k)))
            return true;
    return false;
}

std::vector<CodeEntry> parseCodeTable(const QString &values)
{
    // "~/" is a slash within a label ("Letter 8 1~/2 x 11 in~t1/").
    QStringList items;
    QString part;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] == u'~' && i + 1 < values.size() && values[i + 1] == u'/') {
            part += u'/';
            ++i;
        } else if (values[i] == u'/') {
            if (!part.isEmpty())
                items << part;
            part.clear();
        } else {
            part += values[i];
        }
    }
    if (!part.isEmpty())
        items << part;
    std::vector<CodeEntry> table;
    for (const QString &item : items) {
        const qsizetype tab = item.indexOf(u'\t');
        if (tab < 0)
            table.push_back({item, item});
        else
            table.push_back({item.left(tab), item.mid(tab + 1)});
    }
    return table;
}

} // namespace vq::dw
