#include "runtime/dw/DwSql.h"

namespace vq::dw {

namespace {

bool identStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the text outside quotes and comments: calls `code(i)` for each such character and
// returns false when a quote or comment is left open.
template <typename F>
bool walkCode(const QString &s, F code)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        ++j;   // doubled quote inside
                        continue;
                    }
                    break;
                }
            }
            if (j >= n)
                return false;
            i = j;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 1;
        } else if (!code(i)) {
            return true;
        }
    }
    return true;
}

} // namespace

std::optional<BoundSelect> bindArguments(const QString &select, const std::vector<RetrieveArgument> &declared,
                                         QString *error)
{
    BoundSelect out;
    out.sql.reserve(select.size());
    qsizetype copied = 0;
    QString bad;
    qsizetype skipTo = -1;
    int plainMarks = 0;
    const bool closed = walkCode(select, [&](qsizetype i) {
        if (i < skipTo)
            return true;
        if (select[i] == u'?') {
            out.arguments.push_back(-1 - plainMarks++);
            return true;
        }
        if (select[i] != u':' || i + 1 >= select.size() || !identStart(select[i + 1]))
            return true;
        if ((i > 0 && select[i - 1] == u':'))
            return true;
        qsizetype j = i + 1;
        while (j < select.size() && identChar(select[j]))
            ++j;
        const QStringView name = QStringView(select).mid(i + 1, j - i - 1);
        int index = -1;
        for (size_t a = 0; a < declared.size(); ++a)
            if (name.compare(declared[a].name, Qt::CaseInsensitive) == 0)
                index = int(a);
        if (index < 0) {
            bad = name.toString();
            return false;
        }
        out.sql += QStringView(select).mid(copied, i - copied);
        out.sql += u'?';
        out.arguments.push_back(index);
        copied = j;
        skipTo = j;
        return true;
    });
    if (!bad.isEmpty()) {
        if (error)
            *error = QStringLiteral("SELECT 中的检索参数“:%1”不存在").arg(bad);
        return std::nullopt;
    }
    if (!closed) {
        if (error)
            *error = QStringLiteral("SELECT 中有没有结束的引号或注释");
        return std::nullopt;
    }
    out.sql += QStringView(select).mid(copied);
    return out;
}

bool isSqlName(const QString &name)
{
    // Read in place, without copies of its parts: a save asks it for every column it writes.
    qsizetype start = 0;
    for (int part = 1; part <= 2; ++part) {
        const qsizetype dot = name.indexOf(u'.', start);
        const QStringView p = QStringView(name).mid(start, dot < 0 ? -1 : dot - start);
        if (p.isEmpty() || !(p[0].isLetter() || p[0] == u'_') || p[0].unicode() > 127)
            return false;
        for (QChar c : p)
            if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_'))
                return false;
        if (dot < 0)
            return true;
        start = dot + 1;
    }
    return false;
}

namespace {

bool wordAt(const QString &s, qsizetype i, QStringView word)
{
    if (i + word.size() > s.size() || QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    return (i == 0 || !identChar(s[i - 1])) && (i + word.size() == s.size() || !identChar(s[i + word.size()]));
}

} // namespace

std::optional<SelectList> selectList(const QString &s)
{
    SelectList out;
    int depth = 0;
    qsizetype start = -1;   // the current item's first character
    qsizetype comma = -1;
    auto close = [&](qsizetype end) {
        qsizetype a = start;
        qsizetype b = end;
        while (a < b && s[a].isSpace())
            ++a;
        while (b > a && s[b - 1].isSpace())
            --b;
        out.items.push_back({a, b, comma});
    };
    const bool closed = walkCode(s, [&](qsizetype i) {
        const QChar c = s[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0) {
            if (start < 0) {
                if (wordAt(s, i, u"select"))
                    start = i + 6;
            } else if (c == u',') {
                close(i);
                comma = i;
                start = i + 1;
            } else if (wordAt(s, i, u"from")) {
                close(i);
                out.from = i;
                return false;
            }
        }
        return true;
    });
    if (!closed || out.from < 0)
        return std::nullopt;
    SelectList::Item &first = out.items.front();
    for (QStringView quantifier : {QStringView(u"distinct"), QStringView(u"all")}) {
        if (wordAt(s, first.start, quantifier)) {
            first.start += quantifier.size();
            while (first.start < first.end && s[first.start].isSpace())
                ++first.start;
        }
    }
    return out;
}

std::optional<QString> appendSelectItem(const QString &select, const QString &item)
{
    const auto list = selectList(select);
    if (!list)
        return std::nullopt;
    return select.left(list->from) + u',' + item + u' ' + select.mid(list->from);
}

std::optional<QString> removeSelectItem(const QString &select, int index)
{
    const auto list = selectList(select);
    if (!list || index < 1 || index > int(list->items.size()) || list->items.size() < 2)
        return std::nullopt;
    const SelectList::Item &it = list->items[size_t(index - 1)];
    // The comma before the item goes with it; the first item takes the comma after it instead.
    const qsizetype from = index > 1 ? it.comma : it.start;
    qsizetype to = index > 1 ? it.end : list->items[size_t(index)].start;
    // "a ,b ,c" loses " ,b" whole rather than leaving two blanks.
    if (from > 0 && select[from - 1] == u' ' && to < select.size() && select[to] == u' ')
        ++to;
    return select.left(from) + select.mid(to);
}

} // namespace vq::dw
