// Parser and printer of the syntax text. A hand-written scanner over the characters: layouts are
// parsed every time a window opens, so no regular expressions and no copies of the text.

#include "runtime/dw/DwLayout.h"
#include "runtime/dw/DwLayoutKeys.h"

#include <algorithm>

namespace vq::dw {

namespace {

bool isIdentStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool isIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    return isIdentStart(c) || (u >= '0' && u <= '9') || u == '.' || u == '#' || u == '$';
}

bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\f' || u == '\v';
}

class Parser {
public:
    Parser(QStringView text, QString *error) : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()), m_error(error) {}

    std::optional<DwLayout> run();

private:
    bool fail(const QChar *at, const QString &what);
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }
    bool expect(QChar c, const char *what);
    QStringView ident();
    bool value(QString &out, bool &list, bool selectText);
    bool quoted(QString &out);
    bool listValue(QString &canonical, int depth = 1);
    bool bare(QString &out, bool inList);
    bool properties(PropertyMap &map, DwLayout *tableOf);
    bool dataRows(DwLayout &layout, std::vector<const QChar *> &rowsAt);

    QString shared(const QChar *start, qsizetype n);

    const QChar *m_begin;
    const QChar *m_p;
    const QChar *m_end;
    QString *m_error;
    // Short values repeat (0, yes, detail, 536870912...): one string each per parse.
    QString m_values[512];
};

QString Parser::shared(const QChar *start, qsizetype n)
{
    if (n > 12)
        return QString(start, n);
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= start[i].unicode();
        h *= 16777619u;
    }
    QString &slot = m_values[h & 511];
    if (slot.size() != n || QStringView(slot) != QStringView(start, n))
        slot = QString(start, n);
    return slot;
}

bool Parser::fail(const QChar *at, const QString &what)
{
    if (m_error) {
        int line = 1;
        int column = 1;
        for (const QChar *q = m_begin; q < at && q < m_end; ++q) {
            if (*q == u'\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        *m_error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(what);
    }
    return false;
}

bool Parser::expect(QChar c, const char *what)
{
    skipSpace();
    if (m_p >= m_end || *m_p != c)
        return fail(m_p, QString::fromLatin1(what));
    ++m_p;
    return true;
}

QStringView Parser::ident()
{
    const QChar *start = m_p;
    if (m_p < m_end && isIdentStart(*m_p)) {
        ++m_p;
        while (m_p < m_end && isIdentChar(*m_p))
            ++m_p;
    }
    return QStringView(start, m_p - start);
}

bool Parser::quoted(QString &out)
{
    const QChar *open = m_p++;
    const QChar *start = m_p;
    bool escapes = false;
    while (m_p < m_end && *m_p != u'"') {
        if (*m_p == u'~') {
            escapes = true;
            if (m_p + 1 < m_end)
                ++m_p;
        }
        ++m_p;
    }
    if (m_p >= m_end)
        return fail(open, QStringLiteral("unterminated quoted value"));
    if (!escapes) {
        out = shared(start, m_p - start);
    } else {
        out.clear();
        out.reserve(m_p - start);
        for (const QChar *q = start; q < m_p; ++q) {
            if (*q != u'~' || q + 1 >= m_p) {
                out += *q;
                continue;
            }
            const QChar n = *++q;
            switch (n.unicode()) {
            case '"': case '~': case '(': case ')': case '\'': out += n; break;
            case 't': case 'T': out += u'\t'; break;
            case 'n': case 'N': out += u'\n'; break;
            case 'r': case 'R': out += u'\r'; break;
            default: out += u'~'; out += n; break;
            }
        }
    }
    ++m_p;
    return true;
}

// A list keeps its canonical text: strings quoted with ~" and ~~, bare words as they are,
// items separated by ", ".
bool Parser::listValue(QString &canonical, int depth)
{
    // Lists nest two or three deep in real layouts; a deeper one would only spend the stack.
    constexpr int MaxListDepth = 32;
    if (depth > MaxListDepth)
        return fail(m_p, QStringLiteral("list nested more than %1 deep").arg(MaxListDepth));
    const QChar *open = m_p++;
    canonical += u'(';
    bool first = true;
    for (;;) {
        skipSpace();
        if (m_p >= m_end)
            return fail(open, QStringLiteral("unterminated list"));
        if (*m_p == u')') {
            ++m_p;
            canonical += u')';
            return true;
        }
        if (*m_p == u',') {
            ++m_p;
            continue;
        }
        if (!first)
            canonical += QStringLiteral(", ");
        first = false;
        if (*m_p == u'"') {
            QString s;
            if (!quoted(s))
                return false;
            appendListString(canonical, s);
        } else if (*m_p == u'(') {
            if (!listValue(canonical, depth + 1))
                return false;
        } else {
            QString s;
            if (!bare(s, true))
                return false;
            canonical += s;
        }
    }
}

bool Parser::bare(QString &out, bool inList)
{
    const QChar *start = m_p;
    int depth = 0;
    while (m_p < m_end) {
        const QChar c = *m_p;
        if (isSpace(c) || c == u'"')
            break;
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth == 0)
                break;
            --depth;
        } else if (c == u',' && inList && depth == 0) {
            break;
        }
        ++m_p;
    }
    if (m_p == start)
        return fail(start, QStringLiteral("value expected"));
    if (depth != 0)
        return fail(start, QStringLiteral("unbalanced parenthesis in value"));
    out = shared(start, m_p - start);
    return true;
}

bool Parser::value(QString &out, bool &list, bool)
{
    skipSpace();
    list = false;
    if (m_p >= m_end)
        return fail(m_p, QStringLiteral("value expected"));
    if (*m_p == u'"')
        return quoted(out);
    if (*m_p == u'(') {
        list = true;
        out.clear();
        return listValue(out);
    }
    return bare(out, false);
}

// Reads "key=value ..." up to and including the closing parenthesis. In the table section,
// column=( ... ) entries go to tableOf->columns.
bool Parser::properties(PropertyMap &map, DwLayout *tableOf)
{
    for (;;) {
        skipSpace();
        if (m_p >= m_end)
            return fail(m_p, QStringLiteral("')' expected"));
        if (*m_p == u')') {
            ++m_p;
            map.finish();
            return true;
        }
        const QChar *keyAt = m_p;
        const QStringView key = ident();
        if (key.isEmpty())
            return fail(keyAt, QStringLiteral("property name expected"));
        if (!expect(u'=', "'=' expected"))
            return false;
        if (tableOf && key.size() == 6 && key.compare(u"column", Qt::CaseInsensitive) == 0) {
            if (!expect(u'(', "'(' expected after column="))
                return false;
            PropertyMap column(Section::TableColumn);
            const QChar *entryAt = m_p;
            if (!properties(column, nullptr))
                return false;
            if (!ColumnType::parse(column.value(u"type")))
                return fail(entryAt, QStringLiteral("unknown column type '%1'").arg(column.value(u"type")));
            if (column.value(u"name").isEmpty())
                return fail(entryAt, QStringLiteral("column entry without a name"));
            tableOf->columns.push_back(std::move(column));
            continue;
        }
        QString v;
        bool list = false;
        if (!value(v, list, false))
            return false;
        map.append(key, std::move(v), list);
    }
}

// data(("a", "b", null) ("c", "d", "e")): one list per row; a bare null is a null value.
bool Parser::dataRows(DwLayout &layout, std::vector<const QChar *> &rowsAt)
{
    for (;;) {
        skipSpace();
        if (m_p >= m_end)
            return fail(m_p, QStringLiteral("')' expected"));
        if (*m_p == u')') {
            ++m_p;
            return true;
        }
        if (*m_p != u'(')
            return fail(m_p, QStringLiteral("'(' expected before a data row"));
        rowsAt.push_back(m_p);
        const QChar *open = m_p++;
        DataRow row;
        for (;;) {
            skipSpace();
            if (m_p >= m_end)
                return fail(open, QStringLiteral("unterminated data row"));
            if (*m_p == u')') {
                ++m_p;
                break;
            }
            if (*m_p == u',') {
                ++m_p;
                continue;
            }
            QString v;
            if (*m_p == u'"') {
                if (!quoted(v))
                    return false;
                row.emplace_back(std::move(v));
            } else if (*m_p == u'(') {
                return fail(m_p, QStringLiteral("a data value cannot be a list"));
            } else {
                if (!bare(v, true))
                    return false;
                if (v.compare(u"null", Qt::CaseInsensitive) == 0)
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::move(v));
            }
        }
        layout.data.push_back(std::move(row));
    }
}

std::optional<DwLayout> Parser::run()
{
    DwLayout layout;
    layout.htmltable = PropertyMap(Section::HtmlTable);
    bool seen[8] = {};
    enum { DataWindowSeen, HeaderSeen, SummarySeen, FooterSeen, DetailSeen, TableSeen, HtmlSeen, DataSeen };
    struct Single { const char16_t *kind; int seen; PropertyMap *map; };
    const Single singles[] = {
        {u"datawindow", DataWindowSeen, &layout.datawindow}, {u"header", HeaderSeen, &layout.header},
        {u"summary", SummarySeen, &layout.summary},          {u"footer", FooterSeen, &layout.footer},
        {u"detail", DetailSeen, &layout.detail},             {u"table", TableSeen, &layout.table},
        {u"htmltable", HtmlSeen, &layout.htmltable},
    };
    std::vector<const QChar *> columnObjectsAt;
    std::vector<const QChar *> dataRowsAt;

    for (;;) {
        skipSpace();
        if (m_p >= m_end)
            break;
        const QChar *kindAt = m_p;
        const QStringView kind = ident();
        if (kind.isEmpty())
            return fail(kindAt, QStringLiteral("section or object name expected")), std::nullopt;
        if (!expect(u'(', "'(' expected"))
            return std::nullopt;

        const Single *single = nullptr;
        for (const Single &s : singles)
            if (kind.compare(QStringView(s.kind), Qt::CaseInsensitive) == 0)
                single = &s;
        if (single) {
            if (seen[single->seen])
                return fail(kindAt, QStringLiteral("%1 given twice").arg(kind.toString().toLower())), std::nullopt;
            seen[single->seen] = true;
            if (!properties(*single->map, single->map == &layout.table ? &layout : nullptr))
                return std::nullopt;
        } else if (kind.compare(u"data", Qt::CaseInsensitive) == 0) {
            if (seen[DataSeen])
                return fail(kindAt, QStringLiteral("data given twice")), std::nullopt;
            seen[DataSeen] = true;
            if (!dataRows(layout, dataRowsAt))
                return std::nullopt;
        } else if (kind.compare(u"group", Qt::CaseInsensitive) == 0) {
            PropertyMap g(Section::Group);
            if (!properties(g, nullptr))
                return std::nullopt;
            layout.groups.push_back(std::move(g));
        } else if (isObjectKind(kind)) {
            DwObject o;
            o.kind = internKey(kind);
            if (!properties(o.props, nullptr))
                return std::nullopt;
            if (o.kind == u"column")
                columnObjectsAt.push_back(kindAt);
            layout.objects.push_back(std::move(o));
        } else {
            return fail(kindAt, QStringLiteral("unknown section '%1'").arg(kind.toString())), std::nullopt;
        }
    }
    if (!seen[HtmlSeen])
        layout.htmltable = DwLayout().htmltable;

    for (size_t r = 0; r < layout.data.size(); ++r) {
        if (layout.data[r].size() != layout.columns.size())
            return fail(dataRowsAt[r], QStringLiteral("data row %1 has %2 values, the table %3 columns")
                                           .arg(r + 1).arg(layout.data[r].size()).arg(layout.columns.size())), std::nullopt;
    }

    // A column object shows a column of the table: its id must name one.
    size_t c = 0;
    for (const DwObject &o : layout.objects) {
        if (o.kind != u"column")
            continue;
        const QChar *at = columnObjectsAt[c++];
        bool ok = false;
        const int id = o.props.value(u"id").toInt(&ok);
        if (!ok || id < 1 || id > int(layout.columns.size()))
            return fail(at, QStringLiteral("column %1: id %2 names no column of the table")
                                .arg(o.name(), o.props.value(u"id"))), std::nullopt;
    }
    return layout;
}

// ---- printing ---------------------------------------------------------------------------------

// The text is written into a buffer of its own, grown by doubling: a layout of thousands of
// objects makes hundreds of thousands of small appends, and QString checks each for sharing.
class TextOut {
public:
    explicit TextOut(qsizetype reserve) : m_buf(std::max<qsizetype>(reserve, 64), Qt::Uninitialized), m_p(m_buf.data()) {}
    TextOut &operator+=(QChar c)
    {
        room(1);
        m_p[m_n++] = c;
        return *this;
    }
    TextOut &operator+=(char16_t c) { return *this += QChar(c); }
    TextOut &operator+=(QStringView v)
    {
        append(v.data(), v.size());
        return *this;
    }
    TextOut &operator+=(const QString &v) { return *this += QStringView(v); }
    TextOut &operator+=(QLatin1String v)
    {
        room(v.size());
        for (char c : v)
            m_p[m_n++] = QChar::fromLatin1(c);
        return *this;
    }
    void append(const QChar *p, qsizetype n)
    {
        if (n <= 0)
            return;
        room(n);
        std::copy(p, p + n, m_p + m_n);
        m_n += n;
    }
    QString take()
    {
        m_buf.resize(m_n);
        return std::move(m_buf);
    }

private:
    void room(qsizetype n)
    {
        if (m_n + n <= m_buf.size())
            return;
        m_buf.resize(std::max(m_buf.size() * 2, m_n + n));
        m_p = m_buf.data();
    }
    QString m_buf;
    QChar *m_p;
    qsizetype m_n = 0;
};

bool plainWord(const QString &v, Section section)
{
    if (v.isEmpty())
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t u = v[i].unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '.'
            || u == '+' || u == '-' || u == '#' || u == '%')
            continue;
        // Types such as char(30) stay bare in table entries; elsewhere parentheses are quoted.
        if (section == Section::TableColumn && u == '(' && depth == 0 && i > 0) {
            ++depth;
            continue;
        }
        if (section == Section::TableColumn && u == ')' && depth == 1) {
            --depth;
            continue;
        }
        return false;
    }
    return depth == 0;
}

void appendQuoted(TextOut &out, const QString &v, bool selectText)
{
    out += u'"';
    // Runs between the characters that need a tilde go in whole.
    const QChar *p = v.constData();
    const qsizetype n = v.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        QLatin1String escaped;
        switch (p[i].unicode()) {
        case '"': escaped = QLatin1String("~\""); break;
        case '~': escaped = QLatin1String("~~"); break;
        case '(': escaped = selectText ? QLatin1String() : QLatin1String("~("); break;
        case ')': escaped = selectText ? QLatin1String() : QLatin1String("~)"); break;
        case '\t': escaped = selectText ? QLatin1String() : QLatin1String("~t"); break;
        case '\r': escaped = selectText ? QLatin1String() : QLatin1String("~r"); break;
        case '\n': escaped = selectText ? QLatin1String() : QLatin1String("~n"); break;
        default: continue;
        }
        if (escaped.isEmpty())
            continue;
        out.append(p + run, i - run);
        out += escaped;
        run = i + 1;
    }
    out.append(p + run, n - run);
    out += u'"';
}

void appendProperties(TextOut &out, const PropertyMap &map)
{
    for (const PropertyMap::Entry &e : map) {
        out += e.key;
        out += u'=';
        if (e.list)
            out += e.value;
        else if (!e.quoted && plainWord(e.value, map.section()))
            out += e.value;
        else
            // The SELECT is kept as written: only quotes and tildes are escaped.
            appendQuoted(out, e.value, map.section() == Section::Table && e.key == u"retrieve");
        out += u' ';
    }
}

void appendSection(TextOut &out, QLatin1String kind, const PropertyMap &map)
{
    out += kind;
    out += u'(';
    appendProperties(out, map);
    out += QLatin1String(")\n");
}

} // namespace

std::optional<DwLayout> parseSyntax(QStringView text, QString *error)
{
    if (error)
        error->clear();
    return Parser(text, error).run();
}

QString printSyntax(const DwLayout &l)
{
    TextOut out(4096 + qsizetype(l.objects.size()) * 700);
    appendSection(out, QLatin1String("datawindow"), l.datawindow);
    appendSection(out, QLatin1String("header"), l.header);
    appendSection(out, QLatin1String("summary"), l.summary);
    appendSection(out, QLatin1String("footer"), l.footer);
    appendSection(out, QLatin1String("detail"), l.detail);
    for (const PropertyMap &g : l.groups)
        appendSection(out, QLatin1String("group"), g);
    out += QLatin1String("table(");
    for (const PropertyMap &c : l.columns) {
        out += QLatin1String("column=(");
        appendProperties(out, c);
        out += QLatin1String(")\n");
    }
    appendProperties(out, l.table);
    out += QLatin1String(")\n");
    if (!l.data.empty()) {
        out += QLatin1String("data(");
        for (size_t r = 0; r < l.data.size(); ++r) {
            if (r > 0)
                out += u'\n';
            out += u'(';
            for (size_t c = 0; c < l.data[r].size(); ++c) {
                if (c > 0)
                    out += QLatin1String(", ");
                if (l.data[r][c])
                    appendQuoted(out, *l.data[r][c], false);
                else
                    out += QLatin1String("null");
            }
            out += u')';
        }
        out += QLatin1String(")\n");
    }
    for (const DwObject &o : l.objects) {
        out += o.kind;
        out += u'(';
        appendProperties(out, o.props);
        out += QLatin1String(")\n");
    }
    appendSection(out, QLatin1String("htmltable"), l.htmltable);
    return out.take();
}

} // namespace vq::dw
