#pragma once
// A frame for the tests of sheets and menus: ue_closesheet closes the active sheet, and the frame
// is the session's mainwindow while the test runs.

#include "main/start/vqhome.h"
#include "runtime/ui/Frame.h"

namespace vq::test {

struct w_test_frame : ui::Frame {
    w_test_frame() : ui::Frame(QStringLiteral("w_test_frame"))
    {
        on(QStringLiteral("ue_closesheet"), [this] {
            if (ui::Window *s = activeSheet())
                s->close();
        });
        mainwindow = this;
    }
};

} // namespace vq::test
