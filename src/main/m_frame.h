#pragma once
// The frame's menu: the System items (re-login, own password, exit) and the Help menu's about.
// The business groups join as their subsystems come.

#include "runtime/ui/Menu.h"

namespace vq {

class m_frame : public ui::Menu {
    Q_OBJECT
public:
    m_frame();
};

} // namespace vq
