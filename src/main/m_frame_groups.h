#pragma once
// The report, base-data and system groups of the main menu: "统计报表" (tag "03"),
// "基础数据管理" ("04") and "系统管理" ("05"). A working item stores its own tag, the module id, in
// gs_mk_id as it is chosen and opens its window; the frame's rights routine and module bar rely on
// the tags and on the order of the items, separators included.
//
// The report items pass the report category to w_tjbb as the object parameter: the string array
// `s` of the shared parameter structure, s[1] being the category (a QStringList of one element
// until the structure itself is shared).

namespace vq {

class m_root;

// Appends the three groups, in that order, to the menu's item list.
void m_frame_groups(m_root *menu);

} // namespace vq
