#pragma once
// Names hashed and compared without regard to case, as the layout compares them (QStringView's
// case-blind comparison), and without a lowered copy of each: a map over the names of a large
// layout would otherwise allocate one a name. The map holds views: the names it is keyed by must
// outlive it.

#include <QStringView>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Names to numbers (an object's place, a column's number) in one flat table: a layout's
// thousands of names cost no allocation each, as a node-based map's do. Same rules and the same
// warning as NoCaseMap: the views must outlive the index.
class NoCaseIndex {
public:
    explicit NoCaseIndex(size_t expected = 0) { reserve(expected); }
    void reserve(size_t expected)
    {
        size_t n = 16;
        while (n < expected * 2)
            n *= 2;
        if (n <= m_slots.size())
            return;
        std::vector<std::pair<QStringView, int>> old = std::move(m_entries);
        m_slots.assign(n, -1);
        m_entries.clear();
        m_entries.reserve(std::max(expected, old.size()));
        for (const auto &[name, value] : old)
            tryEmplace(name, value);
    }
    // The number kept for `name`, and whether it was put in now; an existing one stays.
    std::pair<int *, bool> tryEmplace(QStringView name, int value)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            reserve(m_entries.size() + 1);
        const size_t h = slotOf(name);
        if (m_slots[h] >= 0)
            return {&m_entries[size_t(m_slots[h])].second, false};
        m_slots[h] = int(m_entries.size());
        m_entries.emplace_back(name, value);
        return {&m_entries.back().second, true};
    }
    // The number kept for `name`, or `none`.
    int value(QStringView name, int none = -1) const
    {
        if (m_slots.empty())
            return none;
        const int at = m_slots[slotOf(name)];
        return at >= 0 ? m_entries[size_t(at)].second : none;
    }

private:
    // The slot holding `name`, or the free one where it would go.
    size_t slotOf(QStringView name) const
    {
        size_t h = NoCaseHash()(name) & (m_slots.size() - 1);
        while (m_slots[h] >= 0 && !NoCaseEqual()(m_entries[size_t(m_slots[h])].first, name))
            h = (h + 1) & (m_slots.size() - 1);
        return h;
    }
    std::vector<int> m_slots;                            // index into m_entries, or -1
    std::vector<std::pair<QStringView, int>> m_entries;
};

} // namespace vq::dw
