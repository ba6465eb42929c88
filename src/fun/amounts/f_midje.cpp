#include "fun/amounts/f_midje.h"

namespace vq {

QString f_midje(const std::optional<Decimal> &ad_je, int ai_wz, int ai_bz)
{
    static const QString capitals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    const bool figures = ai_bz == 1;
    if (!ad_je)
        return QString();
    if (ad_je->isZero())
        return figures ? QStringLiteral("0") : QStringLiteral("零");

    QString boxes = (ad_je->abs() * Decimal(100)).round(0).toString(0);
    if (boxes.size() < 11)
        boxes.prepend(QString(11 - boxes.size(), QLatin1Char('-')));
    if (ai_wz < 1 || ai_wz > boxes.size())
        return figures ? QString() : QStringLiteral("零");

    const QChar c = boxes[ai_wz - 1];
    if (figures)
        return c == QLatin1Char('-') ? QString() : QString(c);
    return c.isDigit() ? QString(capitals[c.digitValue()]) : QStringLiteral("/");
}

QString f_getje_print(const std::optional<Decimal> &as_je, int as_ws)
{
    if (!as_je)
        return QString();
    const QString text = as_je->toString(2);
    const QString boxes = text.left(text.size() - 3) + text.right(2);
    if (as_ws < 1 || as_ws > boxes.size())
        return QString();
    return QString(boxes[boxes.size() - as_ws]);
}

} // namespace vq
