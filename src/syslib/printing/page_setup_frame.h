#pragma once
// The frame both "打印设置" dialogs share (a report's page set-up and a template's page height):
// a fixed-size response window with one tab page "页面设置".
#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

#include <functional>

class QWidget;

namespace vq {

// Places a control on the page at x, y, width, height in window units.
using PagePlacer = std::function<void(QWidget *, int, int, int, int)>;

// Sets up the window and makes tab_1 with tabpage_1; answers the placer for the page's controls.
PagePlacer buildPageSetupFrame(ui::wroot_sheet *w, ui::Tab *&tab_1, ui::UserObject *&tabpage_1);

} // namespace vq
