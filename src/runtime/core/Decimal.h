#pragma once
// Exact decimal for money, areas, quantities and rates.
// A signed 128-bit coefficient and a scale (digits after the point, 0..MaxScale):
// value = coefficient / 10^scale. Up to 38 significant digits, never through double.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

class Decimal {
public:
    static constexpr int MaxScale = 18;
    // Scale of a quotient when the caller states none.
    static constexpr int DefaultDivScale = 10;

    constexpr Decimal() = default;
    Decimal(int v) : m_coef(v) {}
    Decimal(long v) : m_coef(v) {}
    Decimal(long long v) : m_coef(v) {}

    // Parses "-1234.5600", "+1", ".5", "1e3", "1.2E-2", surrounding blanks allowed.
    // Thousands separators are not accepted. Returns nullopt on anything else or on overflow.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString &text);
    static std::optional<Decimal> parse(const char *text) { return parse(std::string_view(text)); }
    // Parses or returns zero; for literals in code and tests.
    static Decimal fromString(const QString &text);
    // The shortest text that round-trips the double (as SQLite REAL storage gives it back),
    // so 0.30000000000000004 stays what it is and 12.34 reads as 12.34.
    static Decimal fromDouble(double v);
    // The same rounded half away from zero to `scale` decimals, at that scale (a REAL column of
    // that scale read back); quick for the doubles that hold such a decimal.
    static Decimal fromDouble(double v, int scale);
    static constexpr Decimal fromRaw(__int128 coefficient, int scale) { Decimal d; d.m_coef = coefficient; d.m_scale = scale; return d; }

    // Plain text without exponent; keeps the scale ("12.50" stays "12.50").
    QString toString() const;
    std::string toStdString() const;
    // Fixed number of decimals, rounded half away from zero; more than MaxScale decimals are
    // padded with zeros.
    QString toString(int decimals) const;
    double toDouble() const;
    // Whole part, truncated toward zero; saturates on overflow.
    long long toLongLong() const;

    __int128 coefficient() const { return m_coef; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_coef == 0; }
    bool isNegative() const { return m_coef < 0; }
    int sign() const { return m_coef < 0 ? -1 : (m_coef > 0 ? 1 : 0); }

    // The system's rounding rule: half away from zero, n decimals (n may be negative: tens, hundreds).
    Decimal round(int decimals) const;
    Decimal truncate(int decimals) const;
    Decimal ceil() const;
    Decimal floor() const;
    Decimal abs() const;
    // Removes trailing zeros of the fraction ("12.500" -> "12.5").
    Decimal normalized() const;
    // Same value at a larger scale (no rounding); at a smaller scale it rounds.
    Decimal rescaled(int scale) const;

    Decimal operator-() const;
    // Exact; overflows (std::overflow_error) only when the result needs more than 38 digits.
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    // Exact product; scales add, rounded to MaxScale when they exceed it.
    Decimal operator*(const Decimal &o) const;
    // Quotient rounded half away from zero to DefaultDivScale decimals.
    Decimal operator/(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    Decimal &operator/=(const Decimal &o) { return *this = *this / o; }
    // Quotient at a stated scale. Division by zero gives nullopt.
    std::optional<Decimal> divide(const Decimal &o, int scale) const;
    // Remainder with the sign of the dividend (as mod() in expressions).
    std::optional<Decimal> mod(const Decimal &o) const;

    // Compares values, not texts: 1.50 == 1.5.
    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

    // A QVariant holding a Decimal, a number or numeric text -> Decimal. nullopt for null/invalid.
    static std::optional<Decimal> fromVariant(const QVariant &v);
    QVariant toVariant() const { return QVariant::fromValue(*this); }

private:
    // Aligned to 8, not 16, so that a Decimal takes 24 bytes and a QVariant holds it in place
    // rather than on the heap: every number of the DataWindow engine travels in a QVariant.
    __int128 m_coef __attribute__((packed, aligned(8))) = 0;
    int m_scale = 0;
};
static_assert(sizeof(Decimal) == 24 && alignof(Decimal) == 8);

inline Decimal operator""_d(const char *s, std::size_t n) { return *Decimal::parse(std::string_view(s, n)); }

} // namespace vq

Q_DECLARE_METATYPE(vq::Decimal)
