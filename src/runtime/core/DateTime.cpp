#include "runtime/core/DateTime.h"

#include <cstring>

namespace vq {

namespace {

// The digits written straight, as the formats below give them: every value bound to a statement
// passes here, and the general formatter costs far more. Years outside 1 to 9999 take the formatter.
void digits(char *at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}

// The text at `out` (23 bytes at least); -1 for a year outside 1 to 9999.
int dateChars(const QDate &d, const QTime *t, char *out)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return -1;
    std::memcpy(out, "0000-00-00 00:00:00.000", 23);
    digits(out, year, 4);
    digits(out + 5, month, 2);
    digits(out + 8, day, 2);
    int n = 10;
    if (t) {
        digits(out + 11, t->hour(), 2);
        digits(out + 14, t->minute(), 2);
        digits(out + 17, t->second(), 2);
        n = 19;
        if (t->msec() != 0) {
            digits(out + 20, t->msec(), 3);
            n = 23;
        }
    }
    return n;
}

} // namespace

int sqlTextChars(const QDate &d, char *out)
{
    return d.isValid() ? dateChars(d, nullptr, out) : 0;
}

int sqlTextChars(const QDateTime &dt, char *out)
{
    if (!dt.isValid())
        return 0;
    const QTime t = dt.time();
    return dateChars(dt.date(), &t, out);
}

QString toSqlText(const QDate &d)
{
    if (!d.isValid())
        return QString();
    char out[SqlTextChars];
    const int n = sqlTextChars(d, out);
    return n >= 0 ? QString::fromLatin1(out, n) : d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString toSqlText(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    char out[SqlTextChars];
    const int n = sqlTextChars(dt, out);
    if (n >= 0)
        return QString::fromLatin1(out, n);
    return dt.toString(dt.time().msec() != 0 ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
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
