#pragma once
// Saves what a list shows to a file the operator chooses, as tab-separated text without quotes
// whatever the extension. The current-row markers are hidden first and stay hidden. A file that
// cannot be written is told as such.

namespace vq::ui {
class DwControl;
}

namespace vq {

void f_export(ui::DwControl *as_dw);

} // namespace vq
