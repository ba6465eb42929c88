#include "fun/conditions.h"

#include <QRegularExpression>

namespace vq {

namespace {

constexpr QChar Escape = u'!';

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

BoundCondition projectScope(const QString &column, const QString &czybm)
{
    return {column + QStringLiteral(" in (select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?)"), {czybm}};
}

} // namespace vq
