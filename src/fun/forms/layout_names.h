#pragma once
// Field names read back from the database (the stored field choice of a report) before they stand
// in a Modify text: only a plain name of one of the layout's columns or objects does.

#include <QString>
#include <QStringList>

namespace vq::dw {
class DataStore;
}

namespace vq {

// A plain name (isPlainName) that names a column or object of `layout`.
bool isLayoutName(const dw::DataStore &layout, const QString &name);

// Tells the operator, in one message, which stored field names were skipped; nothing when none were.
void reportSkippedNames(const QStringList &names);

} // namespace vq
