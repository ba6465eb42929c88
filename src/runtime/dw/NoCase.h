#pragma once
// Names hashed and compared without regard to case, as the layout compares them (QStringView's
// case-blind comparison), and without a lowered copy of each: a map over the names of a large
// layout would otherwise allocate one a name. The map holds views: the names it is keyed by must
// outlive it.

#include <QStringView>
#include <cstddef>
#include <unordered_map>

namespace vq::dw {

struct NoCaseHash {
    size_t operator()(QStringView s) const noexcept
    {
        // Each unit as the comparison folds it, so that names it finds equal hash equal; a
        // surrogate counts only by its place (the comparison folds pairs into pairs).
        size_t h = size_t(1469598103934665603ull) ^ size_t(s.size());
        for (const QChar c : s) {
            char16_t u = c.unicode();
            if (u < 0x80)
                u = (u >= u'A' && u <= u'Z') ? char16_t(u | 0x20) : u;
            else if (c.isSurrogate())
                u = 0xd800;
            else
                u = c.toCaseFolded().unicode();
            h = (h ^ u) * size_t(1099511628211ull);
        }
        return h;
    }
};

struct NoCaseEqual {
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        // Names are nearly always ASCII: compared here unit by unit, the rest as Qt folds it
        // (unit for unit too, so texts of other lengths are never equal).
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const char16_t x = a[i].unicode(), y = b[i].unicode();
            if (x >= 0x80 || y >= 0x80)
                return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
            if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z'))
                return false;
        }
        return true;
    }
};

template <typename T>
using NoCaseMap = std::unordered_map<QStringView, T, NoCaseHash, NoCaseEqual>;

} // namespace vq::dw
