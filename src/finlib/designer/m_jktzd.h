#pragma once
// The designer's main menu: system items (delete, save, overlay switch, preview, print, back),
// the kinds to add, the select commands and the arrange commands. Every item that acts triggers a
// user event of its window by name, passing its code in the message object's StringParm.
// "套打字段" switches between the full notice and the overlay and keeps the mode in its tag.

#include "runtime/ui/Menu.h"

namespace vq {

class m_jktzd : public ui::Menu {
    Q_OBJECT
public:
    m_jktzd();

    ui::MenuItem *m_xt;        // "&S.系统"
    ui::MenuItem *m_del;       // "删除"
    ui::MenuItem *m_save;      // "保存"
    ui::MenuItem *m_tdzd;      // "套打字段": tag "1" full notice, "2" overlay
    ui::MenuItem *m_rexz;      // "重新选择", shown with the overlay
    ui::MenuItem *m_add;       // "&A.添加对象"
    ui::MenuItem *m_xzdx;      // "&O.选择对象"
    ui::MenuItem *m_dqfs;      // "&F.对齐方式", hidden
    ui::MenuItem *m_dqkz;      // "&B.带区控制", hidden
    ui::MenuItem *m_help;      // "&H.帮助"

private:
    void switchLayout();
};

} // namespace vq
