#pragma once
// A sheet with one master form, `dw_master`: the sheet events the sheet menu raises on the window
// go on to the `dw_master` events of the same names.

#include "uo_dw.h"
#include "wroot_sheet.h"

namespace vq::ui {

class wroot_single : public wroot_sheet {
    Q_OBJECT
public:
    explicit wroot_single(const QString &className, WindowType type = WindowType::Main);
    uo_dw *dw_master;

    // Passes the sheet events raised on the window on to its master form (a window of the
    // frame's kind with one master form does the same).
    static void passOnToMaster(Window *w, uo_dw *master);
};

} // namespace vq::ui
