#pragma once
// Small things several windows of the program share: the help key and a plain background colour.

#include <QColor>

namespace vq::ui {
class Window;
}

namespace vq {

// F1 on the window triggers its ue_keydown and then ue_help, which opens "help\zomahelp.hlp"
// under gs_workpath at the entry named by the window's tag; a missing help file is not reported.
void installHelpKey(ui::Window *w);
// The window's background colour.
void setBackColor(ui::Window *w, const QColor &color);

} // namespace vq
