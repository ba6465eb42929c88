#pragma once
// The MDI frame: one copy per work folder, the menu m_frame, the module bar, and the exit that
// asks, logs the operator's exit and ends the program.
//
// User events: ue_power (menu items from the operator's module rights, then the module bar
// rebuilt from its top level) and ue_CloseAll (every sheet closed with its closequery).

#include "runtime/ui/Frame.h"

namespace vq {

class w_frame : public ui::Frame {
    Q_OBJECT
public:
    w_frame();

    // Sets every item with a module id in its tag from the rights of gs_czybm in user_power.
    void wf_power();
    // Rebuilds the module bar from the module `parent` ("00" the top level).
    void wf_mk(const QString &parent);
    void wf_closeall();

private:
    bool m_exitConfirmed = false;
};

} // namespace vq
