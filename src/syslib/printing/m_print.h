#pragma once
// The report browser's menu: the edit branch m_edit with its fourteen items, the hidden report
// choice m_bbxz (m_a to m_l) and the exit branch m_exit. Each command item triggers a user event by
// name on the window that carries the menu (an event the window does not declare does nothing);
// "退出" closes that window.

#include "runtime/ui/Menu.h"

#include <QPointer>

namespace vq {

class m_print : public ui::Menu {
    Q_OBJECT
public:
    m_print();
    // The instance created last, as the browser's open handling reaches its own menu.
    static m_print *last();

    ui::MenuItem *m_edit;
    ui::MenuItem *m_bbxz;
    ui::MenuItem *m_exit;
};

} // namespace vq
