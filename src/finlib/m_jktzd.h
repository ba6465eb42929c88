#pragma once
// The designer's main menu: system items (delete, save, overlay switch, preview, print, back),
// the kinds to add, the select commands and the arrange commands. Every item that acts triggers a
// user event of its window by name, passing its code in the message object's StringParm.

#include "runtime/ui/Menu.h"

namespace vq {

class m_jktzd : public ui::Menu {
    Q_OBJECT
public:
    m_jktzd();
};

} // namespace vq
