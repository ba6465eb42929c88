#include "runtime/dw/LayoutSafety.h"

#include <QStringList>

namespace vq::dw {

QString modifyValue(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'~' || c == u'\'' || c == u'"')
            out += u'~';
        out += c;
    }
    out += u'\'';
    return out;
}

namespace {

// Words that start a statement other than a query, or make a query write.
const char16_t *const refusedWords[] = {
    u"insert", u"update", u"delete", u"merge", u"into", u"truncate", u"drop", u"alter", u"create",
    u"grant", u"revoke", u"attach", u"detach", u"pragma", u"vacuum", u"call", u"exec", u"execute",
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool checkSelect(QStringView sql, QString *error)
{
    QStringList words;   // lower case, outside literals and comments
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            for (;;) {
                if (i >= n)
                    return refuse(error, QStringLiteral("unterminated quoted text in the SELECT"));
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {   // doubled quote
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0)
                return refuse(error, QStringLiteral("unterminated comment in the SELECT"));
            i = end + 2;
        } else if (c == u';') {
            return refuse(error, QStringLiteral("a layout's data source is one statement: ';' is not allowed"));
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            words << sql.mid(start, i - start).toString().toLower();
        } else {
            ++i;
        }
    }
    if (words.isEmpty() || (words.first() != u"select" && words.first() != u"with"))
        return refuse(error, QStringLiteral("a layout's data source must be a SELECT statement"));
    for (const QString &w : words)
        for (const char16_t *r : refusedWords)
            if (w == QStringView(r))
                return refuse(error, QStringLiteral("'%1' is not allowed in a layout's SELECT").arg(w.toUpper()));
    return true;
}

} // namespace vq::dw
