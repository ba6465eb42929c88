#pragma once
// Before a store's rows are read again or emptied (retrieve, reset), whoever calls it (the control
// that shows it, or a script straight through the store), the control showing it hears: it may stop
// the drop by throwing, before anything of the store is touched.

#include <functional>

namespace vq::dw {

class DataStore;

// `notice` runs before each retrieve() and reset() of `store`; null forgets it. A store forgets its
// notice when it goes.
void setDropNotice(const DataStore *store, std::function<void()> notice);
// Called by the store itself.
void noticeDrop(const DataStore *store);
// The two stores show the same rows (shareData): what one drops, the other loses.
bool sameRows(const DataStore &a, const DataStore &b);

} // namespace vq::dw
