#include "fun/amounts/f_xxzdx.h"

namespace vq {

namespace {

const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// Units by position counted in fen from the right (1 = 分); the 亿 section follows the 万 one.
const QString kUnits = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟万拾佰仟");

void replaceLast(QString &r, const QString &with)
{
    r.chop(1);
    r += with;
}

// A zero in the 万 place writes 万 only when its own section holds a figure.
bool sectionHasFigure(const QString &fen, int p)
{
    const int n = int(fen.size());
    for (int q = p + 1; q <= p + 3 && q <= n; ++q)
        if (fen[n - q] != QLatin1Char('0'))
            return true;
    return false;
}

} // namespace

QString f_xxzdx(const std::optional<Decimal> &xxje)
{
    if (!xxje)
        return QString();
    if (xxje->isZero())
        return QStringLiteral("零");
    // The amount in fen, rounded half up; 64-bit, so large amounts are not cut off.
    const QString fen = QString::number((xxje->abs() * Decimal(100)).round(0).toLongLong());
    if (fen == QLatin1String("0"))
        return QString();
    if (fen.size() > kUnits.size())
        return QString();

    QString r;
    const int n = int(fen.size());
    for (int i = 0; i < n; ++i) {
        const int p = n - i;
        const int d = fen[i].digitValue();
        const bool lastIsZero = r.endsWith(QStringLiteral("零"));
        if (d != 0) {
            r += kDigits[d];
            r += kUnits[p - 1];
        } else if (r.isEmpty()) {
            continue;
        } else if (p == 1) {
            if (lastIsZero)
                replaceLast(r, QStringLiteral("整"));
        } else if (p == 3 || p == 11 || ((p == 7 || p == 15) && sectionHasFigure(fen, p))) {
            if (lastIsZero)
                replaceLast(r, QString(kUnits[p - 1]));
            else
                r += kUnits[p - 1];
        } else if (!lastIsZero) {
            r += QStringLiteral("零");
        }
    }
    return r;
}

QString f_mtrans(const std::optional<Decimal> &f3_ndigit, int f3_ndw)
{
    static const QString units = QStringLiteral("万仟佰拾亿仟佰拾万仟佰拾元");
    static const QString digits = QStringLiteral("壹贰叁肆伍陆柒捌玖零");
    if (!f3_ndigit)
        return QString();
    Decimal m(1);
    for (int i = 0; i < f3_ndw && i < 9; ++i)
        m = m * Decimal(10);
    const QString text = (*f3_ndigit * m).round(2).abs().toString(2);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString integer = text.left(dot);
    const QString decimals = text.mid(dot + 1);

    auto capital = [&](QChar c) {
        const int d = c.digitValue();
        return d == 0 ? digits[9] : digits[d - 1];
    };

    QString r;
    bool wan = false;  // the 万 section holds a figure other than 0
    bool yi = false;   // a figure other than 0 stands above the 亿 figure
    const int k = int(integer.size());
    for (int i = 0; i < k; ++i) {
        const int n = k - i;
        const QChar c = integer[i];
        if (c != QLatin1Char('0')) {
            r += capital(c);
            if (n <= units.size())
                r += units[units.size() - n];
            if (n >= 5 && n <= 8)
                wan = true;
            if (n > 9)
                yi = true;
        } else if (n > 1) {
            if (!r.endsWith(QStringLiteral("零")))
                r += QStringLiteral("零");
            if (n == 5 && wan)
                replaceLast(r, QStringLiteral("万零"));
            if (n == 9 && yi)
                replaceLast(r, QStringLiteral("亿零"));
        } else if (!r.isEmpty()) {
            if (r.endsWith(QStringLiteral("零")))
                replaceLast(r, QStringLiteral("元"));
            else
                r += QStringLiteral("元");
        }
    }
    if (r.isEmpty())
        r = QStringLiteral("零元");

    if (decimals == QLatin1String("00")) {
        r += QStringLiteral("整");
    } else {
        r += capital(decimals[0]);
        r += QStringLiteral("角");
        r += capital(decimals[1]);
        r += QStringLiteral("分");
    }
    return r;
}

} // namespace vq
