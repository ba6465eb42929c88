#include "runtime/core/DateTime.h"

namespace vq {

QString toSqlText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString toSqlText(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    return dt.toString(dt.time().msec() != 0 ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                             : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

namespace {

// Reads 1..maxDigits digits at i; -1 when there is none.
int number(const QString &s, qsizetype &i, int maxDigits)
{
    int v = 0, n = 0;
    while (i < s.size() && n < maxDigits && s[i].isDigit() && s[i].unicode() < 0x80) {
        v = v * 10 + (s[i].unicode() - '0');
        ++i;
        ++n;
    }
    return n ? v : -1;
}

bool take(const QString &s, qsizetype &i, QChar c)
{
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

std::optional<QDateTime> parseDateTime(const QString &input)
{
    const QString s = input.trimmed();
    qsizetype i = 0;
    const qsizetype yearStart = i;
    const int y = number(s, i, 4);
    if (y < 0 || i - yearStart != 4)
        return std::nullopt;
    QChar sep = i < s.size() ? s[i] : QChar();
    if (sep != u'-' && sep != u'/')
        return std::nullopt;
    ++i;
    const int mo = number(s, i, 2);
    if (mo < 0 || !take(s, i, sep))
        return std::nullopt;
    const int d = number(s, i, 2);
    const QDate date(y, mo, d);
    if (d < 0 || !date.isValid())
        return std::nullopt;
    if (i == s.size())
        return QDateTime(date, QTime(0, 0));
    if (!take(s, i, u' ') && !take(s, i, u'T'))
        return std::nullopt;
    const int h = number(s, i, 2);
    if (h < 0 || !take(s, i, u':'))
        return std::nullopt;
    const int mi = number(s, i, 2);
    if (mi < 0)
        return std::nullopt;
    int sec = 0, ms = 0;
    if (take(s, i, u':')) {
        sec = number(s, i, 2);
        if (sec < 0)
            return std::nullopt;
        if (take(s, i, u'.')) {
            // Up to microseconds as PostgreSQL writes them; milliseconds are kept.
            const qsizetype fracStart = i;
            const int frac = number(s, i, 6);
            if (frac < 0)
                return std::nullopt;
            int digits = int(i - fracStart);
            ms = frac;
            for (; digits < 3; ++digits)
                ms *= 10;
            for (; digits > 3; --digits)
                ms /= 10;
        }
    }
    if (i != s.size())
        return std::nullopt;
    const QTime time(h, mi, sec, ms);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QDateTime dateTimeOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return parseDateTime(v.toString()).value_or(QDateTime());
}

} // namespace vq
