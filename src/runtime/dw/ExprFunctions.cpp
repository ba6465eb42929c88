// Built-in functions and aggregates of the expression language.

#include "runtime/core/Clock.h"
#include "runtime/core/Text.h"
#include "runtime/dw/ExpressionImpl.h"
#include "runtime/dw/Format.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

namespace vq::dw {

namespace {

constexpr int Many = 64;

const Builtin builtins[] = {
    {"if", Fn::If, 3, 3},
    {"isnull", Fn::IsNull, 1, 1},
    {"isnumber", Fn::IsNumber, 1, 1},
    {"isdate", Fn::IsDate, 1, 1},
    {"string", Fn::String, 1, 2},
    {"number", Fn::Number, 1, 1},
    {"dec", Fn::Dec, 1, 1},
    {"integer", Fn::Integer, 1, 1},
    {"long", Fn::Long, 1, 1},
    {"real", Fn::Real, 1, 1},
    {"double", Fn::Real, 1, 1},
    {"date", Fn::Date, 1, 3},
    {"datetime", Fn::DateTime, 1, 2},
    {"time", Fn::Time, 1, 3},
    {"today", Fn::Today, 0, 0},
    {"now", Fn::Now, 0, 0},
    {"relativedate", Fn::RelativeDate, 2, 2},
    {"relativetime", Fn::RelativeTime, 2, 2},
    {"daysafter", Fn::DaysAfter, 2, 2},
    {"secondsafter", Fn::SecondsAfter, 2, 2},
    {"year", Fn::Year, 1, 1},
    {"month", Fn::Month, 1, 1},
    {"day", Fn::Day, 1, 1},
    {"hour", Fn::Hour, 1, 1},
    {"minute", Fn::Minute, 1, 1},
    {"second", Fn::Second, 1, 1},
    {"dayname", Fn::DayName, 1, 1},
    {"daynumber", Fn::DayNumber, 1, 1},
    {"left", Fn::Left, 2, 2},
    {"right", Fn::Right, 2, 2},
    {"mid", Fn::Mid, 2, 3},
    {"pos", Fn::Pos, 2, 3},
    {"len", Fn::Len, 1, 1},
    {"trim", Fn::Trim, 1, 1},
    {"lefttrim", Fn::LeftTrim, 1, 1},
    {"righttrim", Fn::RightTrim, 1, 1},
    {"upper", Fn::Upper, 1, 1},
    {"lower", Fn::Lower, 1, 1},
    {"fill", Fn::Fill, 2, 2},
    {"space", Fn::Space, 1, 1},
    {"replace", Fn::Replace, 4, 4},
    {"match", Fn::Match, 2, 2},
    {"abs", Fn::Abs, 1, 1},
    {"round", Fn::Round, 2, 2},
    {"truncate", Fn::Truncate, 2, 2},
    {"ceiling", Fn::Ceiling, 1, 1},
    {"int", Fn::Int, 1, 1},
    {"mod", Fn::Mod, 2, 2},
    {"max", Fn::Max, 2, Many},
    {"min", Fn::Min, 2, Many},
    {"sign", Fn::Sign, 1, 1},
    {"sqrt", Fn::Sqrt, 1, 1},
    {"asc", Fn::Asc, 1, 1},
    {"char", Fn::Char, 1, 1},
    {"getrow", Fn::GetRow, 0, 0},
    {"currentrow", Fn::CurrentRow, 0, 0},
    {"rowcount", Fn::RowCount, 0, 0},
    {"page", Fn::Page, 0, 0},
    {"pagecount", Fn::PageCount, 0, 0},
    {"describe", Fn::Describe, 1, 1},
    {"lookupdisplay", Fn::LookupDisplay, 1, 1},
    {"rgb", Fn::Rgb, 3, 3},
    {"bitmap", Fn::Bitmap, 1, 1},
    {"crosstabsum", Fn::CrosstabSum, 1, 2},
    {"isrownew", Fn::IsRowNew, 0, 0},
    {"isrowmodified", Fn::IsRowModified, 0, 0},
    {"isselected", Fn::IsSelected, 0, 0},
};

// Text of a number given to a text function, and the like: the plain form.
QString asText(const Val &v)
{
    return generalText(v);
}

// number(), dec(), integer(): a text that is no number reads as 0.
std::optional<Decimal> asNumberLenient(const Val &v)
{
    if (auto d = std::get_if<Decimal>(&v))
        return *d;
    if (auto s = std::get_if<QString>(&v))
        return Decimal::parse(*s).value_or(Decimal(0));
    if (auto b = std::get_if<bool>(&v))
        return Decimal(*b ? 1 : 0);
    return std::nullopt;
}

bool asDate(const Val &v, QDate &d)
{
    if (auto p = std::get_if<QDate>(&v))
        d = *p;
    else if (auto p = std::get_if<QDateTime>(&v))
        d = p->date();
    else
        return false;
    return true;
}

bool asTime(const Val &v, QTime &t)
{
    if (auto p = std::get_if<QTime>(&v))
        t = *p;
    else if (auto p = std::get_if<QDateTime>(&v))
        t = p->time();
    else
        return false;
    return true;
}

QString distinctKey(const Val &v)
{
    if (auto d = std::get_if<Decimal>(&v))
        return QLatin1Char('n') + d->normalized().toString();
    return QChar(u'a' + char16_t(v.index())) + generalText(v);
}

int toInt(const Decimal &d)
{
    const long long v = d.toLongLong();
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

const Builtin *findBuiltin(const QString &lowerName)
{
    static const QHash<QString, const Builtin *> index = [] {
        QHash<QString, const Builtin *> h;
        for (const Builtin &b : builtins)
            h.insert(QString::fromLatin1(b.name), &b);
        return h;
    }();
    return index.value(lowerName, nullptr);
}

Val Eval::call(const ExprNode &n, int row)
{
    const auto &a = n.args;
    // Conditionals and null tests look at their arguments themselves.
    switch (n.fn) {
    case Fn::If: {
        const Val c = eval(*a[0], row);
        return eval(*a[truthy(c) ? 1 : 2], row);
    }
    case Fn::IsNull: {
        const Val v = eval(*a[0], row);
        return error.isEmpty() ? Val(isNull(v)) : Val();
    }
    case Fn::IsNumber: {
        const Val v = eval(*a[0], row);
        if (auto s = std::get_if<QString>(&v))
            return Decimal::parse(*s).has_value();
        return std::holds_alternative<Decimal>(v);
    }
    case Fn::IsDate: {
        const Val v = eval(*a[0], row);
        if (auto s = std::get_if<QString>(&v))
            return parseDateText(*s).isValid();
        return std::holds_alternative<QDate>(v) || std::holds_alternative<QDateTime>(v);
    }
    case Fn::LookupDisplay: {
        const int idx = columnOf(*a[0]);
        if (idx <= 0)
            return fail(QStringLiteral("Unknown column '%1'").arg(a[0]->name));
        return ctx.lookupDisplay(idx, row);
    }
    case Fn::GetRow: return Decimal(row);
    case Fn::CurrentRow: return Decimal(ctx.currentRow());
    case Fn::RowCount: return Decimal(ctx.rowCount());
    case Fn::Page: return Decimal(ctx.page(row));
    case Fn::PageCount: return Decimal(ctx.pageCount());
    case Fn::IsRowNew: return ctx.isRowNew(row);
    case Fn::IsRowModified: return ctx.isRowModified(row);
    case Fn::IsSelected: return ctx.isRowSelected(row);
    case Fn::Today: return clock::today();
    case Fn::Now: return clock::now().time();
    default: break;
    }

    QVarLengthArray<Val, 4> v;
    for (const auto &arg : a)
        v.push_back(eval(*arg, row));
    if (!error.isEmpty())
        return {};

    if (n.fn == Fn::Global) {
        const ExprFunction f = findFunction(n.name);
        if (!f)
            return fail(QStringLiteral("Unknown function '%1'").arg(n.name));
        QVariantList args;
        args.reserve(qsizetype(v.size()));
        for (const Val &x : v)
            args << toVariant(x);
        const QVariant r = f(args);
        Val out = fromVariant(r);
        if (isNull(out) && !r.isNull() && (r.typeId() == QMetaType::Double || r.typeId() == QMetaType::Float))
            return fail(QStringLiteral("'%1' gives a number out of range at %2").arg(n.name).arg(n.pos));
        return out;
    }

    // Every other built-in gives null for a null argument.
    for (const Val &x : v)
        if (isNull(x))
            return {};

    auto num = [&](size_t i, Decimal &out) -> bool {
        if (auto d = std::get_if<Decimal>(&v[i])) {
            out = *d;
            return true;
        }
        if (auto s = std::get_if<QString>(&v[i])) {
            if (auto d = Decimal::parse(*s)) {
                out = *d;
                return true;
            }
        }
        fail(QStringLiteral("'%1' expects a number, not a %2").arg(n.name, valueKindName(v[i])));
        return false;
    };
    auto integer = [&](size_t i, int &out) -> bool {
        Decimal d;
        if (!num(i, d))
            return false;
        out = toInt(d);
        return true;
    };
    auto date = [&](size_t i, QDate &out) -> bool {
        if (asDate(v[i], out))
            return true;
        fail(QStringLiteral("'%1' expects a date, not a %2").arg(n.name, valueKindName(v[i])));
        return false;
    };
    auto time = [&](size_t i, QTime &out) -> bool {
        if (asTime(v[i], out))
            return true;
        fail(QStringLiteral("'%1' expects a time, not a %2").arg(n.name, valueKindName(v[i])));
        return false;
    };
    auto text = [&](size_t i) { return asText(v[i]); };
    // fill(), space() and replace() build texts: one beyond the bound is refused, not allocated.
    auto length = [&](int want) -> bool {
        if (want <= MaxExprText)
            return true;
        fail(QStringLiteral("'%1' would give a text of %2 characters, more than %3 at %4")
                 .arg(n.name).arg(want).arg(MaxExprText).arg(n.pos));
        return false;
    };

    Decimal x, y;
    int i1 = 0, i2 = 0, i3 = 0;
    QDate d1, d2;
    QTime t1, t2;
    switch (n.fn) {
    case Fn::String: {
        QString why;
        const QString s = formatValue(toVariant(v[0]), v.size() > 1 ? text(1) : QString(), &why);
        if (!why.isEmpty())
            return fail(QStringLiteral("'string': %1 at %2").arg(why).arg(n.pos));
        return s;
    }
    case Fn::Number: case Fn::Dec: case Fn::Real:
        return asNumberLenient(v[0]).value_or(Decimal(0));
    case Fn::Integer: case Fn::Long:
        return asNumberLenient(v[0]).value_or(Decimal(0)).truncate(0);
    case Fn::Int:
        return asNumberLenient(v[0]).value_or(Decimal(0)).floor();
    case Fn::Date:
        if (v.size() == 3) {
            if (!integer(0, i1) || !integer(1, i2) || !integer(2, i3))
                return {};
            const QDate d(i1, i2, i3);
            return d.isValid() ? Val(d) : Val();
        }
        if (v.size() != 1)
            return fail(QStringLiteral("wrong number of arguments for 'date'"));
        if (asDate(v[0], d1))
            return d1;
        if (auto s = std::get_if<QString>(&v[0])) {
            const QVariant p = parseDateText(*s);
            return p.isValid() ? Val(p.toDate()) : Val();
        }
        return fail(QStringLiteral("'date' cannot read a %1").arg(valueKindName(v[0])));
    case Fn::DateTime:
        if (auto s = std::get_if<QString>(&v[0]); s && v.size() == 1) {
            const QVariant p = parseDateText(*s);
            if (!p.isValid())
                return {};
            return p.typeId() == QMetaType::QDateTime ? p.toDateTime() : QDateTime(p.toDate(), QTime(0, 0));
        }
        if (auto p = std::get_if<QDateTime>(&v[0]); p && v.size() == 1)
            return *p;
        if (!date(0, d1))
            return {};
        if (v.size() > 1 && !time(1, t1))
            return {};
        return QDateTime(d1, v.size() > 1 ? t1 : QTime(0, 0));
    case Fn::Time:
        if (v.size() >= 2) {
            if (!integer(0, i1) || !integer(1, i2) || (v.size() == 3 && !integer(2, i3)))
                return {};
            const QTime t(i1, i2, i3);
            return t.isValid() ? Val(t) : Val();
        }
        if (asTime(v[0], t1))
            return t1;
        if (auto s = std::get_if<QString>(&v[0])) {
            const QVariant p = parseTimeText(*s);
            return p.isValid() ? Val(p.toTime()) : Val();
        }
        return fail(QStringLiteral("'time' cannot read a %1").arg(valueKindName(v[0])));
    case Fn::RelativeDate:
        if (!date(0, d1) || !integer(1, i1))
            return {};
        return d1.addDays(i1);
    case Fn::RelativeTime:
        if (!time(0, t1) || !integer(1, i1))
            return {};
        return t1.addSecs(i1);
    case Fn::DaysAfter:
        if (!date(0, d1) || !date(1, d2))
            return {};
        return Decimal(d1.daysTo(d2));
    case Fn::SecondsAfter: {
        const QDateTime *p = std::get_if<QDateTime>(&v[0]);
        const QDateTime *q = std::get_if<QDateTime>(&v[1]);
        if (p && q)
            return Decimal(p->secsTo(*q));
        if (!time(0, t1) || !time(1, t2))
            return {};
        return Decimal(t1.secsTo(t2));
    }
    case Fn::Year: case Fn::Month: case Fn::Day: case Fn::DayName: case Fn::DayNumber:
        if (!date(0, d1))
            return {};
        switch (n.fn) {
        case Fn::Year: return Decimal(d1.year());
        case Fn::Month: return Decimal(d1.month());
        case Fn::Day: return Decimal(d1.day());
        case Fn::DayNumber: return Decimal(d1.dayOfWeek() % 7 + 1);
        default: {
            static const char *names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
            return QString::fromLatin1(names[d1.dayOfWeek() - 1]);
        }
        }
    case Fn::Hour: case Fn::Minute: case Fn::Second:
        if (!time(0, t1))
            return {};
        return Decimal(n.fn == Fn::Hour ? t1.hour() : n.fn == Fn::Minute ? t1.minute() : t1.second());
    case Fn::Left:
        if (!integer(1, i1))
            return {};
        return vq::text::left(text(0), i1);
    case Fn::Right:
        if (!integer(1, i1))
            return {};
        return vq::text::right(text(0), i1);
    case Fn::Mid:
        if (!integer(1, i1) || (v.size() > 2 && !integer(2, i2)))
            return {};
        return vq::text::mid(text(0), i1, v.size() > 2 ? std::max(i2, 0) : -1);
    case Fn::Pos:
        if (v.size() > 2 && !integer(2, i1))
            return {};
        return Decimal(vq::text::pos(text(0), text(1), v.size() > 2 ? i1 : 1));
    case Fn::Len: return Decimal(vq::text::len(text(0)));
    case Fn::Trim: return vq::text::trim(text(0));
    case Fn::LeftTrim: return vq::text::leftTrim(text(0));
    case Fn::RightTrim: return vq::text::rightTrim(text(0));
    case Fn::Upper: return text(0).toUpper();
    case Fn::Lower: return text(0).toLower();
    case Fn::Fill:
        if (!integer(1, i1) || !length(i1))
            return {};
        return vq::text::fill(text(0), i1);
    case Fn::Space:
        if (!integer(0, i1) || !length(i1))
            return {};
        return QString(std::max(i1, 0), u' ');
    case Fn::Replace: {
        if (!integer(1, i1) || !integer(2, i2))
            return {};
        const QString s = text(0), with = text(3);
        if (!length(int(std::min<qsizetype>(s.size() + with.size(), INT_MAX))))
            return {};
        return vq::text::replace(s, i1, i2, with);
    }
    case Fn::Match: {
        const QRegularExpression re(text(1));
        if (!re.isValid())
            return fail(QStringLiteral("'match' has an invalid pattern '%1'").arg(text(1)));
        return re.match(text(0)).hasMatch();
    }
    case Fn::Abs:
        if (!num(0, x))
            return {};
        return x.abs();
    case Fn::Round: case Fn::Truncate:
        if (!num(0, x) || !integer(1, i1))
            return {};
        return n.fn == Fn::Round ? x.round(i1) : x.truncate(i1);
    case Fn::Ceiling:
        if (!num(0, x))
            return {};
        return x.ceil();
    case Fn::Mod: {
        if (!num(0, x) || !num(1, y))
            return {};
        const auto r = x.mod(y);
        return r ? Val(*r) : fail(QStringLiteral("division by zero"));
    }
    case Fn::Max: case Fn::Min: {
        Val best = v[0];
        for (qsizetype i = 1; i < v.size(); ++i) {
            int c;
            if (!compare(v[i], best, c))
                return {};
            if (n.fn == Fn::Max ? c > 0 : c < 0)
                best = v[i];
        }
        return best;
    }
    case Fn::Sign:
        if (!num(0, x))
            return {};
        return Decimal(x.sign());
    case Fn::Sqrt: {
        if (!num(0, x))
            return {};
        if (x.isNegative())
            return fail(QStringLiteral("square root of a negative number"));
        Decimal r = Decimal::fromDouble(std::sqrt(x.toDouble()));
        if ((r * r) == x.normalized())
            return r;
        return r.round(Decimal::DefaultDivScale);
    }
    case Fn::Asc: {
        const QString s = text(0);
        if (s.isEmpty())
            return Decimal(0);
        return Decimal(int(s.at(0).isHighSurrogate() && s.size() > 1 ? QChar::surrogateToUcs4(s.at(0), s.at(1)) : s.at(0).unicode()));
    }
    case Fn::Char: {
        if (!integer(0, i1))
            return {};
        if (i1 <= 0 || i1 > 0x10FFFF)
            return QString();
        const char32_t c = char32_t(i1);
        return QString::fromUcs4(&c, 1);
    }
    case Fn::Describe:
        return ctx.describe(text(0));
    case Fn::Rgb:
        if (!integer(0, i1) || !integer(1, i2) || !integer(2, i3))
            return {};
        return Decimal((long long)i1 + 256LL * i2 + 65536LL * i3);
    case Fn::Bitmap:
        return v[0];
    case Fn::CrosstabSum:
        if (!integer(0, i1))
            return {};
        return fromVariant(ctx.crosstabSum(i1, row));
    default:
        break;
    }
    return fail(QStringLiteral("Unknown function '%1'").arg(n.name));
}

Val Eval::aggregate(const ExprNode &n, int row)
{
    int first = 1, last = ctx.rowCount();
    switch (n.range) {
    case AggRange::All:
    case AggRange::Crosstab:
        break;
    case AggRange::Group:
        if (!ctx.groupRange(n.number, row, first, last))
            return fail(QStringLiteral("no group %1 for '%2'").arg(n.number).arg(n.name));
        break;
    case AggRange::Page:
        if (!ctx.pageRange(row, first, last)) {
            first = 1;
            last = 0;
        }
        break;
    }
    const ExprCache::Data::Key key{n.id, first, last};
    if (n.agg == Agg::CumulativeSum) {
        if (row < first || row > last)
            return {};
        if (cache) {
            const auto it = cache->running.find(key);
            if (it != cache->running.end())
                return it->second[size_t(row - first)];
        }
    } else if (cache) {
        const auto it = cache->aggregates.find(key);
        if (it != cache->aggregates.end())
            return it->second;
    }

    const ExprNode &arg = *n.args[0];
    const size_t keyStart = n.args.size() - size_t(n.distinctKeys);
    QSet<QString> seen;
    auto isRepeat = [&](int r, const Val &value) {
        QString k;
        if (n.distinctKeys == 0)
            k = distinctKey(value);
        for (size_t i = keyStart; i < n.args.size(); ++i)
            k += distinctKey(eval(*n.args[i], r)) + QChar(0x1f);
        if (seen.contains(k))
            return true;
        seen.insert(k);
        return false;
    };

    Decimal sum;
    long long count = 0;
    Val result;
    std::vector<Val> running;
    if (n.agg == Agg::CumulativeSum)
        running.reserve(size_t(std::max(0, last - first + 1)));
    const int from = n.agg == Agg::Last ? last : first;
    const int to = n.agg == Agg::First ? std::min(first, last) : last;
    for (int r = from; r <= to && first <= last; ++r) {
        const Val value = eval(arg, r);
        if (!error.isEmpty())
            return {};
        if (n.distinct && isRepeat(r, value)) {
            if (n.agg == Agg::CumulativeSum)
                running.push_back(sum);
            continue;
        }
        switch (n.agg) {
        case Agg::First: case Agg::Last:
            result = value;
            break;
        case Agg::Count:
            if (!isNull(value))
                ++count;
            break;
        case Agg::Max: case Agg::Min:
            if (isNull(value))
                break;
            if (isNull(result)) {
                result = value;
            } else {
                int c;
                if (!compare(value, result, c))
                    return {};
                if (n.agg == Agg::Max ? c > 0 : c < 0)
                    result = value;
            }
            break;
        case Agg::Sum: case Agg::Avg: case Agg::CumulativeSum:
            if (!isNull(value)) {
                const Decimal *d = std::get_if<Decimal>(&value);
                if (!d)
                    return fail(QStringLiteral("'%1' expects numbers, not a %2").arg(n.name, valueKindName(value)));
                sum += *d;
                ++count;
            }
            if (n.agg == Agg::CumulativeSum)
                running.push_back(sum);
            break;
        }
    }
    switch (n.agg) {
    case Agg::Sum: result = sum; break;
    case Agg::Avg: result = count ? Val(sum / Decimal(count)) : Val(); break;
    case Agg::Count: result = Decimal(count); break;
    case Agg::CumulativeSum: result = running[size_t(row - first)]; break;
    default: break;
    }
    if (cache) {
        if (n.agg == Agg::CumulativeSum)
            cache->running.emplace(key, std::move(running));
        else
            cache->aggregates.emplace(key, result);
    }
    return result;
}

} // namespace vq::dw
