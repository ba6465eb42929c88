#pragma once
// The other fee items "收费项目维护", opened with the two-character fee type ("03" renovation,
// "04" paid services, "06" fixed assets, "09" move-in charges) followed by the name of the caller's
// table that records the chosen items in fds_ejfybm, or by nothing. It lists the live items of
// the type, saves new ones under "Q", the business point and five digits (shared by all types,
// deleted items counted) and marks an item deleted unless the caller's table uses it.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"

namespace vq {

class uo_datawindow;

class w_cw_qtsfxm : public ui::wroot_response {
public:
    w_cw_qtsfxm();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_4;
    ui::CommandButton *cb_3;
    ui::CommandButton *cb_1;
    ui::CommandButton *cb_2;

    QString is_lx;
    QString is_table;

private:
    void add();
    void del();
    void save();
};

} // namespace vq
