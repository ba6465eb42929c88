#pragma once
// The tree's popup menu: its item m_1 holds "全部展开" and "全部折叠"; choosing one leaves the
// command "expandall" or "unexpandall" in the message object's string parameter.

#include "Menu.h"

namespace vq::ui {

class m_treeview_rbutton : public Menu {
    Q_OBJECT
public:
    m_treeview_rbutton();
    MenuItem *m_1;
    MenuItem *m_expandall;
    MenuItem *m_unexpandall;
};

} // namespace vq::ui
