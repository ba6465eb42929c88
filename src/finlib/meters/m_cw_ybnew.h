#pragma once
// The meter tree's popup menu: its item m_a holds "添加同级" and "添加下级", which leave "1" (a new
// meter at the chosen meter's level) or "2" (a sub-meter under it) in the message object's string
// parameter for the window that popped it up; it adds nothing itself.

#include "runtime/ui/Menu.h"

namespace vq {

class m_cw_ybnew : public ui::Menu {
    Q_OBJECT
public:
    m_cw_ybnew();
    ui::MenuItem *m_a;
    ui::MenuItem *m_tjtj;   // m_添加同级
    ui::MenuItem *m_sep;    // m_-
    ui::MenuItem *m_tjxj;   // m_添加下级
};

} // namespace vq
