#include "runtime/core/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vq {

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

constexpr std::array<u128, 39> makePow10()
{
    std::array<u128, 39> p{};
    p[0] = 1;
    for (int i = 1; i < 39; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<u128, 39> Pow10 = makePow10();

// 38 significant digits: the bound every coefficient stays within.
constexpr i128 MaxCoef = i128(Pow10[38] - 1);

[[noreturn]] void overflow() { throw std::overflow_error("decimal overflow"); }

inline bool inRange(i128 v) { return v <= MaxCoef && v >= -MaxCoef; }
inline i128 checked(i128 v)
{
    if (!inRange(v))
        overflow();
    return v;
}
inline u128 magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// Unsigned 256-bit intermediate for products and scaled dividends that leave 128 bits.
struct U256 {
    u128 hi = 0, lo = 0;
};

U256 mul(u128 a, u128 b)
{
    const uint64_t a0 = uint64_t(a), a1 = uint64_t(a >> 64);
    const uint64_t b0 = uint64_t(b), b1 = uint64_t(b >> 64);
    const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1;
    const u128 p10 = u128(a1) * b0, p11 = u128(a1) * b1;
    const u128 mid = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
    U256 r;
    r.lo = (mid << 64) | uint64_t(p00);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    return r;
}

inline bool less(const U256 &a, const U256 &b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
inline U256 sub(const U256 &a, const U256 &b)
{
    U256 r;
    r.lo = a.lo - b.lo;
    r.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return r;
}
inline int bitLength(const U256 &a)
{
    if (a.hi) {
        const uint64_t h = uint64_t(a.hi >> 64);
        return h ? 256 - __builtin_clzll(h) : 192 - __builtin_clzll(uint64_t(a.hi));
    }
    const uint64_t h = uint64_t(a.lo >> 64);
    if (h)
        return 128 - __builtin_clzll(h);
    const uint64_t l = uint64_t(a.lo);
    return l ? 64 - __builtin_clzll(l) : 0;
}
inline U256 shl(const U256 &a, int n)
{
    if (n == 0)
        return a;
    U256 r;
    if (n >= 128) {
        r.hi = a.lo << (n - 128);
        r.lo = 0;
    } else {
        r.hi = (a.hi << n) | (a.lo >> (128 - n));
        r.lo = a.lo << n;
    }
    return r;
}
inline U256 shr1(const U256 &a)
{
    U256 r;
    r.lo = (a.lo >> 1) | (a.hi << 127);
    r.hi = a.hi >> 1;
    return r;
}

// Quotient and remainder of magnitudes; native division whenever both fit 128 bits.
void divMod(const U256 &n, const U256 &d, U256 &q, U256 &r)
{
    q = U256();
    if (n.hi == 0 && d.hi == 0) {
        r = U256();
        q.lo = n.lo / d.lo;
        r.lo = n.lo % d.lo;
        return;
    }
    r = n;
    const int shift = bitLength(n) - bitLength(d);
    if (shift < 0)
        return;
    U256 dd = shl(d, shift);
    for (int i = shift; i >= 0; --i) {
        if (!less(r, dd)) {
            r = sub(r, dd);
            if (i >= 128)
                q.hi |= u128(1) << (i - 128);
            else
                q.lo |= u128(1) << i;
        }
        dd = shr1(dd);
    }
}

// n / d rounded half away from zero.
U256 divRound(const U256 &n, const U256 &d)
{
    U256 q, r;
    divMod(n, d, q, r);
    // r >= d - r  <=>  2r >= d
    if (!less(r, sub(d, r))) {
        if (++q.lo == 0)
            ++q.hi;
    }
    return q;
}

i128 signedResult(const U256 &mag, bool negative)
{
    if (mag.hi != 0 || mag.lo > u128(MaxCoef))
        overflow();
    return negative ? -i128(mag.lo) : i128(mag.lo);
}

// Coefficient divided by 10^k, rounded half away from zero (round) or toward zero.
i128 dropDigits(i128 coef, int k, bool round)
{
    if (k <= 0)
        return coef;
    if (k > 38)
        return 0;
    const u128 m = magnitude(coef);
    const u128 p = Pow10[k];
    u128 q = m / p;
    if (round && (m % p) >= p - p / 2)
        ++q;
    return coef < 0 ? -i128(q) : i128(q);
}

i128 raise(i128 coef, int k)
{
    if (k <= 0)
        return coef;
    i128 r;
    if (k > 38 || __builtin_mul_overflow(coef, i128(Pow10[k]), &r))
        overflow();
    return checked(r);
}

// The value with at most `decimals` decimals (negative: tens, hundreds), rounded or truncated.
Decimal cut(i128 coef, int scale, int decimals, bool round)
{
    if (decimals >= scale)
        return Decimal::fromRaw(coef, scale);
    // Beyond 39 dropped digits every coefficient is gone: no int arithmetic on extreme places.
    const long long drop = (long long)scale - decimals;
    const i128 kept = dropDigits(coef, drop > 39 ? 39 : int(drop), round);
    if (decimals >= 0)
        return Decimal::fromRaw(kept, decimals);
    // Zero at any power of ten is zero: no 10^k to raise it by, however far k lies beyond the range.
    return Decimal::fromRaw(kept == 0 ? 0 : raise(kept, -decimals), 0);
}

int clampScale(int s) { return s < 0 ? 0 : (s > Decimal::MaxScale ? Decimal::MaxScale : s); }

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Plain digits of the value into buf (at least 48 bytes); returns the length.
int format(i128 coef, int scale, char *buf)
{
    char digits[40];
    int n = 0;
    u128 m = magnitude(coef);
    do {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    } while (m);
    while (n <= scale)
        digits[n++] = '0';
    int len = 0;
    if (coef < 0)
        buf[len++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        buf[len++] = digits[i];
        if (i == scale && scale > 0)
            buf[len++] = '.';
    }
    return len;
}

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    const char *p = text.data() + b, *end = text.data() + e;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    const char *intBegin = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    const char *intEnd = p;
    const char *fracBegin = p, *fracEnd = p;
    if (p < end && *p == '.') {
        fracBegin = ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        fracEnd = p;
    }
    const int intLen = int(intEnd - intBegin), fracLen = int(fracEnd - fracBegin);
    if (intLen + fracLen == 0)
        return std::nullopt;
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool expNeg = false;
        if (p < end && (*p == '+' || *p == '-'))
            expNeg = *p++ == '-';
        if (p == end)
            return std::nullopt;
        while (p < end && *p >= '0' && *p <= '9') {
            if (exponent < 100000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (expNeg)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;

    // All digits as one sequence D, value = D * 10^-effScale.
    const int total = intLen + fracLen;
    auto digit = [&](int i) { return i < intLen ? intBegin[i] - '0' : fracBegin[i - intLen] - '0'; };
    const long effScale = long(fracLen) - exponent;
    int keep = total;
    int scale = int(effScale);
    if (effScale > MaxScale) {
        const long drop = effScale - MaxScale;
        keep = drop > total ? -1 : int(total - drop);
        scale = MaxScale;
    } else if (effScale < 0) {
        scale = 0;
    }
    u128 coef = 0;
    for (int i = 0; i < keep; ++i) {
        const int d = digit(i);
        if (coef == 0 && d == 0)
            continue;
        if (coef > (u128(MaxCoef) - d) / 10)
            return std::nullopt;
        coef = coef * 10 + d;
    }
    if (keep >= 0 && keep < total && digit(keep) >= 5)
        ++coef;
    if (effScale < 0 && coef != 0) {
        if (-effScale > 38)
            return std::nullopt;
        const u128 p10 = Pow10[-effScale];
        if (coef > u128(MaxCoef) / p10)
            return std::nullopt;
        coef *= p10;
    }
    if (coef > u128(MaxCoef))
        return std::nullopt;
    return fromRaw(negative ? -i128(coef) : i128(coef), scale);
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    // Numbers are short: copy to a stack buffer instead of allocating a UTF-8 copy.
    char buf[128];
    const qsizetype n = text.size();
    if (n > qsizetype(sizeof buf))
        return parse(std::string_view(text.toLatin1().constData(), size_t(n)));
    const QChar *c = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i].unicode() >= 0x80)
            return std::nullopt;
        buf[i] = char(c[i].unicode());
    }
    return parse(std::string_view(buf, size_t(n)));
}

Decimal Decimal::fromString(const QString &text)
{
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        throw std::overflow_error("decimal from a non-finite double");
    // Amounts carry few digits. The fewest decimals at which the nearest number reads back as v
    // give, while it has at most 15 digits, the one such decimal the double holds, at the scale of
    // its shortest text, without writing and reading that text.
    if (std::fabs(v) < 1e15) {
        for (int s = 0; s <= 15; ++s) {
            const double unit = double(Pow10[s]);
            const double scaled = v * unit;
            if (std::fabs(scaled) >= 1e15)
                break;
            const long long r = std::llround(scaled);
            if (double(r) / unit == v)
                return fromRaw(r, s);
        }
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    const auto d = parse(std::string_view(buf, size_t(res.ptr - buf)));
    if (!d)
        overflow();
    return *d;
}

Decimal Decimal::fromDouble(double v, int scale)
{
    scale = clampScale(scale);
    // Below 2^52 / 10^scale the doubles lie closer than 10^-scale: at most one decimal of `scale`
    // digits reads back as v, and when one does, it is what the shortest text rounds to.
    if (scale <= 15 && std::isfinite(v)) {
        const double unit = double(Pow10[scale]);
        const double scaled = v * unit;
        if (std::fabs(scaled) < 4503599627370496.0) {
            const long long r = std::llround(scaled);
            if (double(r) / unit == v)
                return fromRaw(r, scale);
        }
    }
    return fromDouble(v).round(scale).rescaled(scale);
}

QString Decimal::toString() const
{
    char buf[48];
    return QString::fromLatin1(buf, format(m_coef, m_scale, buf));
}

std::string Decimal::toStdString() const
{
    char buf[48];
    return std::string(buf, size_t(format(m_coef, m_scale, buf)));
}

QString Decimal::toString(int decimals) const
{
    const Decimal r = round(decimals);
    char buf[48];
    QString out = QString::fromLatin1(buf, format(r.m_coef, r.m_scale, buf));
    // Past MaxScale the further decimals can only be zeros: they are written all the same.
    const int want = decimals < 0 ? 0 : decimals;
    if (r.m_scale < want) {
        if (r.m_scale == 0)
            out += QLatin1Char('.');
        out += QString(want - r.m_scale, QLatin1Char('0'));
    }
    return out;
}

double Decimal::toDouble() const
{
    // Through the text, so the double is the one nearest the exact value.
    char buf[48];
    const int len = format(m_coef, m_scale, buf);
    double v = 0;
    std::from_chars(buf, buf + len, v);
    return v;
}

long long Decimal::toLongLong() const
{
    const i128 w = dropDigits(m_coef, m_scale, false);
    if (w > std::numeric_limits<long long>::max())
        return std::numeric_limits<long long>::max();
    if (w < std::numeric_limits<long long>::min())
        return std::numeric_limits<long long>::min();
    return (long long)w;
}

// Never raises the scale: 1.5 rounded to 2 decimals stays 1.5 (the value is what counts).
Decimal Decimal::round(int decimals) const
{
    return cut(m_coef, m_scale, decimals, true);
}

Decimal Decimal::truncate(int decimals) const
{
    return cut(m_coef, m_scale, decimals, false);
}

Decimal Decimal::ceil() const
{
    const Decimal t = truncate(0);
    return (m_coef > 0 && t != *this) ? t + Decimal(1) : t;
}

Decimal Decimal::floor() const
{
    const Decimal t = truncate(0);
    return (m_coef < 0 && t != *this) ? t - Decimal(1) : t;
}

Decimal Decimal::abs() const
{
    return m_coef < 0 ? -*this : *this;
}

Decimal Decimal::normalized() const
{
    i128 c = m_coef;
    int s = m_scale;
    while (s > 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    return fromRaw(c, c == 0 ? 0 : s);
}

Decimal Decimal::rescaled(int scale) const
{
    scale = clampScale(scale);
    if (scale <= m_scale)
        return round(scale);
    return fromRaw(raise(m_coef, scale - m_scale), scale);
}

Decimal Decimal::operator-() const
{
    return fromRaw(-m_coef, m_scale);
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = m_scale > o.m_scale ? m_scale : o.m_scale;
    i128 a = m_coef, b = o.m_coef, r;
    const bool aligned = (m_scale == s || !__builtin_mul_overflow(a, i128(Pow10[s - m_scale]), &a))
                         && (o.m_scale == s || !__builtin_mul_overflow(b, i128(Pow10[s - o.m_scale]), &b));
    if (aligned && !__builtin_add_overflow(a, b, &r) && inRange(r))
        return fromRaw(r, s);

    // Aligning the scales or the sum left the range: add exactly in 256 bits, so only a result
    // that itself needs more than 38 digits overflows (1e37 - 9999999999999999999999999999999999999.5 is 0.5).
    const U256 ma = mul(magnitude(m_coef), Pow10[s - m_scale]);
    const U256 mb = mul(magnitude(o.m_coef), Pow10[s - o.m_scale]);
    const bool na = m_coef < 0, nb = o.m_coef < 0;
    U256 mag;
    bool negative;
    if (na == nb) {
        mag.lo = ma.lo + mb.lo;
        mag.hi = ma.hi + mb.hi + (mag.lo < ma.lo ? 1 : 0);
        negative = na;
    } else if (less(ma, mb)) {
        mag = sub(mb, ma);
        negative = nb;
    } else {
        mag = sub(ma, mb);
        negative = na;
    }
    // Zeros at the end of the fraction carry nothing: drop them before giving up.
    int scale = s;
    const U256 ten{0, 10};
    while (scale > 0 && (mag.hi != 0 || mag.lo > u128(MaxCoef))) {
        U256 q, rem;
        divMod(mag, ten, q, rem);
        if (rem.lo != 0)
            break;
        mag = q;
        --scale;
    }
    return fromRaw(signedResult(mag, negative), scale);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    const int s = m_scale + o.m_scale;
    i128 r;
    if (s <= MaxScale && !__builtin_mul_overflow(m_coef, o.m_coef, &r))
        return fromRaw(checked(r), s);
    const U256 p = mul(magnitude(m_coef), magnitude(o.m_coef));
    const bool negative = (m_coef < 0) != (o.m_coef < 0);
    if (s <= MaxScale)
        return fromRaw(signedResult(p, negative), s);
    U256 d;
    d.lo = Pow10[s - MaxScale];
    return fromRaw(signedResult(divRound(p, d), negative), MaxScale);
}

Decimal Decimal::operator/(const Decimal &o) const
{
    const auto q = divide(o, DefaultDivScale);
    if (!q)
        throw std::domain_error("decimal division by zero");
    return *q;
}

std::optional<Decimal> Decimal::divide(const Decimal &o, int scale) const
{
    if (o.m_coef == 0)
        return std::nullopt;
    scale = clampScale(scale);
    // q = a * 10^(scale + sb - sa) / b, with the power on whichever side keeps it positive.
    const int e = scale + o.m_scale - m_scale;
    const U256 num = mul(magnitude(m_coef), Pow10[e > 0 ? e : 0]);
    const U256 den = mul(magnitude(o.m_coef), Pow10[e < 0 ? -e : 0]);
    const bool negative = (m_coef < 0) != (o.m_coef < 0);
    return fromRaw(signedResult(divRound(num, den), negative), scale);
}

std::optional<Decimal> Decimal::mod(const Decimal &o) const
{
    if (o.m_coef == 0)
        return std::nullopt;
    const int s = m_scale > o.m_scale ? m_scale : o.m_scale;
    const U256 a = mul(magnitude(m_coef), Pow10[s - m_scale]);
    const U256 b = mul(magnitude(o.m_coef), Pow10[s - o.m_scale]);
    // The remainder is below b, so it fits 128 bits.
    U256 q, r256;
    divMod(a, b, q, r256);
    const u128 r = r256.lo;
    return fromRaw(m_coef < 0 ? -i128(r) : i128(r), s);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    if (m_scale == o.m_scale)
        return m_coef <=> o.m_coef;
    const int sa = sign(), sb = o.sign();
    if (sa != sb)
        return sa <=> sb;
    // Same sign: bring the smaller scale up; an overflow means that side is the larger magnitude.
    i128 a = m_coef, b = o.m_coef;
    bool aHuge = false, bHuge = false;
    if (m_scale < o.m_scale)
        aHuge = __builtin_mul_overflow(a, i128(Pow10[o.m_scale - m_scale]), &a);
    else
        bHuge = __builtin_mul_overflow(b, i128(Pow10[m_scale - o.m_scale]), &b);
    if (aHuge)
        return sa > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    if (bHuge)
        return sa > 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return a <=> b;
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const int type = v.metaType().id();
    if (type == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Decimal(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return fromRaw(i128(v.toULongLong()), 0);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::fabs(d) >= 1e38)
            return std::nullopt;
        return fromDouble(d);
    }
    case QMetaType::QString:
        return parse(v.toString());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return parse(std::string_view(b.constData(), size_t(b.size())));
    }
    default:
        return std::nullopt;
    }
}

namespace {
// QVariant(Decimal).toString() and .toDouble() give the value, as for the built-in numbers.
const bool registered = [] {
    qRegisterMetaType<Decimal>("vq::Decimal");
    QMetaType::registerConverter<Decimal, QString>([](const Decimal &d) { return d.toString(); });
    QMetaType::registerConverter<Decimal, double>([](const Decimal &d) { return d.toDouble(); });
    return true;
}();
} // namespace

} // namespace vq
