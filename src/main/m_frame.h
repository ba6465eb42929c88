#pragma once
// The frame's menu: on the base menu's System, Window and Help (with its about), the System
// items re-login, own password and exit.
// The business groups join as their subsystems come.

#include "main/m_root.h"

namespace vq {

class m_frame : public m_root {
    Q_OBJECT
public:
    m_frame();
};

} // namespace vq
