#pragma once
// "统计报表": the statistics report selector, opened from the main menu with a report group (a
// gstru_cs, or a list of texts whose first names the group). A modal window of fixed size: the
// group's report tree on the left, the period area (dates and months) and the scope form on the
// right, "全部数据", "确定" and "关闭(&C)". For "房产资料报表" the period area is hidden and the scope
// area sits higher. The month inputs start at the accounting month of the operator's first granted
// project. Choosing a project or property type narrows the building list. Its inputs are read by
// name (em_1, em_2, uo_1, uo_2, dw_1) by the report browser it opens.

#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

namespace ui {
class CheckBox;
class CommandButton;
class DwControl;
class EditMask;
class GroupBox;
class StaticText;
class TreeView;
} // namespace ui

class uo_comctl_datetime;

class w_tjbb : public ui::wroot_response {
public:
    w_tjbb();

    gstru_cs is_cs;
    QString is_bbbm, is_bbmc, is_bbsm;

    ui::EditMask *em_2, *em_1;
    ui::StaticText *st_4, *st_3;
    uo_comctl_datetime *uo_2;
    ui::StaticText *st_2, *st_1;
    uo_comctl_datetime *uo_1;
    ui::DwControl *dw_1;
    ui::CheckBox *cbx_1;
    ui::CommandButton *cb_2, *cb_1;
    ui::TreeView *tv_1;
    ui::GroupBox *gb_1, *gb_2;

    // The reload of the scope form's lists after a report is chosen.
    void ue_postopen();

private:
    void buildTree();
    // Makes the report of a tree item current; the group's item changes nothing.
    void chosen(long handle);

public:
    // The parameter as a record: a gstru_cs as given, a list of texts as its s; false for anything else.
    static bool parameterRecord(const QVariant &parm, gstru_cs &out);
};

} // namespace vq
