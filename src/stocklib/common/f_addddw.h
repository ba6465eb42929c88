#pragma once
// Adds a record from a drop-down column on the spot: opens the entry window `as_win` for a new
// record, the column's Tag as its third text and `as_dw` as its list, and when it saved one puts
// the new key into the column of row 1 and the key with its name into the column's drop-down.
// The saved key, or "": a window closed without a save empties the column.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

QString f_addddw(const QString &as_dwoname, const QString &as_win, ui::DwControl *as_dw);

} // namespace vq
