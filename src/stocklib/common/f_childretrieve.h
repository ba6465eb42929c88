#pragma once
// Reads again the drop-down list of a column: its rows retrieved, -1 when the column has none.

#include <QString>

namespace vq::ui {
class DwControl;
}

namespace vq {

int f_childretrieve(const QString &as_dwoname, ui::DwControl *as_dw);

} // namespace vq
