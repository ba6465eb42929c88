#pragma once
// What is made once of a layout the registry parsed, kept by that parsed object: every store or
// control of the layout copies it. The weak pointer tells an entry of a layout since replaced
// (whose address a new one may take) from a live one; entries of layouts gone are dropped as new
// ones come.

#include "runtime/dw/DwLayout.h"

#include <QHash>
#include <QMutex>
#include <memory>

namespace vq::dw {

template <class T>
class PerLayout {
public:
    std::shared_ptr<const T> find(const std::shared_ptr<const DwLayout> &parsed) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_table.constFind(parsed.get());
        return it != m_table.cend() && it->parsed.lock() == parsed ? it->made : nullptr;
    }
    void keep(const std::shared_ptr<const DwLayout> &parsed, std::shared_ptr<const T> made)
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_table.begin(); it != m_table.end();)
            it = it->parsed.expired() ? m_table.erase(it) : std::next(it);
        m_table.insert(parsed.get(), Entry{parsed, std::move(made)});
    }

private:
    struct Entry {
        std::weak_ptr<const DwLayout> parsed;
        std::shared_ptr<const T> made;
    };
    mutable QMutex m_mutex;
    QHash<const DwLayout *, Entry> m_table;
};

} // namespace vq::dw
