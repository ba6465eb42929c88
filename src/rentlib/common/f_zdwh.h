#pragma once
// Adds an entry to the pick list of a dictionary-coded column and takes it: opens the simple
// dictionary editor with the type code in the Tag of the column's label (`as_zdmc` + "_t") and,
// when an entry was saved, puts its code into the column of the current row and the entry (code
// and name) into the column's drop-down list, which is not retrieved again. The saved code, or "";
// an editor closed without a saved entry empties the column.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

QString f_zdwh(ui::DwControl *as_dw, const QString &as_zdmc);

} // namespace vq
