#pragma once
// "其他信息维护": the address text and the equipment counts of one building, a modal dialog over the
// project window. Opened with a str_zl_detail (the building's code, whether the project window is
// editing); it opens for browsing unless the project window is editing and the operator may save.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class GroupBox;
class Tab;
class UserObject;
class uo_dw;
} // namespace vq::ui

namespace vq {

class w_zl_qtxx : public ui::wroot_sheet {
    Q_OBJECT
public:
    w_zl_qtxx();

    ui::GroupBox *gb_1;
    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    ui::uo_dw *dw_master;
    ui::CommandButton *cb_1;   // 保存
    ui::CommandButton *cb_2;   // 关闭

private:
    void save();
    QString is_dlbm;
};

} // namespace vq
