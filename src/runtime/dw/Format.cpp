// Display formats: number pictures, date and time pictures, and reading edited text back.

#include "runtime/dw/Format.h"

#include "runtime/dw/ExpressionImpl.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace vq::dw {

namespace {

// Splits "pos;neg;zero;null" at semicolons outside quotes.
QStringList splitSections(const QString &f)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\\' && i + 1 < f.size()) {
            cur += c;
            cur += f[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Replaces the bracketed keywords and drops colour prefixes; true in *general for "[general]"
// or a section with nothing else in it.
QString resolveBrackets(const QString &section, bool *general)
{
    QString out;
    bool quoted = false;
    *general = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'[' && !quoted) {
            const qsizetype end = section.indexOf(u']', i);
            if (end > i) {
                const QString word = section.mid(i + 1, end - i - 1).trimmed().toLower();
                if (word == QLatin1String("general"))
                    *general = true;
                else if (word == QLatin1String("shortdate"))
                    out += QStringLiteral("yyyy-mm-dd");
                else if (word == QLatin1String("time"))
                    out += QStringLiteral("hh:mm:ss");
                i = end;
                continue;
            }
        }
        out += c;
    }
    if (out.trimmed().isEmpty())
        *general = true;
    return out;
}

// A piece of a picture: one character of meaning, or literal text.
struct Piece {
    QChar code;    // '#', '0', '.', ',' for numbers; 0 for literal text
    QString text;
};

std::vector<Piece> splitPicture(const QString &s, const QString &codes)
{
    std::vector<Piece> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            out.push_back({QChar(), QString(s[++i])});
        } else if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            out.push_back({QChar(), s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (codes.contains(c)) {
            out.push_back({c, QString()});
        } else {
            out.push_back({QChar(), QString(c)});
        }
    }
    return out;
}

struct NumberPicture {
    QString prefix, suffix;
    int minInt = 0;
    bool group = false;
    bool point = false;
    int minFrac = 0, maxFrac = 0;
    bool percent = false;
    bool hasDigits = false;
};

NumberPicture parseNumberPicture(const QString &s)
{
    NumberPicture p;
    const std::vector<Piece> pieces = splitPicture(s, QStringLiteral("#0.,"));
    int first = -1, last = -1;
    for (int i = 0; i < int(pieces.size()); ++i) {
        const QChar c = pieces[size_t(i)].code;
        if (c == u'#' || c == u'0') {
            p.hasDigits = true;
            last = i;
        }
        if ((c == u'#' || c == u'0' || c == u'.') && first < 0)
            first = i;
        if (c == u'.' && first >= 0)
            last = std::max(last, i);
        if (pieces[size_t(i)].code.isNull() && pieces[size_t(i)].text == QLatin1String("%"))
            p.percent = true;
    }
    if (!p.hasDigits)
        return p;
    bool inFraction = false;
    bool zeroSeen = false;
    for (int i = 0; i < int(pieces.size()); ++i) {
        const Piece &pc = pieces[size_t(i)];
        if (i < first || i > last) {
            const QString t = pc.code.isNull() ? pc.text : QString(pc.code);
            (i < first ? p.prefix : p.suffix) += t;
            continue;
        }
        if (pc.code == u'.') {
            if (!inFraction)
                p.point = true;
            inFraction = true;
        } else if (pc.code == u',') {
            if (!inFraction)
                p.group = true;
        } else if (pc.code == u'#' || pc.code == u'0') {
            if (inFraction) {
                ++p.maxFrac;
                if (pc.code == u'0')
                    p.minFrac = p.maxFrac;
            } else {
                zeroSeen = zeroSeen || pc.code == u'0';
                if (zeroSeen)
                    ++p.minInt;
            }
        }
    }
    return p;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString formatNumber(Decimal d, const NumberPicture &p, bool withMinus)
{
    if (p.percent)
        d = d * Decimal(100);
    const Decimal r = d.round(p.maxFrac);
    const bool negative = r.isNegative();
    const QString s = r.abs().toString(p.maxFrac);
    const qsizetype dot = s.indexOf(u'.');
    QString whole = dot < 0 ? s : s.left(dot);
    QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    while (fraction.size() > p.minFrac && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == QLatin1String("0") && p.minInt == 0)
        whole.clear();
    while (whole.size() < p.minInt)
        whole.prepend(u'0');
    if (p.group)
        whole = groupThousands(whole);
    QString out;
    if (negative && withMinus)
        out += u'-';
    out += p.prefix + whole;
    if (p.point && !fraction.isEmpty())
        out += u'.' + fraction;
    return out + p.suffix;
}

QString literalText(const QString &section)
{
    QString out;
    for (const Piece &pc : splitPicture(section, QString()))
        out += pc.text;
    return out;
}

// Date and time pictures.
struct DatePiece {
    QChar code;   // y m M(minutes) d h s f a(am/pm) p(a/p); 0 for literal
    int count = 0;
    QString text;
};

std::vector<DatePiece> parseDatePicture(const QString &s)
{
    std::vector<DatePiece> out;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const QChar lc = c.toLower();
        if (c == u'\\' && i + 1 < s.size()) {
            out.push_back({QChar(), 0, QString(s[i + 1])});
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            out.push_back({QChar(), 0, s.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        if (s.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out.push_back({u'a', 5, {}});
            i += 5;
            continue;
        }
        if (s.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out.push_back({u'p', 3, {}});
            i += 3;
            continue;
        }
        if (QStringLiteral("ymdhsf").contains(lc) && c.unicode() < 128) {
            int n = 0;
            while (i + n < s.size() && s[i + n].toLower() == lc)
                ++n;
            out.push_back({lc, n, {}});
            i += n;
            continue;
        }
        out.push_back({QChar(), 0, QString(c)});
        ++i;
    }
    // "m" or "mm" right after an hour or right before seconds means minutes.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].code != u'm' || out[i].count > 2)
            continue;
        QChar before, after;
        for (size_t k = i; k-- > 0;)
            if (!out[k].code.isNull()) { before = out[k].code; break; }
        for (size_t k = i + 1; k < out.size(); ++k)
            if (!out[k].code.isNull()) { after = out[k].code; break; }
        if (before == u'h' || after == u's')
            out[i].code = u'M';
    }
    return out;
}

// A list formats the same few pictures on every row of every paint: each is read once. The
// pieces are handed out as copies, so no caller holds on to the table.
std::vector<DatePiece> datePicture(const QString &s)
{
    thread_local QHash<QString, std::vector<DatePiece>> read;
    if (const auto it = read.constFind(s); it != read.cend())
        return *it;
    // Layouts hold a handful; pictures built at run time must not grow the table without end.
    if (read.size() >= 256)
        read.clear();
    return *read.insert(s, parseDatePicture(s));
}

bool hasDateCodes(const std::vector<DatePiece> &pic)
{
    for (const DatePiece &p : pic)
        if (!p.code.isNull())
            return true;
    return false;
}

// Hours (and minutes or seconds), no year, month or day: "hh:mm".
bool timeOfDayOnly(const std::vector<DatePiece> &pic)
{
    bool hours = false;
    for (const DatePiece &p : pic) {
        if (p.code == u'y' || p.code == u'm' || p.code == u'd')
            return false;
        hours = hours || p.code == u'h';
    }
    return hours;
}

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

const char *const monthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
const char *const dayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString formatDate(const QDate &date, const QTime &time, const std::vector<DatePiece> &pic)
{
    bool twelve = false;
    for (const DatePiece &p : pic)
        twelve = twelve || p.code == u'a' || p.code == u'p';
    QString out;
    for (const DatePiece &p : pic) {
        const int n = p.count;
        switch (p.code.unicode()) {
        case 0: out += p.text; break;
        case 'y': out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4); break;
        case 'm':
            if (n >= 4) out += QString::fromLatin1(monthNames[date.month() - 1]);
            else if (n == 3) out += QString::fromLatin1(monthNames[date.month() - 1]).left(3);
            else out += pad(date.month(), n);
            break;
        case 'd':
            if (n >= 4) out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]);
            else if (n == 3) out += QString::fromLatin1(dayNames[date.dayOfWeek() - 1]).left(3);
            else out += pad(date.day(), n);
            break;
        case 'h': {
            int h = time.hour();
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += pad(h, std::min(n, 2));
            break;
        }
        case 'M': out += pad(time.minute(), n); break;
        case 's': out += pad(time.second(), std::min(n, 2)); break;
        case 'f': out += (pad(time.msec(), 3) + QString(std::max(0, n - 3), u'0')).left(n); break;
        case 'a': out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"); break;
        case 'p': out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p"); break;
        default: break;
        }
    }
    return out;
}

QString generalForm(const Val &v)
{
    switch (v.index()) {
    case 1: return std::get<bool>(v) ? QStringLiteral("true") : QStringLiteral("false");
    case 2: return std::get<Decimal>(v).normalized().toString();
    case 3: return std::get<QString>(v);
    case 4: return std::get<QDate>(v).toString(QStringLiteral("yyyy-MM-dd"));
    case 5: return std::get<QTime>(v).toString(QStringLiteral("HH:mm:ss"));
    case 6: return std::get<QDateTime>(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return {};
    }
}

int fractionToMsec(const QString &digits)
{
    return digits.isEmpty() ? 0 : (digits + QStringLiteral("00")).left(3).toInt();
}

} // namespace

QString formatValue(const QVariant &value, const QString &format, QString *error)
{
    if (error)
        error->clear();
    const Val v = fromVariant(value);
    const QStringList sections = splitSections(format);
    bool general = false;
    if (isNull(v)) {
        return sections.size() >= 4 ? literalText(resolveBrackets(sections[3], &general)) : QString();
    }
    if (const Decimal *d = std::get_if<Decimal>(&v)) {
        int index = 0;
        if (d->isZero() && sections.size() >= 3)
            index = 2;
        else if (d->isNegative() && sections.size() >= 2)
            index = 1;
        const QString section = resolveBrackets(sections[index], &general);
        if (general)
            return generalForm(v);
        const NumberPicture pic = parseNumberPicture(section);
        if (!pic.hasDigits)
            return index == 0 ? generalForm(v) : literalText(section);
        try {
            return formatNumber(index == 0 ? *d : d->abs(), pic, index == 0);
        } catch (const std::overflow_error &) {
            if (error)
                *error = QStringLiteral("the number is out of range for the format '%1'").arg(format);
            return QString();
        }
    }
    QDate date;
    QTime time(0, 0);
    switch (v.index()) {
    case 4: date = std::get<QDate>(v); break;
    case 5: date = QDate(1900, 1, 1); time = std::get<QTime>(v); break;
    case 6: date = std::get<QDateTime>(v).date(); time = std::get<QDateTime>(v).time(); break;
    default: return generalForm(v);
    }
    const QString section = resolveBrackets(sections[0], &general);
    if (general || !date.isValid())
        return generalForm(v);
    const std::vector<DatePiece> pic = datePicture(section);
    if (!hasDateCodes(pic))
        return generalForm(v);
    return formatDate(date, time.isValid() ? time : QTime(0, 0), pic);
}

QVariant parseDateText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.:](\d{1,6}))?)?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return {};
    if (m.captured(4).isEmpty())
        return d;
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), fractionToMsec(m.captured(7)));
    if (!t.isValid())
        return {};
    return QDateTime(d, t);
}

QVariant parseTimeText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.:](\d{1,6}))?)?$)"));
    const QString s = text.trimmed();
    const auto m = re.match(s);
    if (!m.hasMatch()) {
        const QVariant dt = parseDateText(s);
        return dt.typeId() == QMetaType::QDateTime ? QVariant(dt.toDateTime().time()) : QVariant();
    }
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), fractionToMsec(m.captured(4)));
    return t.isValid() ? QVariant(t) : QVariant();
}

namespace {

// The number without its grouping: a comma or a space stands only between groups of three digits
// before the point, one kind throughout, so "1,2" and "1 2" are no number and never 12.
std::optional<QString> ungrouped(const QString &s)
{
    const qsizetype sign = s.startsWith(u'-') || s.startsWith(u'+') ? 1 : 0;
    qsizetype point = s.indexOf(u'.');
    if (point < 0)
        point = s.size();
    QString out = s.left(sign);
    QChar separator;
    qsizetype run = 0;
    for (qsizetype i = sign; i < point; ++i) {
        const QChar c = s[i];
        if (c != u',' && c != u' ') {
            out += c;
            ++run;
            continue;
        }
        const bool fits = separator.isNull() ? run >= 1 && run <= 3 : c == separator && run == 3;
        if (!fits)
            return std::nullopt;
        separator = c;
        run = 0;
    }
    if (!separator.isNull() && run != 3)
        return std::nullopt;
    const QString rest = s.mid(point);
    if (rest.contains(u',') || rest.contains(u' '))
        return std::nullopt;
    return out + rest;
}

QVariant parseNumber(const QString &text, const QStringList &sections, bool *ok)
{
    QString s = text.trimmed();
    bool negative = false;
    bool percent = false;
    for (qsizetype i = 0; i < sections.size() && i < 2; ++i) {
        bool general;
        const NumberPicture p = parseNumberPicture(resolveBrackets(sections[i], &general));
        if (!p.hasDigits)
            continue;
        percent = percent || p.percent;
        const QString prefix = p.prefix.trimmed(), suffix = p.suffix.trimmed();
        const bool hasPrefix = !prefix.isEmpty() && s.startsWith(prefix);
        const bool hasSuffix = !suffix.isEmpty() && s.endsWith(suffix);
        if ((prefix.isEmpty() || hasPrefix) && (suffix.isEmpty() || hasSuffix) && (hasPrefix || hasSuffix)) {
            s = s.mid(prefix.size(), s.size() - prefix.size() - suffix.size()).trimmed();
            negative = i == 1;
            break;
        }
    }
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.endsWith(u'%')) {
        percent = true;
        s.chop(1);
        s = s.trimmed();
    }
    // A typed number is plain digits: "1e1" is no number, as "1,2" is none.
    const std::optional<QString> plain = ungrouped(s);
    const bool exponent = plain && plain->contains(u'e', Qt::CaseInsensitive);
    auto d = plain && !exponent ? Decimal::parse(*plain) : std::nullopt;
    if (!d) {
        *ok = false;
        return {};
    }
    if (percent)
        d = d->divide(Decimal(100), std::min(Decimal::MaxScale, d->scale() + 2));
    if (negative)
        d = -*d;
    return QVariant::fromValue(*d);
}

// Reads date and time fields in the order the picture names them.
bool parseByPicture(const QString &text, const std::vector<DatePiece> &pic, QDate &date, QTime &time, bool &hasDate)
{
    QString pattern = QStringLiteral("^");
    std::vector<QChar> fields;
    for (const DatePiece &p : pic) {
        switch (p.code.unicode()) {
        case 0:
            for (QChar c : p.text)
                pattern += c.isSpace() ? QStringLiteral("\\s*") : QRegularExpression::escape(QString(c));
            continue;
        case 'y': pattern += p.count <= 2 ? QStringLiteral("(\\d{2})") : QStringLiteral("(\\d{4})"); break;
        case 'm': pattern += p.count >= 3 ? QStringLiteral("([A-Za-z]+)") : QStringLiteral("(\\d{1,2})"); break;
        case 'd':
            if (p.count >= 3) {
                pattern += QStringLiteral("[A-Za-z]+");
                continue;
            }
            pattern += QStringLiteral("(\\d{1,2})");
            break;
        case 'f': pattern += QStringLiteral("(\\d+)"); break;
        case 'a': case 'p': pattern += QStringLiteral("(am|pm|a|p)"); break;
        default: pattern += QStringLiteral("(\\d{1,2})"); break;
        }
        fields.push_back(p.code);
    }
    pattern += u'$';
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    int y = -1, mo = -1, d = -1, h = 0, mi = 0, s = 0, ms = 0;
    bool pm = false, twelve = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString c = m.captured(int(i) + 1);
        switch (fields[i].unicode()) {
        case 'y': y = c.size() == 2 ? (c.toInt() < 50 ? 2000 : 1900) + c.toInt() : c.toInt(); break;
        case 'm':
            if (c.at(0).isDigit())
                mo = c.toInt();
            else
                for (int k = 0; k < 12; ++k)
                    if (QString::fromLatin1(monthNames[k]).startsWith(c, Qt::CaseInsensitive) && c.size() >= 3)
                        mo = k + 1;
            break;
        case 'd': d = c.toInt(); break;
        case 'h': h = c.toInt(); break;
        case 'M': mi = c.toInt(); break;
        case 's': s = c.toInt(); break;
        case 'f': ms = fractionToMsec(c); break;
        default: twelve = true; pm = c.startsWith(u'p', Qt::CaseInsensitive); break;
        }
    }
    if (twelve)
        h = h % 12 + (pm ? 12 : 0);
    // A picture of year and month only ("yyyy-mm") names the month: its first day.
    if (y >= 0 && mo >= 0 && d < 0 && std::none_of(fields.begin(), fields.end(), [](QChar f) { return f == u'd'; }))
        d = 1;
    hasDate = y >= 0 && mo >= 0 && d >= 0;
    date = hasDate ? QDate(y, mo, d) : QDate();
    time = QTime(h, mi, s, ms);
    return (!hasDate || date.isValid()) && time.isValid();
}

} // namespace

QVariant parseEdited(const QString &text, const QString &format, EditType type, bool *ok)
{
    bool dummy;
    bool &good = ok ? *ok : dummy;
    good = true;
    if (type == EditType::Text)
        return text;
    if (text.trimmed().isEmpty())
        return {};
    const QStringList sections = splitSections(format);
    if (type == EditType::Number)
        return parseNumber(text, sections, &good);

    bool general;
    const std::vector<DatePiece> pic = datePicture(resolveBrackets(sections[0], &general));
    QDate date;
    QTime time(0, 0);
    bool hasDate = false;
    if (general || !hasDateCodes(pic) || !parseByPicture(text, pic, date, time, hasDate)) {
        const QVariant p = type == EditType::Time ? parseTimeText(text) : parseDateText(text);
        if (!p.isValid()) {
            good = false;
            return {};
        }
        if (p.typeId() == QMetaType::QTime) {
            time = p.toTime();
        } else if (p.typeId() == QMetaType::QDateTime) {
            date = p.toDateTime().date();
            time = p.toDateTime().time();
        } else {
            date = p.toDate();
        }
        hasDate = date.isValid();
    }
    switch (type) {
    case EditType::Time:
        return time;
    case EditType::Date:
        if (!hasDate)
            break;
        return date;
    default:
        // A date-time typed through a picture of the time of day alone keeps that time on the
        // system's day of no date.
        if (!hasDate && timeOfDayOnly(pic))
            return QDateTime(QDate(1900, 1, 1), time);
        if (!hasDate)
            break;
        return QDateTime(date, time);
    }
    good = false;
    return {};
}

} // namespace vq::dw
