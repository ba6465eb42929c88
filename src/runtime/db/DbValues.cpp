#include "runtime/db/DbValues.h"
#include "runtime/db/Backend.h"

#include <array>
#include <limits>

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

QString notConnectedText()
{
    return QStringLiteral("数据库未连接");
}

QString parameterCountText(qsizetype takes, qsizetype given)
{
    return QStringLiteral("语句需要%1个参数，给出了%2个").arg(takes).arg(given);
}

QString cursorClosedText()
{
    return QStringLiteral("游标所在的数据库连接已关闭");
}

QString readOnlyWriteText()
{
    return QStringLiteral("只读的读取中不能执行写入数据的语句");
}

namespace {

std::function<void(const TracedStatement &)> &statementTrace()
{
    static std::function<void(const TracedStatement &)> trace;
    return trace;
}

} // namespace

void setStatementTrace(std::function<void(const TracedStatement &)> trace)
{
    statementTrace() = std::move(trace);
}

void Backend::traced(const QString &sql, const QVariantList &params) const
{
    if (const auto &trace = statementTrace())
        trace(TracedStatement{m_owner, sql, params});
}

QString readTimeoutText(int seconds)
{
    return QStringLiteral("读取超过%1秒仍未完成，已停止。请缩小查询范围后重试。").arg(seconds);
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

// A local date-time from its day's first instant, when the zone's offset holds over the whole day:
// QDateTime(date, time) has the C library solve the local time afresh each time (mktime), which
// is most of what reading a date-time column costs, while the epoch's local time is one lookup.
// A day the clock changes on is made the long way. The days are kept by their number, a few years
// of them: a column read in another order than its dates' (batches by material, say) meets each
// day again and again.
QDateTime localDateTime(const QDate &d, const QTime &t)
{
    struct Day {
        qint64 julian = std::numeric_limits<qint64>::min();
        qint64 start = 0;
        bool even = false;
    };
    constexpr qint64 Kept = 1024;
    thread_local std::array<Day, Kept> days;
    Day &day = days[size_t(d.toJulianDay() & (Kept - 1))];
    if (day.julian != d.toJulianDay()) {
        const QDateTime first(d, QTime(0, 0)), noon(d, QTime(12, 0)), last(d, QTime(23, 59, 59, 999));
        day.julian = d.toJulianDay();
        day.even = first.isValid() && noon.isValid() && last.isValid() && first.time() == QTime(0, 0)
                   && last.time() == QTime(23, 59, 59, 999) && first.offsetFromUtc() == noon.offsetFromUtc()
                   && noon.offsetFromUtc() == last.offsetFromUtc();
        day.start = first.toMSecsSinceEpoch();
    }
    if (!day.even)
        return QDateTime(d, t);
    return QDateTime::fromMSecsSinceEpoch(day.start + t.msecsSinceStartOfDay());
}

template <class Ch> QDateTime readDateTime(Reader<Ch> r)
{
    QDate d;
    if (!readDate(r, d))
        return {};
    if (r.atEnd())
        return localDateTime(d, QTime(0, 0));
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
    return localDateTime(d, t);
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
    QString out;
    for (const SqlPiece &p : sqlPieces(sql, SqlReading::SQLite)) {
        const QString part = sql.mid(p.start, p.end - p.start);
        out += p.kind == SqlPiece::Code ? outside(part) : part;
    }
    return out;
}

namespace {

bool pgIdentStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool pgIdentChar(QChar c)
{
    return pgIdentStart(c) || (c >= u'0' && c <= u'9');
}

// The end of a quoted stretch opened at `i` by `quote`: a doubled quote stays inside; with
// `backslash`, a backslash takes the next character with it. -1 when it stays open.
qsizetype quotedEnd(QStringView s, qsizetype i, QChar quote, bool backslash)
{
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (backslash && s[j] == u'\\') {
            ++j;
        } else if (s[j] == quote) {
            if (j + 1 < s.size() && s[j + 1] == quote)
                ++j;
            else
                return j + 1;
        }
    }
    return -1;
}

// "$tag$" at `i` (the tag may be empty): its length, or 0 when none starts there.
qsizetype dollarTag(QStringView s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && pgIdentStart(s[j]))
        while (j < s.size() && pgIdentChar(s[j]))
            ++j;
    return j < s.size() && s[j] == u'$' ? j + 1 - i : 0;
}

qsizetype blockCommentEnd(QStringView s, qsizetype i, bool nested)
{
    int depth = 0;
    for (qsizetype j = i; j + 1 < s.size(); ++j) {
        if (s[j] == u'/' && s[j + 1] == u'*' && (nested || depth == 0)) {
            ++depth;
            ++j;
        } else if (s[j] == u'*' && s[j + 1] == u'/') {
            if (--depth == 0)
                return j + 2;
            ++j;
        }
    }
    return -1;
}

// SQLite's identifier characters: ASCII letters, digits, '_', '$' and every character past ASCII.
bool liteIdentStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}

bool liteIdentChar(QChar c)
{
    return liteIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

bool liteSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The end of the SQLite parameter opened at `i` by $, @, : or #: a name that may hold "::" and
// end in "(...)" up to white space or ')'. `open` when the parenthesis is left open; `i` + 1 when
// no name follows (SQLite refuses that text).
qsizetype liteParameterEnd(QStringView s, qsizetype i, bool &open)
{
    open = false;
    qsizetype j = i + 1;
    int named = 0;
    while (j < s.size()) {
        if (liteIdentChar(s[j])) {
            ++named;
            ++j;
        } else if (s[j] == u'(' && named > 0) {
            ++j;
            while (j < s.size() && !liteSpace(s[j]) && s[j] != u')')
                ++j;
            if (j < s.size() && s[j] == u')')
                return j + 1;
            open = true;
            return j;
        } else if (s[j] == u':' && j + 1 < s.size() && s[j + 1] == u':') {
            j += 2;
        } else {
            break;
        }
    }
    return named > 0 ? j : i + 1;
}

// Whether [from, to) joins two string constants as PostgreSQL does: nothing but white space and
// line comments, with a line end among them. An escape string goes on as one.
bool joinsStrings(QStringView s, qsizetype from, qsizetype to)
{
    bool lineEnd = false;
    for (qsizetype j = from; j < to;) {
        if (s[j] == u'-' && j + 1 < to && s[j + 1] == u'-') {
            while (j < to && s[j] != u'\n' && s[j] != u'\r')
                ++j;
        } else if (s[j] == u'\n' || s[j] == u'\r') {
            lineEnd = true;
            ++j;
        } else if (s[j] == u' ' || s[j] == u'\t' || s[j] == u'\f' || s[j] == u'\v') {
            ++j;
        } else {
            return false;
        }
    }
    return lineEnd;
}

} // namespace

QVector<SqlPiece> sqlPieces(QStringView s, SqlReading reading)
{
    const bool pg = reading == SqlReading::PostgreSQL;
    QVector<SqlPiece> out;
    const qsizetype n = s.size();
    qsizetype code = 0;   // start of the code stretch being read
    auto piece = [&](SqlPiece::Kind kind, qsizetype start, qsizetype end) {
        if (start > code)
            out.append({SqlPiece::Code, code, start});
        out.append({kind, start, end < 0 ? n : end, end < 0});
        code = end < 0 ? n : end;
        return code;
    };
    qsizetype escapeEnd = -1;   // the end of the last escape string
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'\'') {
            // E'...' is one word in front of the quote, not the end of a longer name (which may hold '$').
            const bool escape = pg
                && ((i > code && (s[i - 1] == u'e' || s[i - 1] == u'E')
                     && (i - 1 == code || (!pgIdentChar(s[i - 2]) && s[i - 2] != u'$')))
                    || (escapeEnd >= 0 && joinsStrings(s, escapeEnd, i)));
            i = piece(SqlPiece::Literal, i, quotedEnd(s, i, c, escape));
            if (escape)
                escapeEnd = i;
        } else if (c == u'"' || (!pg && c == u'`')) {
            i = piece(SqlPiece::Name, i, quotedEnd(s, i, c, false));
        } else if (!pg && c == u'[') {
            const qsizetype close = s.indexOf(u']', i + 1);
            i = piece(SqlPiece::Name, i, close < 0 ? -1 : close + 1);
        } else if (c == u'-' && next == u'-') {
            qsizetype j = i + 2;
            while (j < n && s[j] != u'\n' && !(pg && s[j] == u'\r'))
                ++j;
            i = piece(SqlPiece::Comment, i, j);
        } else if (c == u'/' && next == u'*') {
            i = piece(SqlPiece::Comment, i, blockCommentEnd(s, i, pg));
        } else if (pg && c == u'$' && dollarTag(s, i) > 0) {
            const qsizetype tag = dollarTag(s, i);
            const qsizetype close = s.indexOf(s.mid(i, tag), i + tag);
            i = piece(SqlPiece::Literal, i, close < 0 ? -1 : close + tag);
        } else if (pg && pgIdentStart(c)) {
            // A name takes the '$' it holds, so that "a$$" starts no quote.
            while (i < n && (pgIdentChar(s[i]) || s[i] == u'$'))
                ++i;
        } else if (c >= u'0' && c <= u'9') {
            while (i < n && (pgIdentChar(s[i]) || s[i] == u'.'))
                ++i;
        } else if (!pg && (c == u'$' || c == u'@' || c == u':' || c == u'#')) {
            bool open = false;
            const qsizetype end = liteParameterEnd(s, i, open);
            if (end == i + 1 && !open)
                ++i;
            else
                i = piece(SqlPiece::Parameter, i, open ? -1 : end);
        } else if (!pg && c == u'?') {
            // ?NNN: the digits are the parameter's number.
            qsizetype j = i + 1;
            while (j < n && s[j] >= u'0' && s[j] <= u'9')
                ++j;
            i = piece(SqlPiece::Parameter, i, j);
        } else if (!pg && liteIdentStart(c)) {
            while (i < n && liteIdentChar(s[i]))
                ++i;
        } else {
            ++i;
        }
    }
    if (code < n)
        out.append({SqlPiece::Code, code, n});
    return out;
}

} // namespace vq
