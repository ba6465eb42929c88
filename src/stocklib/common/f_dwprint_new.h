#pragma once
// Prints a list as a titled report after the print options dialog (w_dwprint): the copy gets the
// list's rows and current row first, so "当前页" is the page of the list's current row; after OK
// the column choice of the report code, the restyling, the title and remark of f_dwprint, and the
// orientation and paper size of the report catalogue. Cancel prints nothing and reads nothing.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

void f_dwprint_new(ui::DwControl *as_dw, const QString &as_bbbm, const QString &as_bz);

} // namespace vq
