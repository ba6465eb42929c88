#include "fun/conditions/conditions.h"

#include "runtime/db/Transaction.h"

#include <QRegularExpression>

namespace vq {

namespace {

constexpr QChar Escape = u'!';

// The values as a JSON array of strings, written straight out: a save lists its receivables with
// this, and a JSON document built value by value cost more than the statement it binds to.
QString jsonStrings(const QStringList &values)
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    qsizetype size = 2;
    for (const QString &v : values)
        size += v.size() + 3;
    out.reserve(size);
    out += u'[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += u',';
        out += u'"';
        // Runs that need no escape go in whole: codes mostly are one such run.
        const QString &v = values[i];
        qsizetype from = 0;
        for (qsizetype k = 0; k < v.size(); ++k) {
            const char16_t u = v[k].unicode();
            if (u != u'"' && u != u'\\' && u >= 0x20)
                continue;
            out.append(v.constData() + from, k - from);
            from = k + 1;
            if (u < 0x20) {
                out += QLatin1String("\\u00");
                out += QLatin1Char(hex[u >> 4]);
                out += QLatin1Char(hex[u & 0xf]);
            } else {
                out += u'\\';
                out += QChar(u);
            }
        }
        out.append(v.constData() + from, v.size() - from);
        out += u'"';
    }
    out += u']';
    return out;
}

} // namespace

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == Escape)
            out += Escape;
        out += c;
    }
    return out;
}

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

BoundCondition containsLiteral(const QString &column, const QString &text)
{
    return {column + QStringLiteral(" like ? escape '!'"), {QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%')}};
}

BoundCondition containsPattern(const QString &column, const QString &text)
{
    return {column + QStringLiteral(" like ?"), {QLatin1Char('%') + text + QLatin1Char('%')}};
}

BoundCondition oneOf(Dbms dbms, const QString &column, const QStringList &values)
{
    if (dbms == Dbms::PostgreSQL) {
        // An array literal: each element quoted, its quotes and backslashes escaped. Sent untyped,
        // it takes the column's own type, so char columns compare as char.
        QString array = QStringLiteral("{");
        for (qsizetype i = 0; i < values.size(); ++i) {
            QString v = values[i];
            v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
            array += (i ? QStringLiteral(",\"") : QStringLiteral("\"")) + v + QLatin1Char('"');
        }
        array += QLatin1Char('}');
        return {column + QStringLiteral(" = any(?)"), {array}};
    }
    return {column + QStringLiteral(" in (select value from json_each(?))"), {jsonStrings(values)}};
}

BoundCondition projectScope(const QString &column, const QString &czybm)
{
    return {column + QStringLiteral(" in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)"), {czybm}};
}

QStringList sqxmCodes(const QString &sqxm)
{
    QStringList codes;
    for (qsizetype i = 0; i < sqxm.size(); ++i) {
        if (sqxm[i] != u'\'')
            continue;
        QString code;
        for (++i; i < sqxm.size(); ++i) {
            if (sqxm[i] == u'\'') {
                if (i + 1 < sqxm.size() && sqxm[i + 1] == u'\'') {
                    code += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            code += sqxm[i];
        }
        codes << code.trimmed();
    }
    return codes;
}

} // namespace vq
