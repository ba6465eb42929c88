#include "fun/text/f_getfirstletter.h"

#include "runtime/core/Text.h"

namespace vq {

namespace {

// Level 1 of GB2312 is in pinyin order: the area-position code of the first character of each initial.
struct Boundary {
    int code;
    char letter;
};
constexpr Boundary kLevel1[] = {
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'}, {2433, 'G'}, {2594, 'H'},
    {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'}, {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'},
    {4027, 'R'}, {4086, 'S'}, {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'}};

// Level 2 is in radical order: one initial per character, from the generated table.
constexpr char kLevel2[] =
#include "fun/text/pinyin_level2.inc"
    ;
static_assert(sizeof kLevel2 == 3008 + 1, "one entry per GB2312 level-2 character");

} // namespace

QByteArray f_getfirstletter_cp936(const QByteArray &bytes)
{
    QByteArray out;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const int lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 128) {
            out += char(lead);
            continue;
        }
        // A lead byte at the very end stands for both bytes of its character.
        const int second = i + 1 < n ? static_cast<unsigned char>(bytes[i + 1]) : lead;
        ++i;
        const int area = lead - 160;
        const int position = second - 160;
        const int code = area * 100 + position;
        if (code >= 1601 && code <= 5589) {
            for (int b = int(std::size(kLevel1)) - 1; b >= 0; --b)
                if (kLevel1[b].code <= code) {
                    out += kLevel1[b].letter;
                    break;
                }
            continue;
        }
        const int index = (area - 56) * 94 + position - 1;
        if (index >= 0 && index < 3008)
            out += kLevel2[index];
    }
    return out;
}

QString f_getfirstletter(const QString &as_inputstring)
{
    if (as_inputstring.isEmpty())
        return QString();
    // Character by character, so that one that code page 936 cannot hold is left out, not turned into "??".
    QByteArray bytes;
    for (qsizetype i = 0; i < as_inputstring.size(); ++i) {
        qsizetype len = as_inputstring[i].isHighSurrogate() && i + 1 < as_inputstring.size() ? 2 : 1;
        const QString ch = as_inputstring.mid(i, len);
        i += len - 1;
        const QByteArray b = text::toCp936(ch);
        if (b == "??")
            continue;
        bytes += b;
    }
    return QString::fromLatin1(f_getfirstletter_cp936(bytes));
}

} // namespace vq
