#pragma once
// The eight module groups of the main menu, in their order on the bar: "资料管理" (tag "01"),
// "日常工作" ("06"), "财务管理" ("02"), "行政办公" ("07"), "租赁管理" ("09"), "统计报表" ("03"),
// "基础数据管理" ("04") and "系统管理" ("05"). A working item stores its own tag, the module id, in
// gs_mk_id as it is chosen and opens its window; an item whose window the program does not have
// yet says "该功能暂未提供！". The frame's rights routine and module bar rely on the tags and on
// the order of the items, separators included, which cent_mk records.
//
// The report items pass the report category to w_tjbb as the object parameter: the string array
// `s` of the shared parameter structure, s[1] being the category (a QStringList of one element
// until the structure itself is shared).

namespace vq {

class m_root;

// The property marking an item whose caption the frame leaves as it stands although it carries
// another item's module id (the materials sheet's 材料管理 under 物料管理's rights).
inline constexpr const char *ownCaptionProperty = "vq_ownCaption";

// Appends the eight groups, in that order, to the menu's item list.
void m_frame_groups(m_root *menu);

} // namespace vq
