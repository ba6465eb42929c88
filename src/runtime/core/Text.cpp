#include "runtime/core/Text.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringView>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iconv.h>

namespace vq::text {

namespace {

// Widths come from the code point alone, so len/left/mid never convert. They are the bytes
// toCp936 writes: two for every non-ASCII character, the euro sign's one byte (0x80) excepted;
// a character cp936 cannot hold is written as "??", two bytes too.
// A surrogate pair is one character: its high half counts 2, its low half 0.
constexpr char16_t Euro = 0x20AC;
inline int width(char16_t u)
{
    if (u < 0x80 || u == Euro)
        return 1;
    return QChar::isLowSurrogate(u) ? 0 : 2;
}

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

int bytes(QStringView s)
{
    int n = 0;
    for (QChar c : s)
        n += width(c.unicode());
    return n;
}

// Index of the first character whose first byte is at byte offset >= off (0-based),
// together with that character's byte offset.
struct Cut {
    qsizetype index;
    int offset;
};
Cut firstAtOrAfter(QStringView s, int off)
{
    int b = 0;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && b < off) {
        b += width(s[i].unicode());
        ++i;
        while (i < n && s[i].isLowSurrogate())
            ++i;
    }
    return {i, b};
}

// End index of the characters lying wholly within the first `n` bytes.
qsizetype endWithin(QStringView s, qsizetype from, int n)
{
    int b = 0;
    qsizetype i = from;
    const qsizetype len = s.size();
    while (i < len) {
        qsizetype next = i + 1;
        while (next < len && s[next].isLowSurrogate())
            ++next;
        const int w = width(s[i].unicode());
        if (b + w > n)
            break;
        b += w;
        i = next;
    }
    return i;
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *Utf16 = "UTF-16LE";
#else
constexpr const char *Utf16 = "UTF-16BE";
#endif

iconv_t open(const char *to, const char *from, const char *toAlt, const char *fromAlt)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        cd = iconv_open(toAlt, fromAlt);
    return cd;
}

// One descriptor per direction and thread: opening one per call would dominate the cost.
struct Handles {
    iconv_t toCp936 = open("CP936", Utf16, "GBK", Utf16);
    iconv_t fromCp936 = open(Utf16, "CP936", Utf16, "GBK");
    ~Handles()
    {
        if (toCp936 != iconv_t(-1))
            iconv_close(toCp936);
        if (fromCp936 != iconv_t(-1))
            iconv_close(fromCp936);
    }
};
Handles &handles()
{
    thread_local Handles h;
    return h;
}

// One run of non-ASCII characters appended in cp936; iconv costs far more per character than the
// ASCII that makes up most texts, which is copied as it is.
void appendCp936(iconv_t cd, QStringView s, QByteArray &out)
{
    const qsizetype start = out.size();
    out.resize(start + s.size() * 2);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(s.utf16()));
    size_t inLeft = size_t(s.size()) * 2;
    char *dst = out.data() + start;
    size_t outLeft = size_t(out.size() - start);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2 + 16);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // Unmappable or broken: "??" for the character (a surrogate pair is one), as wide as it is counted.
        const char16_t u = *reinterpret_cast<const char16_t *>(in);
        const bool pair = QChar::isHighSurrogate(u) && inLeft >= 4
                          && QChar::isLowSurrogate(*reinterpret_cast<const char16_t *>(in + 2));
        const size_t skip = pair ? 4 : 2;
        const int written = width(u);
        if (outLeft < size_t(written)) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() + 16);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        for (int i = 0; i < written; ++i)
            *dst++ = '?';
        outLeft -= size_t(written);
        in += skip > inLeft ? inLeft : skip;
        inLeft -= skip > inLeft ? inLeft : skip;
    }
    out.resize(dst - out.data());
}

// One run of bytes decoded from cp936 and appended.
void appendFromCp936(iconv_t cd, const char *bytes, qsizetype n, QString &out)
{
    const qsizetype start = out.size();
    // Every byte yields at most one UTF-16 unit.
    out.resize(start + n);
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size_t(n);
    char *base = reinterpret_cast<char *>(out.data());
    char *dst = base + start * 2;
    size_t outLeft = size_t(n) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;   // cannot happen: output is sized for one unit per byte
        // An invalid or truncated sequence: one replacement character for its lead byte.
        *reinterpret_cast<char16_t *>(dst) = 0xFFFD;
        dst += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    out.resize((dst - base) / 2);
}

void narrowAscii(const char16_t *src, qsizetype n, char *dst)
{
    qsizetype k = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (; k + 4 <= n; k += 4) {
        quint64 w;
        std::memcpy(&w, src + k, sizeof w);
        const quint32 lo = quint32(w & 0xFF) | quint32((w >> 8) & 0xFF00) | quint32((w >> 16) & 0xFF0000)
                           | quint32((w >> 24) & 0xFF000000);
        std::memcpy(dst + k, &lo, sizeof lo);
    }
#endif
    for (; k < n; ++k)
        dst[k] = char(src[k]);
}

} // namespace

QByteArray toCp936(const QString &s)
{
    if (isAscii(s))
        return s.toLatin1();
    iconv_t cd = handles().toCp936;
    QByteArray out;
    if (cd == iconv_t(-1))
        return out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(s.size() + 16);
    // A long text repeats the same few words (a font's name on every object): each is converted once.
    QHash<QStringView, QByteArray> runs;
    const char16_t *u = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        if (u[i] < 0x80) {
            // Four characters at a time: a layout's text is mostly ASCII between short CJK runs.
            while (j + 4 <= n) {
                quint64 w;
                std::memcpy(&w, u + j, sizeof w);
                if (w & 0xFF80FF80FF80FF80ULL)
                    break;
                j += 4;
            }
            while (j < n && u[j] < 0x80)
                ++j;
            const qsizetype at = out.size();
            out.resize(at + (j - i));
            narrowAscii(u + i, j - i, out.data() + at);
        } else {
            while (j < n && u[j] >= 0x80)
                ++j;
            const QStringView run(u + i, j - i);
            auto known = runs.constFind(run);
            if (known == runs.constEnd()) {
                QByteArray bytes;
                appendCp936(cd, run, bytes);
                known = runs.insert(run, bytes);
            }
            out.append(*known);
        }
        i = j;
    }
    return out;
}

QString fromCp936(const QByteArray &b)
{
    bool ascii = true;
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(b);
    iconv_t cd = handles().fromCp936;
    QString out;
    if (cd == iconv_t(-1))
        return out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(b.size());
    QHash<QByteArrayView, QString> runs;
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData());
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        if (p[i] < 0x80) {
            while (j < n && p[j] < 0x80)
                ++j;
            const qsizetype at = out.size();
            out.resize(at + (j - i));
            QChar *dst = out.data() + at;
            for (qsizetype k = i; k < j; ++k)
                *dst++ = QChar(char16_t(p[k]));
        } else {
            // A byte below 0x80 may be the second of a pair; one after another such byte always
            // starts a character, so the run ends only there and decodes as the whole text would.
            while (j < n && !(p[j] < 0x80 && p[j - 1] < 0x80))
                ++j;
            const QByteArrayView run(b.constData() + i, j - i);
            auto known = runs.constFind(run);
            if (known == runs.constEnd()) {
                QString text;
                appendFromCp936(cd, run.data(), run.size(), text);
                known = runs.insert(run, text);
            }
            out.append(*known);
        }
        i = j;
    }
    return out;
}

int len(const QString &s)
{
    return bytes(s);
}

QString left(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.left(endWithin(s, 0, n));
}

QString right(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    const int total = bytes(s);
    if (n >= total)
        return s;
    // The characters that start at or after byte total - n lie wholly within the last n bytes.
    return s.mid(firstAtOrAfter(s, total - n).index);
}

QString mid(const QString &s, int start, int length)
{
    if (start < 1 || length == 0)
        return QString();
    const Cut from = firstAtOrAfter(s, start - 1);
    if (length < 0)
        return s.mid(from.index);
    // Bytes of a character that began before `start` are not in the range, so they are skipped
    // with it: the range left for whole characters starts at the character's own offset.
    // In 64 bits: a start far beyond the text must not overflow the sum.
    const long long avail = (long long)length - (from.offset - ((long long)start - 1));
    if (avail <= 0)
        return QString();
    const qsizetype end = endWithin(s, from.index, int(std::min<long long>(avail, INT_MAX)));
    return s.mid(from.index, end - from.index);
}

int pos(const QString &s, const QString &sub, int start)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    const Cut from = firstAtOrAfter(s, start - 1);
    const qsizetype at = s.indexOf(sub, from.index);
    if (at < 0)
        return 0;
    return from.offset + bytes(QStringView(s).mid(from.index, at - from.index)) + 1;
}

QString fill(const QString &pattern, int n)
{
    if (pattern.isEmpty() || n <= 0)
        return QString();
    const int w = bytes(pattern);
    QString out;
    out.reserve(n);
    int have = 0;
    while (have + w <= n) {
        out += pattern;
        have += w;
    }
    out += left(pattern, n - have);
    return out;
}

QString leftTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString shortened(const QString &s, int maxChars)
{
    if (s.size() <= maxChars)
        return s;
    qsizetype n = std::max(0, maxChars - 1);
    if (n > 0 && s[n - 1].isHighSurrogate())
        --n;   // never half a character
    return s.left(n) + u'…';
}

QString rightTrim(const QString &s)
{
    qsizetype i = s.size();
    while (i > 0 && s[i - 1] == u' ')
        --i;
    return s.left(i);
}

QString trim(const QString &s)
{
    return leftTrim(rightTrim(s));
}

QString replace(const QString &s, int start, int n, const QString &with)
{
    if (start < 1)
        start = 1;
    if (n < 0)
        n = 0;
    // A character that straddles either edge of the replaced bytes goes with them.
    return left(s, start - 1) + with + mid(s, start + n);
}

int charWidth(QChar c)
{
    return width(c.unicode());
}

bool isChinese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF)
        || u == 0x3007;
}

int compare(const QString &a, const QString &b)
{
    if (isAscii(a) && isAscii(b)) {
        const int c = QStringView(a).compare(QStringView(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Character by character, so that an unmappable character (cp936's '?') cannot tie with '?'.
    auto key = [](QStringView s, qsizetype &i) -> quint32 {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            ++i;
            return u;
        }
        qsizetype n = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            n = 2;
        const QString one = s.mid(i, n).toString();
        i += n;
        const QByteArray b = toCp936(one);
        if (n == 1 && b.size() == 2)
            return 0x10000u | (quint32(quint8(b[0])) << 8) | quint8(b[1]);
        if (n == 1 && b.size() == 1 && b[0] != '?')
            return quint8(b[0]);   // the euro sign, one byte in cp936
        // After every cp936 character, by code point.
        return 0x20000u + (n == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : u);
    };
    const QStringView x(a), y(b);
    qsizetype i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        // Equal characters need no conversion.
        if (x[i] == y[j] && !x[i].isHighSurrogate()) {
            ++i;
            ++j;
            continue;
        }
        const quint32 kx = key(x, i), ky = key(y, j);
        if (kx != ky)
            return kx < ky ? -1 : 1;
    }
    return i < x.size() ? 1 : (j < y.size() ? -1 : 0);
}

QString lowerKey(const QString &name)
{
    for (QChar c : name)
        if (c.unicode() > 0x7f || (c.unicode() >= 'A' && c.unicode() <= 'Z'))
            return name.toLower();
    return name;
}

} // namespace vq::text
