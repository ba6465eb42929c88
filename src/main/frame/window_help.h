#pragma once
// Small things several windows of the program share: the help key and a plain background colour.

#include <QColor>

class QWidget;

namespace vq::ui {
class GroupBox;
class Window;
}

namespace vq {

// F1 on the window triggers its ue_keydown and then ue_help, which opens "help\zomahelp.hlp"
// under gs_workpath at the entry named by the window's tag; a missing help file is not reported.
void installHelpKey(ui::Window *w);
// The system leaves blanks before a group box's caption for a picture over the box's top edge;
// our fonts' blanks are narrower, so more go in until the caption's text starts right of it.
void keepCaptionClear(ui::GroupBox *box, const QWidget *picture);
// The window's background colour.
void setBackColor(ui::Window *w, const QColor &color);

} // namespace vq
