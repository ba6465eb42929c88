#pragma once
// Centres a window on the screen, in layout units.

namespace vq::ui {
class Window;
}

namespace vq {

// 1 when the window was moved, -1 without a window or a screen size.
int f_center(ui::Window *dst);
// Where a window of `size` units starts on a screen of `screen` units: centred, or 0 when it does not fit.
int f_center_offset(int screen, int size);

} // namespace vq
