#pragma once
// The popup of a room in the room tree: the four kinds of room record. Choosing one leaves its
// reply ("fczl", "yzzl", "zhzl", "zlzl") in the message object's string parameter; the tree pops
// up the items under m_a, which never shows itself.

#include "runtime/ui/Menu.h"

namespace vq {

class m_fczl : public ui::Menu {
    Q_OBJECT
public:
    m_fczl();
    ui::MenuItem *m_a;
    ui::MenuItem *m_fc;     // 房产资料
    ui::MenuItem *m_13;     // no caption, no reply
    ui::MenuItem *m_yzzl;   // 业主资料
    ui::MenuItem *m_zhzl;   // 住户资料
    ui::MenuItem *m_16;
    ui::MenuItem *m_zlzl;   // 租赁资料
};

} // namespace vq
