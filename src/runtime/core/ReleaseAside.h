#pragma once
// Freeing a large graph of values off the user-interface thread. A chart of a few thousand
// objects costs as long to free as to paint; once it is replaced nothing reads it, so the memory
// can be given back while the next one paints.
//
// Only for values whose destruction touches nothing but their own storage and implicitly shared
// data (Qt's and std::shared_ptr's counts are atomic): no widgets, no objects with parents, nothing
// another thread still writes.

#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace vq {

template <class T>
void releaseAside(T &&value)
{
    // The task holds the only reference: whatever happens to copies of it, the last count falls there.
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace vq
