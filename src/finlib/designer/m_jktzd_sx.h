#pragma once
// The designer canvas's popup menu. Its one item m_a holds the commands; choosing one leaves its
// code in the message object's StringParm ("copy", "zqm", "zhm", "left", "center", "right", "zdq",
// "ydq", "sdq", "xdq", "dc", "dg", "dcdg"; m_bxs its own text, trimmed). The caller addresses some
// items by their place in m_a, so the order is fixed. A new instance serves each right click.

#include "runtime/ui/Menu.h"

namespace vq {

class m_jktzd_sx : public ui::Menu {
    Q_OBJECT
public:
    m_jktzd_sx();

    ui::MenuItem *m_a;
    ui::MenuItem *m_copy;     // 1 "对象复制"
    ui::MenuItem *m_zqm;      // 3 "最前面"
    ui::MenuItem *m_zhm;      // 4 "最后面"
    ui::MenuItem *m_left;     // 6 "居左" (text alignment)
    ui::MenuItem *m_center;   // 7 "居中"
    ui::MenuItem *m_right;    // 8 "居右"
    ui::MenuItem *m_d0;       // 9 separator
    ui::MenuItem *m_d1, *m_d2, *m_d3, *m_d4;   // 10-13 edges: "左对齐" "右对齐" "上对齐" "下对齐"
    ui::MenuItem *m_d5, *m_d6;                 // 14, 15 "等长" "等高"
    ui::MenuItem *m_d7;       // 16 "等长等高", hidden
    ui::MenuItem *m_bxs;      // 18 print visibility; the caller sets its text
};

} // namespace vq
