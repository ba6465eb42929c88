#pragma once
// The move-out dialog "客户迁出录入", opened with a gstru_cs: s[1] the customer, s[2] the room,
// s[3] the lease code (may be empty). On the customer's registration in the room it asks for the
// move-out date and reason, ends the registration (fdb_scbs 1) and answers "确定"; "关闭(&C)"
// answers the empty text. The openers check prepayments and deposits before they open it.

#include "runtime/ui/Controls.h"
#include "runtime/ui/wroot_sheet.h"
#include "syslib/settings/gstru_cs.h"

namespace vq {

class uo_datawindow;

class w_zl_khqc_lr : public ui::wroot_response {
public:
    w_zl_khqc_lr();

    ui::CommandButton *cb_2;
    ui::CommandButton *cb_1;
    uo_datawindow *dw_1;
    ui::GroupBox *gb_1;

    gstru_cs is_cs;

private:
    void open();
    void save();
    void refuse(const QString &column, const QString &text);
};

} // namespace vq
