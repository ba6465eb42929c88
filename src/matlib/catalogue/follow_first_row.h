#pragma once
// The module's lists load the record of their current row into the page's form. A retrieval with
// row 1 current brings no row change, so the form is told to follow row 1 all the same.

#include <functional>

namespace vq::ui {
class DwControl;
}

namespace vq {

// After each retrieval of `list` that left rows while row 1 was current, `choose(1)`.
void followFirstRow(ui::DwControl *list, std::function<void(int)> choose);

} // namespace vq
