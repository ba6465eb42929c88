#include "reclib/pickers/range_text.h"

#include <optional>

namespace vq {

namespace {

// Digits only, and few enough to count with; anything else walks by character code or is refused.
std::optional<qint64> number(const QString &t)
{
    if (t.isEmpty() || t.size() > 15)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

QString padded(qint64 n, qsizetype width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// One printable ASCII character: the only kind whose code a range can walk.
bool walkable(const QString &t)
{
    return t.size() == 1 && t[0].unicode() > 0x20 && t[0].unicode() < 0x7f;
}

QString malformed(const QString &piece)
{
    return QStringLiteral("“%1”不是有效的范围，请按“1-6”、“1,3,6,8”或“A-C”的格式输入!").arg(piece);
}

QString tooMany()
{
    return QStringLiteral("范围超过%1个值，请缩小范围!").arg(kRangeValuesMax);
}

// Appends the values of one non-empty piece; false with the error set when it is refused.
bool readPiece(const QString &piece, RangeValues &out)
{
    const qsizetype dash = piece.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        if (out.values.size() >= kRangeValuesMax) {
            out.error = tooMany();
            return false;
        }
        out.values << piece;
        return true;
    }
    const QString start = piece.left(dash);
    const QString end = piece.mid(dash + 1);
    if (start.isEmpty() || end.isEmpty() || end.contains(QLatin1Char('-'))) {
        out.error = malformed(piece);
        return false;
    }
    const auto n = number(start), m = number(end);
    qint64 first = 0, last = -1;
    // Letters: ends alike but for their last character walk that character behind the common
    // part ("AB-AD": AB, AC, AD); other ends walk their first character, the start kept whole and
    // the later values one character each ("A1-C1": A1, B, C).
    QString prefix;
    bool lastCharacter = false;
    if (n && m) {
        first = *n;
        last = *m;
    } else if (!n && !m) {
        const qsizetype k = start.size() - 1;
        lastCharacter = k > 0 && end.size() == start.size() && start.left(k) == end.left(k) && walkable(start.mid(k))
                        && walkable(end.mid(k));
        if (lastCharacter) {
            prefix = start.left(k);
            first = start[k].unicode();
            last = end[k].unicode();
        } else if (walkable(start.left(1)) && walkable(end.left(1))) {
            first = start[0].unicode();
            last = end[0].unicode();
        }
    }
    if (first > last) {
        out.error = malformed(piece);
        return false;
    }
    if (last - first + 1 > kRangeValuesMax - out.values.size()) {
        out.error = tooMany();
        return false;
    }
    for (qint64 v = first; v <= last; ++v) {
        if (n)
            out.values << padded(v, start.size());
        else if (lastCharacter)
            out.values << prefix + QChar(char16_t(v));
        else
            out.values << (v == first ? start : QString(QChar(char16_t(v))));
    }
    return true;
}

// t continues a run that starts at `first` and ends at `last` when reading "first-t" gives the run
// and t: the next number at the start's width, or the next character.
bool continues(const QString &first, const QString &last, const QString &t)
{
    const auto f = number(first), l = number(last), v = number(t);
    if (f && l && v)
        return *v == *l + 1 && t == padded(*v, first.size());
    if (!f && !v && walkable(first) && walkable(t) && t == t.toUpper())
        return t[0].unicode() == last[0].unicode() + 1;
    return false;
}

} // namespace

RangeValues wf_xmjx(const QString &as_xm)
{
    RangeValues out;
    for (const QString &piece : as_xm.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!readPiece(piece, out)) {
            out.values.clear();
            break;
        }
    }
    return out;
}

QString wf_xmhc(const QStringList &as_xm)
{
    QStringList runs;
    QString first, last;
    auto close = [&] {
        if (!first.isEmpty())
            runs << (first == last ? first : first + QLatin1Char('-') + last);
    };
    for (const QString &t : as_xm) {
        if (t.isEmpty())
            continue;
        if (!first.isEmpty() && first == first.toUpper() && continues(first, last, t)) {
            last = t;
            continue;
        }
        close();
        first = last = t;
    }
    close();
    return runs.join(QLatin1Char(','));
}

} // namespace vq
