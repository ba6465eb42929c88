#include "runtime/db/DbValues.h"

namespace vq {

Dbms dbmsFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"sqlite" || n == u"sqlite3")
        return Dbms::SQLite;
    if (n == u"postgresql" || n == u"postgres" || n == u"psql")
        return Dbms::PostgreSQL;
    return Dbms::None;
}

namespace {

template <class Ch> struct Reader {
    const Ch *p;
    int n;
    int i = 0;
    bool digits(int count, int &out)
    {
        out = 0;
        for (int k = 0; k < count; ++k, ++i) {
            if (i >= n || p[i] < '0' || p[i] > '9')
                return false;
            out = out * 10 + int(p[i] - '0');
        }
        return true;
    }
    bool lit(char c)
    {
        if (i < n && p[i] == Ch(c)) {
            ++i;
            return true;
        }
        return false;
    }
    bool atEnd() const { return i >= n; }
};

template <class Ch> bool readDate(Reader<Ch> &r, QDate &d)
{
    int y, m, day;
    if (!r.digits(4, y) || !r.lit('-') || !r.digits(2, m) || !r.lit('-') || !r.digits(2, day))
        return false;
    d = QDate(y, m, day);
    return d.isValid();
}

template <class Ch> QDateTime readDateTime(Reader<Ch> r)
{
    QDate d;
    if (!readDate(r, d))
        return {};
    if (r.atEnd())
        return QDateTime(d, QTime(0, 0));
    if (!r.lit(' ') && !r.lit('T'))
        return {};
    int h, mi, s = 0, ms = 0;
    if (!r.digits(2, h) || !r.lit(':') || !r.digits(2, mi))
        return {};
    if (r.lit(':')) {
        if (!r.digits(2, s))
            return {};
        if (r.lit('.')) {
            // Milliseconds from up to nine fraction digits.
            int k = 0, frac = 0;
            while (!r.atEnd() && r.p[r.i] >= '0' && r.p[r.i] <= '9') {
                if (k < 3)
                    frac = frac * 10 + int(r.p[r.i] - '0');
                ++k;
                ++r.i;
            }
            if (k == 0)
                return {};
            for (; k < 3; ++k)
                frac *= 10;
            ms = frac;
        }
    }
    if (!r.atEnd())
        return {};
    const QTime t(h, mi, s, ms);
    if (!t.isValid())
        return {};
    return QDateTime(d, t);
}

} // namespace

QDateTime parseSqlDateTime(const char *utf8, int len)
{
    return readDateTime(Reader<char>{utf8, len});
}

QDate parseSqlDate(const char *utf8, int len)
{
    Reader<char> r{utf8, len};
    QDate d;
    if (!readDate(r, d))
        return {};
    if (r.atEnd())
        return d;
    // A date column may hold a date-time text: the date part is the value.
    const QDateTime dt = readDateTime(Reader<char>{utf8, len});
    return dt.isValid() ? dt.date() : QDate();
}

QString mapOutsideQuotes(const QString &sql, const std::function<QString(const QString &)> &outside)
{
    QString out, chunk;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        qsizetype end = -1;
        if (c == u'\'' || c == u'"') {
            end = i + 1;
            while (end < n) {
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        }
        if (end < 0) {
            chunk += c;
            ++i;
            continue;
        }
        out += outside(chunk);
        chunk.clear();
        out += sql.mid(i, end - i);
        i = end;
    }
    out += outside(chunk);
    return out;
}

bool hasSecondStatement(const QString &sql)
{
    const qsizetype n = sql.size();
    bool ended = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (ended && !c.isSpace() && c != u';')
            return true;
        if (c == u'\'' || c == u'"') {
            // '' and "" inside stay inside: the scan simply leaves and re-enters.
            const qsizetype close = sql.indexOf(c, i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            if (eol < 0)
                return false;
            i = eol;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 1;
        } else if (c == u';') {
            ended = true;
        }
    }
    return false;
}

} // namespace vq
