#pragma once
// The dictionary-entry editor hands back an entry's code where its callers keep the entry's name.

#include <QString>

namespace vq {

// Whether the value is made of digits only, as entry codes are.
bool isEntryCode(const QString &value);
// The name of the entry with that code; null when there is none or it cannot be read.
QString entryNameOf(const QString &code);

} // namespace vq
