#pragma once
// "统计报表": the statistics report selector, opened from the main menu with a report group (a
// gstru_cs, or a list of texts whose first names the group). A modal window of fixed size: the
// group's report tree on the left, the period area (dates and months) and the scope form on the
// right, "全部数据", "确定" and "关闭(&C)". For "房产资料报表" the period area is hidden and the scope
// area sits higher. The month inputs start at the accounting month of the operator's first granted
// project. Choosing a project or property type narrows the building list. Its inputs are read by
// name (em_1, em_2, uo_1, uo_2, dw_1) by the report browser it opens.

#include "fun/conditions/conditions.h"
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
    // Switches every period input and scope column off, then on as far as the chosen report uses
    // them, and sets 全部数据; each run also ends the project and type lists with one more empty entry.
    void ue_cs();
    // The record 确定 hands the browser for the chosen report and inputs; false after a message.
    bool wf_run(gstru_cs &ls_cs);
    void cb_1_clicked();
    // 全部数据 unticked: the inputs the report takes with a part of the data, without the reset.
    void cbx_1_unticked();

    // The chosen project, property type and building as equality tests on the columns given, in that
    // order, their values bound; an empty column leaves its part out. Empty when nothing is chosen.
    BoundCondition wf_getfilter(const QString &as_xmzd, const QString &as_wylxzd, const QString &as_dlzd) const;
    // The scope values matched as parts of project, building and property-type names, for the
    // reports that know it (000001 to 000008 but 000005), values bound. For 000004 a filter
    // expression over the retrieved rows, its values literals of the expression language.
    BoundCondition wf_getcxtj();
    // A date with an optional time as "y-m-d time", the date without leading zeros and midnight when
    // no time is given; "error" for anything else, null for null.
    static QString wf_datetime(const QString &inputvalue);
    // A date as "y-m-d" without leading zeros; 1900-1-1 for a text that is no date, null for null.
    static QString wf_dateconvert(const QString &svalue);
    // The smallest argument above zero; 0 when all are zero or any is negative.
    static long wf_min(long a, long b, long c);

private:
    void buildTree();
    // Makes the report of a tree item current; the group's item changes nothing.
    void chosen(long handle);

public:
    // The parameter as a record: a gstru_cs as given, a list of texts as its s; false for anything else.
    static bool parameterRecord(const QVariant &parm, gstru_cs &out);
};

} // namespace vq
