#pragma once
// The fee categories ("费用类别维护"), a modal dialog: the live categories of every business point
// in one grid, added and renamed there and saved with codes of this business point, deleted by
// their mark while no live fee item uses them. The opener re-reads its categories afterwards.

#include "runtime/ui/wroot_sheet.h"

namespace vq::ui {
class CommandButton;
class Tab;
class UserObject;
}

namespace vq {

class uo_datawindow;

class w_xs_yjfywh : public ui::wroot_response {
    Q_OBJECT
public:
    w_xs_yjfywh();

    ui::Tab *tab_1;
    ui::UserObject *tabpage_1;
    uo_datawindow *dw_1;
    ui::CommandButton *cb_4;   // 新增
    ui::CommandButton *cb_3;   // 删除
    ui::CommandButton *cb_1;   // 保存
    ui::CommandButton *cb_2;   // 关闭

private:
    void add();
    void del();
    void save();
};

} // namespace vq
