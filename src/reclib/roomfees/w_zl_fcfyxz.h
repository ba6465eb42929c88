#pragma once
// "房间收费项目选择": sets fee items on rooms. Opened with a gstru_cs, s[1] a room or s[2] a
// building, whose live rooms it lists; "选择房屋..." lists instead the rooms the range picker
// returns. The operator ticks live fee items (deposits, maintenance funds and late fees are not
// offered), each with a live standard, and says who pays: the room's owner, its tenant or no one.
// OK writes one row per room and ticked item (a standing row takes the new standard), the payer
// where the room has exactly one current payer of that kind, and the standing amount; closes
// answering "确定". Nothing is stored when a charge cannot be computed or a write fails.

#include "fun/conditions/str_room_range.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Window.h"

namespace vq {

class uo_datawindow;

class w_zl_fcfyxz : public ui::Window {
public:
    w_zl_fcfyxz();

    ui::StaticText *st_1;
    uo_datawindow *dw_1;        // the rooms
    ui::CommandButton *cb_1;    // 选择房屋...
    ui::StaticText *st_2;
    uo_datawindow *dw_2;        // the fee items
    ui::GroupBox *gb_1;
    ui::RadioButton *rb_1;      // 业主
    ui::RadioButton *rb_2;      // 租户
    ui::RadioButton *rb_3;      // 不指定
    ui::CommandButton *cb_2;    // 确定
    ui::CommandButton *cb_3;    // 取消

private:
    void open();
    void listItems();
    void chooseRooms();
    void ok();
};

} // namespace vq
