#pragma once
// The frame's menu: on the base menu's System, Window and Help (with its about), the System
// items re-login, own password and exit.
// The eight module groups follow (m_frame_groups).

#include "main/kit/m_root.h"

namespace vq {

class m_frame : public m_root {
    Q_OBJECT
public:
    m_frame();
};

} // namespace vq
