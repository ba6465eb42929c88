#include "reclib/rooms/room_areas.h"

#include <QHash>

namespace vq {

namespace {

using Opt = std::optional<Decimal>;

bool above0(const Opt &v)
{
    return v && *v > Decimal(0);
}

Opt minus(const Opt &a, const Opt &b)
{
    return a && b ? Opt(*a - *b) : Opt();
}
Opt plus(const Opt &a, const Opt &b)
{
    return a && b ? Opt(*a + *b) : Opt();
}
Opt oneMinus(const Opt &c)
{
    return c ? Opt(Decimal(1) - *c) : Opt();
}
Opt times(const Opt &a, const Opt &b, int decimals)
{
    return a && b ? Opt((*a * *b).round(decimals)) : Opt();
}

// A division; a zero divisor marks the whole derivation void.
struct Divider {
    bool byZero = false;
    Opt operator()(const Opt &a, const Opt &b, int decimals)
    {
        if (!a || !b)
            return Opt();
        if (b->isZero()) {
            byZero = true;
            return Opt();
        }
        return (*a / *b).round(decimals);
    }
};

} // namespace

RoomAreas deriveAreas(RoomAreas a, const QString &filled)
{
    const Opt g = a.gross, i = a.inner, s = a.shared, c = a.coefficient;
    RoomAreas d = a;
    Divider div;
    if (filled == QLatin1String("fdn_jzmj")) {
        if (above0(i)) {
            d.shared = minus(g, i);
            d.coefficient = div(d.shared, g, 6);
        } else if (above0(s)) {
            d.inner = minus(g, s);
            d.coefficient = div(s, g, 6);
        } else if (above0(c)) {
            d.shared = times(g, c, 3);
            d.inner = minus(g, d.shared);
        } else {
            return a;
        }
    } else if (filled == QLatin1String("fdn_tnmj")) {
        if (above0(g)) {
            d.shared = minus(g, i);
            d.coefficient = div(d.shared, g, 6);
        } else if (above0(s)) {
            d.gross = plus(i, s);
            d.coefficient = div(s, d.gross, 6);
        } else if (above0(c)) {
            d.gross = div(i, oneMinus(c), 3);
            d.shared = minus(d.gross, i);
        } else {
            return a;
        }
    } else if (filled == QLatin1String("fdn_gtmj")) {
        if (above0(g)) {
            d.inner = minus(g, s);
            d.coefficient = div(s, g, 6);
        } else if (above0(i)) {
            d.gross = plus(i, s);
            d.coefficient = div(s, d.gross, 6);
        } else if (above0(c)) {
            d.gross = div(s, c, 3);
            d.inner = minus(d.gross, s);
        } else {
            return a;
        }
    } else if (filled == QLatin1String("fdn_gtxs")) {
        if (above0(g)) {
            d.inner = times(g, oneMinus(c), 3);
            d.shared = minus(g, d.inner);
        } else if (above0(i)) {
            d.gross = div(i, oneMinus(c), 3);
            d.shared = minus(d.gross, i);
        } else if (above0(s)) {
            d.gross = div(s, c, 3);
            d.inner = minus(d.gross, s);
        } else {
            return a;
        }
    } else {
        return a;
    }
    // A zero divisor (a coefficient of 1, a gross area of 0) leaves the figures as entered.
    return div.byZero ? a : d;
}

QString negativeAreaRefusal(const QString &column, const QString &text)
{
    static const QHash<QString, QString> areas = {{QStringLiteral("fdn_jzmj"), QStringLiteral("建筑面积")},
                                                  {QStringLiteral("fdn_tnmj"), QStringLiteral("套内面积")},
                                                  {QStringLiteral("fdn_gtmj"), QStringLiteral("公摊面积")},
                                                  {QStringLiteral("fdn_symj"), QStringLiteral("使用面积")}};
    const auto area = areas.constFind(column);
    if (area == areas.constEnd())
        return {};
    const std::optional<Decimal> v = Decimal::parse(QString(text).remove(QLatin1Char(',')).trimmed());
    return v && *v < Decimal(0) ? QStringLiteral("%1不能小于零！").arg(*area) : QString();
}

} // namespace vq
